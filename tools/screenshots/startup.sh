#!/usr/bin/env bash
# The game as a player starts it, on the phone and the tablet: the loader, the puzzle list,
# the puzzle's detail screen, the loading screen, the play screen just after its reveal, and the
# pause popup.
#   tools/screenshots/startup.sh [OUT]   (default build/screenshots/startup)
set -euo pipefail
cd "$(dirname "$0")/../.."
source tools/screenshots/release-build.sh
out=${1:-build/screenshots/startup}
game=build/release/app/quirra-jigsaw
build_release "$out" quirra-jigsaw
for device in phone tablet; do
  script="$out/$device.script"
  cat >"$script" <<SCRIPT
wait 4
screenshot $out/$device-loader.png
wait 7
tap-node RequestNotificationPopup/Panel/Continue
wait 0.8
screenshot $out/$device-list.png
tap-node Content/red_marigold, 1
wait 1
screenshot $out/$device-detail.png
tap-node PuzzleDetail/Body/PlayNew
wait 1
screenshot $out/$device-loading.png
wait 4.5
screenshot $out/$device-play.png
tap-node Top/TopBar/PauseButton
wait 0.5
screenshot $out/$device-pause.png
SCRIPT
  rm -rf "$out/data-$device"
  SDL_AUDIODRIVER=dummy LC_ALL=C.UTF-8 "$game" --headless --device "$device" --data-dir "$out/data-$device" \
    --input-script "$script" >"$out/$device.log" 2>&1 || { cat "$out/$device.log"; exit 1; }
done
ls "$out"/*.png
