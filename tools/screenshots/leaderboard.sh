#!/usr/bin/env bash
# Photographs the leaderboard on the phone and the tablet: this month's board, the all-time
# board and the player-name popup, over 100 made-up players seeded into the embedded database
# and a time service on this machine that says it is 3 December 2025; then this month's board
# on the phone again, fetched from a fake hosted database over REST (phone-monthly-networked.png):
#   tools/screenshots/leaderboard.sh [OUTPUT_FOLDER]      (default: build/screenshots/leaderboard)
set -euo pipefail
cd "$(dirname "$0")/../.."
source tools/screenshots/release-build.sh
out="$(realpath -m "${1:-build/screenshots/leaderboard}")"
game=build/release/app/quirra-jigsaw
seed=build/release/tools/seed-leaderboard
build_release "$out" quirra-jigsaw seed-leaderboard

# The time service: a folder served over loopback answers GET /api/Time/current/zone.
clock="$out/time-service"
mkdir -p "$clock/api/Time/current"
echo '{"dateTime":"2025-12-03T10:00:00"}' > "$clock/api/Time/current/zone"
port=$(python3 -c 'import socket; s = socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])')
python3 -m http.server "$port" --bind 127.0.0.1 --directory "$clock" >/dev/null 2>&1 &
server=$!
dbport=$(python3 -c 'import socket; s = socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])')
python3 tools/leaderboard_rest/fake_database.py --port "$dbport" --players 100 >"$out/fake-database.log" 2>&1 &
hosted=$!
trap 'kill $server $hosted' EXIT
sleep 0.5

# The game as a player starts it: the loader, then the first screen with the leaderboard button.
first=Game/Screens/Main/Tabs/Discover/Title
board=Game/Screens/Leaderboard
for device in phone tablet; do
  rm -rf "$out/data-$device"
  "$seed" --data-dir "$out/data-$device" --players 100 --month 12 --year 2025 --stars 40 --month-stars 3
  script="$out/$device.script"
  cat > "$script" <<SCRIPT
wait 12
tap-node RequestNotificationPopup/Panel/Continue
wait 0.8
tap-node $first/LeaderboardButton
wait 1.5
screenshot $out/$device-monthly.png
tap-node $board/Options/AllTime
wait 1
screenshot $out/$device-all-time.png
tap-node $board/Player/PlayerRow/ChangeName
wait 1
screenshot $out/$device-name-popup.png
SCRIPT
  SDL_AUDIODRIVER=dummy LC_ALL=C.UTF-8 "$game" --headless --device "$device" --data-dir "$out/data-$device" \
    --time-service "http://127.0.0.1:$port" --input-script "$script" 2>&1 | grep -E "screenshot written|error" || true
done

# The same screen on the hosted database (the fake's own 100 players; the record posts at 10 stars).
rm -rf "$out/data-networked"
"$seed" --data-dir "$out/data-networked" --players 0 --month 12 --year 2025 --stars 40 --month-stars 12 >/dev/null
cat > "$out/networked.script" <<SCRIPT
wait 12
tap-node RequestNotificationPopup/Panel/Continue
wait 0.8
tap-node $first/LeaderboardButton
wait 1.5
screenshot $out/phone-monthly-networked.png
SCRIPT
SDL_AUDIODRIVER=dummy LC_ALL=C.UTF-8 "$game" --headless --device phone --data-dir "$out/data-networked" \
  --time-service "http://127.0.0.1:$port" --database-url "http://127.0.0.1:$dbport" \
  --input-script "$out/networked.script" 2>&1 | grep -E "screenshot written|error|database" || true
