#!/usr/bin/env bash
# Photographs the menus as a player walks them, on the phone, the tablet and a phone with a
# notch and a home indicator (safe=120,90): every tab, a collection, a puzzle's detail screen
# new and in progress, the delete confirmation, credits, and my puzzles' three lists.
#   tools/screenshots/menus.sh [OUTPUT_FOLDER]      (default: build/screenshots/menus)
set -euo pipefail
cd "$(dirname "$0")/../.."
source tools/screenshots/release-build.sh
out="${1:-build/screenshots/menus}"
game=build/release/app/quirra-jigsaw
build_release "$out" quirra-jigsaw
# name, device, the first discover tile's centre in screen pixels
for run in "phone phone 285 449" "tablet tablet 227 443" "notch 1080x2400@400,safe=120,90 285 569"; do
  set -- $run
  name=$1 device=$2 tile="$3 $4"
  script="$out/$name.script"
  cat > "$script" <<SCRIPT
wait 11.5
tap-node RequestNotificationPopup/Panel/Continue
wait 0.8
screenshot $out/$name-discover.png
tap-node Main/BottomBar/Buttons/Collections
wait 0.8
screenshot $out/$name-collections.png
tap-node CollectionsList/Content/1
wait 1
screenshot $out/$name-collection-detail.png
tap-node CollectionDetail/Body/Header/Back
wait 0.8
tap-node Main/BottomBar/Buttons/Settings
wait 0.8
screenshot $out/$name-settings.png
tap-node Main/Tabs/Settings/Credits
wait 1
screenshot $out/$name-credits.png
tap-node Credits/Body/Header/Back
wait 0.8
tap-node Main/BottomBar/Buttons/Discover
wait 0.8
tap $tile
wait 1
screenshot $out/$name-detail-new.png
tap-node PuzzleDetail/Body/PlayNew
wait 6
tap-node Top/TopBar/PauseButton
wait 0.6
tap-node PausePopup/Panel/QuitButton
wait 1.2
screenshot $out/$name-discover-continue.png
tap $tile
wait 1
screenshot $out/$name-detail-progress.png
tap-node PuzzleDetail/Body/Progress/Actions/Delete
wait 0.7
screenshot $out/$name-confirm-delete.png
tap-node ConfirmDeletePuzzlePopup/Panel/Cancel
wait 0.7
tap-node PuzzleDetail/Body/Heart
wait 0.3
tap-node PuzzleDetail/Body/Header/Back
wait 0.8
tap-node Main/BottomBar/Buttons/MyPuzzles
wait 1.5
screenshot $out/$name-mypuzzles-favorites.png
tap-node MyPuzzles/TabBar/InProgress
wait 1.5
screenshot $out/$name-mypuzzles-inprogress.png
tap-node MyPuzzles/TabBar/Solved
wait 1.5
screenshot $out/$name-mypuzzles-solved.png
SCRIPT
  rm -rf "$out/data-$name"  # a first start
  SDL_AUDIODRIVER=dummy LC_ALL=C.UTF-8 "$game" --headless --device "$device" --data-dir "$out/data-$name" \
    --input-script "$script" 2>&1 | grep -E "screenshot written|error" || true
done
