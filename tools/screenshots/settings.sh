#!/usr/bin/env bash
# Photographs the settings tab and the open language sheet on the phone and the tablet, in
# English and then in French (chosen on the sheet, as a player would):
#   tools/screenshots/settings.sh [OUTPUT_FOLDER]      (default: build/screenshots/settings)
set -euo pipefail
cd "$(dirname "$0")/../.."
source tools/screenshots/release-build.sh
out="${1:-build/screenshots/settings}"
game=build/release/app/quirra-jigsaw
build_release "$out" quirra-jigsaw
sheet=Showcase/Pages/SettingsScreen/LanguageSheet/Popup/Sheet/LanguagesHolder/Languages
for device in phone tablet; do
  script="$out/$device.script"
  cat > "$script" <<SCRIPT
tap-node Showcase/Tabs/Settings
wait 0.5
screenshot $out/$device-en-settings.png
tap-node Showcase/Pages/SettingsScreen/Language
wait 0.8
screenshot $out/$device-en-sheet.png
tap-node $sheet/Français
wait 0.8
screenshot $out/$device-fr-settings.png
tap-node Showcase/Pages/SettingsScreen/Language
wait 0.8
screenshot $out/$device-fr-sheet.png
SCRIPT
  rm -rf "$out/data-$device"  # a first start: English, sound on, auto-lock off
  SDL_AUDIODRIVER=dummy LC_ALL=C.UTF-8 "$game" --headless --showcase --device "$device" --data-dir "$out/data-$device" \
    --input-script "$script" 2>&1 | grep -E "screenshot written|error" || true
done
