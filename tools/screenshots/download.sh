#!/usr/bin/env bash
# Saves a finished puzzle's picture through the game itself, on the phone and the tablet: a data
# folder where calla_lily is finished (finish-puzzle), then my puzzles → solved → its detail
# screen → "Download" → "Save with watermark", and "Download" again → 60 coins. Writes the
# detail screen, the popup and the toast, and copies the two pictures the album received:
#   OUT/download-saved-watermarked-{phone,tablet}.jpg and OUT/download-saved-full-{phone,tablet}.jpg
#   tools/screenshots/download.sh [OUTPUT_FOLDER]      (default: build/screenshots/download)
set -euo pipefail
cd "$(dirname "$0")/../.."
source tools/screenshots/release-build.sh
out="${1:-build/screenshots/download}"
game=build/release/app/quirra-jigsaw
build_release "$out" quirra-jigsaw finish-puzzle
# name, device, the first solved tile in screen pixels (away from its heart)
for run in "phone phone 240 700" "tablet tablet 200 800"; do
  set -- $run
  name=$1 device=$2 tile="$3 $4"
  data="$out/data-$name"
  rm -rf "$data"  # a first start, with the puzzle finished and 150 coins
  build/release/tools/finish-puzzle --data-dir "$data" --puzzle calla_lily --coins 150 >/dev/null
  script="$out/$name.script"
  cat > "$script" <<SCRIPT
wait 11.5
tap-node RequestNotificationPopup/Panel/Continue
wait 0.8
tap-node Main/BottomBar/Buttons/MyPuzzles
wait 1
tap-node MyPuzzles/TabBar/Solved
wait 1.5
tap $tile
wait 1.2
screenshot $out/download-detail-$name.png
tap-node PuzzleDetail/Body/Progress/Download2Button
wait 1
screenshot $out/download-popup-$name.png
tap-node DownloadImagePopup/Panel/SaveWithWatermarkButton
wait 2
screenshot $out/download-saved-toast-$name.png
wait 2
tap-node PuzzleDetail/Body/Progress/Download2Button
wait 1
tap-node DownloadImagePopup/Panel/UseCoinButton
wait 3
screenshot $out/download-after-removal-$name.png
SCRIPT
  SDL_AUDIODRIVER=dummy LC_ALL=C.UTF-8 "$game" --headless --device "$device" --data-dir "$data" \
    --input-script "$script" 2>&1 | grep -E "screenshot written|pictures folder|wallet|error" || true
  album="$data/Pictures/Quirra Jigsaw"
  mapfile -t saved < <(ls -tr "$album")  # oldest first: the watermarked save came first
  [ "${#saved[@]}" -eq 2 ] || { echo "expected two saved pictures in $album, found ${#saved[@]}"; exit 1; }
  cp "$album/${saved[0]}" "$out/download-saved-watermarked-$name.jpg"
  cp "$album/${saved[1]}" "$out/download-saved-full-$name.jpg"
done
ls "$out"/download-*
