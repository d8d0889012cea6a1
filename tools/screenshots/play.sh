#!/usr/bin/env bash
# Photographs the play screen on every device shape the game is laid out for: the sandbox's
# board, and the real road (main screen, a puzzle's detail screen, play new, the board after
# its reveal, pause).
#   tools/screenshots/play.sh [OUTPUT_FOLDER]      (default: build/screenshots/play)
set -euo pipefail
cd "$(dirname "$0")/../.."
source tools/screenshots/release-build.sh
out="${1:-build/screenshots/play}"
game=build/release/app/quirra-jigsaw
picture=assets/StreamingAssets/PuzzleImages/flowers/calla_lily.jpg
build_release "$out" quirra-jigsaw
# name, device, the first discover tile's centre in screen pixels
for run in "phone phone 285 449" "tablet tablet 227 443" "notch 1080x2400@400,safe=120,90 285 569" \
           "short 1080x1920@420,safe=100,60 285 529"; do
  set -- $run
  name=$1 device=$2 tile="$3 $4"
  rm -rf "$out/data-$name" "$out/data-$name-sandbox"  # a first start
  SDL_AUDIODRIVER=dummy LC_ALL=C.UTF-8 "$game" --headless --device "$device" --data-dir "$out/data-$name-sandbox" \
    --sandbox "$picture" --difficulty 8 --frames 200 --screenshot "$out/$name-sandbox.png" 2>&1 |
    grep -E "screenshot written|error" || true
  script="$out/$name.script"
  cat > "$script" <<SCRIPT
wait 11.5
tap-node RequestNotificationPopup/Panel/Continue
wait 0.8
tap $tile
wait 1
screenshot $out/$name-detail.png
tap-node PuzzleDetail/Body/PlayNew
wait 1
screenshot $out/$name-loading.png
wait 5
screenshot $out/$name-play.png
tap-node Top/TopBar/PauseButton
wait 0.6
screenshot $out/$name-pause.png
SCRIPT
  SDL_AUDIODRIVER=dummy LC_ALL=C.UTF-8 "$game" --headless --device "$device" --data-dir "$out/data-$name" \
    --input-script "$script" 2>&1 | grep -E "screenshot written|error" || true
done
