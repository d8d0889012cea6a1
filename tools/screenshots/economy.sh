#!/usr/bin/env bash
# The wallet in the game as a player meets it, on the phone and the tablet: the main screen's
# top bar while the free coin pack waits for an ad and once it is ready, the coin popup it
# opens, the demo ad it plays, and the counter counting up under the "coins received" toast.
# The victory screen, the coin reward and the other earning popups are written by the
# economy tests (see the issue note): economy_tests --gtest_filter='*EconomyScreens*'.
#   tools/screenshots/economy.sh [OUT]   (default build/screenshots/economy)
set -euo pipefail
cd "$(dirname "$0")/../.."
source tools/screenshots/release-build.sh
out=${1:-build/screenshots/economy}
game=build/release/app/quirra-jigsaw
build_release "$out" quirra-jigsaw
for device in phone tablet; do
  script="$out/$device.script"
  cat >"$script" <<SCRIPT
wait 11
tap-node RequestNotificationPopup/Panel/Continue
wait 0.8
screenshot $out/$device-main-wallet-waiting.png
wait 22
screenshot $out/$device-main-wallet.png
tap-node Main/TopBand/TopBar/FreeCoinPack
wait 1
screenshot $out/$device-get-coin.png
tap-node GetCoinPopup/Panel/WatchAdButton
wait 3
screenshot $out/$device-coin-ad.png
wait 4
tap-node DemoAd/Close
wait 0.7
screenshot $out/$device-coins-received.png
SCRIPT
  rm -rf "$out/data-$device"
  SDL_AUDIODRIVER=dummy LC_ALL=C.UTF-8 "$game" --headless --device "$device" --data-dir "$out/data-$device" \
    --input-script "$script" >"$out/$device.log" 2>&1 || { cat "$out/$device.log"; exit 1; }
done
ls "$out"/*.png
