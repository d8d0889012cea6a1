#!/usr/bin/env bash
# Photographs sharing, links and reminders as a player meets them, on the phone and the tablet:
# the reminders note of a first start, the settings tab with its link tiles on that first start
# (no "More games") and on the next, and the more-games sheet; keeps each start's reminder
# schedule beside them.
#   tools/screenshots/share.sh [OUTPUT_FOLDER]      (default: build/screenshots/share)
set -euo pipefail
cd "$(dirname "$0")/../.."
source tools/screenshots/release-build.sh
out="${1:-build/screenshots/share}"
game=build/release/app/quirra-jigsaw
build_release "$out" quirra-jigsaw
for device in phone tablet; do
  cat > "$out/$device-first.script" <<SCRIPT
wait 11.5
screenshot $out/$device-permission.png
tap-node RequestNotificationPopup/Panel/Continue
wait 0.8
tap-node Main/BottomBar/Buttons/Settings
wait 0.8
screenshot $out/$device-settings-first-start.png
SCRIPT
  cat > "$out/$device-next.script" <<SCRIPT
wait 11.5
tap-node Main/BottomBar/Buttons/Settings
wait 0.8
screenshot $out/$device-settings.png
tap-node Main/Tabs/Settings/Links/OtherGames
wait 0.8
screenshot $out/$device-other-games.png
SCRIPT
  rm -rf "$out/data-$device"  # a first start
  for run in first next; do
    SDL_AUDIODRIVER=dummy LC_ALL=C.UTF-8 "$game" --headless --device "$device" --data-dir "$out/data-$device" \
      --input-script "$out/$device-$run.script" >"$out/$device-$run.log" 2>&1 || { cat "$out/$device-$run.log"; exit 1; }
    cp "$out/data-$device/data/reminder-schedule.txt" "$out/$device-$run-reminders.txt"
  done
done
ls "$out"/*.png "$out"/*.txt
