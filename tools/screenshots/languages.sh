#!/usr/bin/env bash
# The main screen's tabs in all five languages on the phone and the tablet, on a second start (so
# settings shows all four link tiles): discover (the NEW labels), collections (the covers), settings
# (the link tiles), and the "Everyday life" collection's header:
#   OUT/{phone,tablet}-{en,vi,fr,de,es}-{discover,collections,settings}.png, OUT/{phone,tablet}-everyday.png
#   tools/screenshots/languages.sh [OUT]      (default: build/screenshots/languages)
set -euo pipefail
cd "$(dirname "$0")/../.."
out="${1:-build/screenshots/languages}"
game=build/release/app/quirra-jigsaw
mkdir -p "$out"
cmake -S . -B build/release -DCMAKE_BUILD_TYPE=Release -DQJ_BUILD_TESTS=OFF -DQJ_BUILD_BENCH=OFF >/dev/null
cmake --build build/release -j"${QJ_JOBS:-4}" --target quirra-jigsaw >"$out/build.log" 2>&1 || { tail -30 "$out/build.log"; exit 1; }
sheet=Popups/LanguageSheet/Popup/Sheet/LanguagesHolder/Languages
for device in phone tablet; do
  data="$out/data-$device"
  rm -rf "$data"
  printf 'wait 11\ntap-node RequestNotificationPopup/Panel/Continue\nwait 1\n' >"$out/first.script"
  SDL_AUDIODRIVER=dummy LC_ALL=C.UTF-8 "$game" --headless --device "$device" --data-dir "$data" \
    --input-script "$out/first.script" >/dev/null 2>&1
  script="$out/$device.script"
  printf 'wait 11\n' >"$script"
  for lang in en vi fr de es; do
    case $lang in en) name=English ;; vi) name="Tiếng Việt" ;; fr) name=Français ;; de) name=Deutsch ;; es) name=Español ;; esac
    [ "$lang" = en ] || printf 'tap-node Main/Tabs/Settings/Language\nwait 0.8\ntap-node %s/%s\nwait 0.8\n' "$sheet" "$name" >>"$script"
    for tab in Discover Collections Settings; do
      printf 'tap-node Main/BottomBar/Buttons/%s\nwait 1.5\nscreenshot %s/%s-%s-%s.png\n' \
        "$tab" "$out" "$device" "$lang" "$(echo "$tab" | tr '[:upper:]' '[:lower:]')" >>"$script"
    done
  done
  printf 'tap-node Main/BottomBar/Buttons/Collections\nwait 1\ntap-node CollectionsList/Content/3\nwait 1.5\nscreenshot %s/%s-everyday.png\n' \
    "$out" "$device" >>"$script"
  SDL_AUDIODRIVER=dummy LC_ALL=C.UTF-8 "$game" --headless --device "$device" --data-dir "$data" \
    --input-script "$script" 2>&1 | grep -E "error" || true
done
ls "$out"/*.png | wc -l
