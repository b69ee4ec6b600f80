#!/usr/bin/env bash
# Load benchmark of zarnivo-roomd: ROOMS racing rooms (default 1000), both players of each
# streaming 10 JPEG frames a second, through one zarnivo-roomd pinned to one core. Prints
# the service's CPU share and the round trip through a room against a bare ENet echo
# measured in the same run. Not part of `make test`.
#   bench/roomd_load.sh                      # release build, 1000 rooms, 20 s window
#   ROOMS=200 DURATION=5 bench/roomd_load.sh
#   BLOCK=1 bench/roomd_load.sh              # players that sleep on their sockets
# Cores: ROOMD_CORE (6) for the service alone, ECHO_CORE (7) for the bare echo, LOAD_CORES
# (4,5,7) for the players and the probe. The service, the echo and the probe run at a
# real-time priority (RT=0 turns that off), so that on a machine busy with other work the
# service really has its core and the timings are not those of the scheduler's queue.
# The players read their links every POLL_MS (1) milliseconds without waiting on them, as
# the game reads its link once a frame, so no arriving frame wakes a player; BLOCK=1 makes
# them wait on their sockets instead, where on loopback every wake-up of a player is work
# done inside the service's send that remote phones would not cost it.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${BUILD:-$root/build/release}
rooms=${ROOMS:-1000}
duration=${DURATION:-20}
roomd_core=${ROOMD_CORE:-6}
echo_core=${ECHO_CORE:-7}
load_cores=${LOAD_CORES:-4,5,7}
threads=${THREADS:-6}
poll_ms=${POLL_MS:-1}
prio=()
if [ "${RT:-1}" != 0 ] && chrt -f 20 true 2>/dev/null; then prio=(chrt -f 20); fi

if [ -z "${BUILD:-}" ]; then
  (cd "$root" && cmake --preset release >/dev/null && cmake --build "$build" -j 6 --target zarnivo-roomd zarnivo-roomd-load >/dev/null)
fi
out=$(mktemp -d "${TMPDIR:-/tmp}/roomd-load-XXXXXX")
pids=()
cleanup() { for p in "${pids[@]}"; do kill "$p" 2>/dev/null || true; done; }
trap cleanup EXIT

wait_for() { # file pattern
  for _ in $(seq 500); do grep -q "$2" "$1" 2>/dev/null && return 0; sleep 0.02; done
  echo "roomd_load: nothing like '$2' in $1" >&2; cat "$1" >&2; exit 1
}

"${prio[@]}" taskset -c "$roomd_core" "$build/server/roomd/zarnivo-roomd" --listen 127.0.0.1:0 --max-rooms $((rooms + 16)) \
  > "$out/roomd.log" &
roomd_pid=$!; pids+=("$roomd_pid")
wait_for "$out/roomd.log" "listening on"
roomd_port=$(sed -n 's/.*listening on 127\.0\.0\.1:\([0-9]*\).*/\1/p' "$out/roomd.log" | head -n 1)

"${prio[@]}" taskset -c "$echo_core" "$build/server/roomd/load/zarnivo-roomd-load" --echo --listen 127.0.0.1:0 > "$out/echo.log" &
pids+=("$!")
wait_for "$out/echo.log" "echo listening"
echo_port=$(sed -n 's/echo listening on port \([0-9]*\)/\1/p' "$out/echo.log")

echo "roomd_load: $rooms rooms for ${duration}s; zarnivo-roomd on core $roomd_core, echo on core $echo_core, load on cores $load_cores${prio:+, real-time priority}"
waiting=(--poll-ms "$poll_ms")
if [ "${BLOCK:-0}" != 0 ]; then waiting=(--players-block); echo "roomd_load: the players block on their sockets"; fi
# The players at the normal priority (the probe inside raises itself): they must not
# starve the echo that shares a core with them.
taskset -c "$load_cores" "$build/server/roomd/load/zarnivo-roomd-load" --connect "127.0.0.1:$roomd_port" \
  --echo-server "127.0.0.1:$echo_port" --rooms "$rooms" --seconds "$duration" --threads "$threads" "${waiting[@]}" \
  --roomd-pid "$roomd_pid" | tee "$out/result.txt"
echo "roomd_load: machine load at the end: $(uptime)"
echo "roomd_load: service log and result in $out"
