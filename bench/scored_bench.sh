#!/usr/bin/env bash
# Throughput and latency of zarnivo-scored, measured with wrk against the ranking script and
# the score post, next to nginx serving the very same ranking bytes as a static file, on
# SQLite and on PostgreSQL; then a slow-client check. Not part of `make test`.
#
#   bench/scored_bench.sh [BUILD_DIR]      (default build/release; build it first)
#
# Environment: THREADS (server threads and nginx workers, default 4), WRK_THREADS (4),
# CONNECTIONS (64), DURATION (10s). The servers are pinned to the first THREADS cores and
# wrk to the next WRK_THREADS, so both servers get the same machine.
set -euo pipefail

BUILD=${1:-build/release}
SCORED=$(realpath "$BUILD/server/scored/zarnivo-scored")
THREADS=${THREADS:-4}
WRK_THREADS=${WRK_THREADS:-4}
CONNECTIONS=${CONNECTIONS:-64}
DURATION=${DURATION:-10s}
PG_BIN=/usr/lib/postgresql/15/bin
SERVER_CPUS="0-$((THREADS - 1))"
WRK_CPUS="$THREADS-$((THREADS + WRK_THREADS - 1))"

for tool in wrk nginx curl python3 taskset; do
  command -v "$tool" >/dev/null || { echo "scored_bench: $tool is missing" >&2; exit 1; }
done
[ -x "$SCORED" ] || { echo "scored_bench: no $SCORED; build the release preset first" >&2; exit 1; }
ulimit -n 4096

TMP=$(mktemp -d /tmp/zarnivo-scored-bench-XXXXXX)
chmod 755 "$TMP"
PIDS=()
cleanup() {
  for pid in "${PIDS[@]}"; do kill "$pid" 2>/dev/null || true; done
  wait 2>/dev/null || true
  if [ -f "$TMP/pg/data/postmaster.pid" ]; then
    $RUNAS "$PG_BIN/pg_ctl" -D "$TMP/pg/data" -m immediate -w stop >/dev/null 2>&1 || true
  fi
  rm -rf "$TMP"
}
RUNAS=""
[ "$(id -u)" = 0 ] && RUNAS="runuser -u postgres --"
trap cleanup EXIT

free_port() { python3 -c 'import socket; s=socket.socket(); s.bind(("127.0.0.1",0)); print(s.getsockname()[1])'; }

# Starts zarnivo-scored on DB; sets PORT. The per-client limit is off: all load comes from
# one loopback address here, which the limit would rightly throttle.
start_scored() {
  local db=$1 log=$2
  PORT=$(free_port)
  taskset -c "$SERVER_CPUS" "$SCORED" --listen "127.0.0.1:$PORT" --db "$db" --threads "$THREADS" \
    --client-rate 0 --log "$log" >"$TMP/scored.out" &
  PIDS+=($!)
  for _ in $(seq 100); do grep -q listening "$TMP/scored.out" 2>/dev/null && return; sleep 0.05; done
  echo "scored_bench: zarnivo-scored did not start" >&2; exit 1
}

stop_last() { kill "${PIDS[-1]}"; wait "${PIDS[-1]}" 2>/dev/null || true; unset 'PIDS[-1]'; }

cat >"$TMP/ranking.lua" <<'LUA'
wrk.method = "POST"
wrk.body = "table=useZarnivo&limit=30"
wrk.headers["Content-Type"] = "application/x-www-form-urlencoded"
LUA
cat >"$TMP/post.lua" <<'LUA'
-- A new device and score for every post, as many players would send.
local headers = { ["Content-Type"] = "application/x-www-form-urlencoded" }
local n = 0
request = function()
  n = n + 1
  local body = "table=useZarnivo&idUser=bench-" .. math.random(1, 1000000000) .. "-" .. n ..
    "&name=Runner+" .. n .. "&avatar=Null&score=" .. math.random(0, 999999) ..
    "&country=VN&win=" .. (n % 3) .. "&lose=0&fail=0"
  return wrk.format("POST", "/PostScoreVK.php", headers, body)
end
LUA

# "rate p99" of one wrk run.
run_wrk() {
  local out
  out=$(taskset -c "$WRK_CPUS" wrk -t"$WRK_THREADS" -c"$CONNECTIONS" -d"$DURATION" --latency "$@")
  local rate p99 errors
  rate=$(awk '/Requests\/sec/ {print $2}' <<<"$out")
  p99=$(awk '$1 == "99%" {print $2}' <<<"$out")
  errors=$(awk '/Non-2xx/ {print $5}' <<<"$out")
  [ -n "${errors:-}" ] && echo "  (wrk: $errors answers were not 200)" >&2
  echo "$rate $p99"
}

seed_players() {
  for i in $(seq 1 40); do
    curl -s -o /dev/null --data "table=useZarnivo&idUser=seed-$i&name=Player+$i&avatar=https://pics.example/$i.png&score=$((i * 977))&country=VN&win=$((i % 7))&lose=0&fail=0" \
      "http://127.0.0.1:$PORT/PostScoreVK.php"
  done
}

to_ms() { # wrk prints 512.00us, 1.20ms or 1.02s
  awk -v v="$1" 'BEGIN { if (v ~ /us$/) { sub(/us$/, "", v); print v / 1000 } else if (v ~ /ms$/) { sub(/ms$/, "", v); print v } else { sub(/s$/, "", v); print v * 1000 } }'
}

RESULTS=()
bench_backend() {
  local name=$1 db=$2
  start_scored "$db" "$TMP/$name-requests.log"
  seed_players
  mkdir -p "$TMP/www"
  curl -s --data "table=useZarnivo&limit=30" "http://127.0.0.1:$PORT/GetScoreVK.php" >"$TMP/www/ranking.txt"
  chmod 644 "$TMP/www/ranking.txt"
  read -r rank_rate rank_p99 < <(run_wrk -s "$TMP/ranking.lua" "http://127.0.0.1:$PORT/GetScoreVK.php")
  read -r post_rate post_p99 < <(run_wrk -s "$TMP/post.lua" "http://127.0.0.1:$PORT/PostScoreVK.php")
  stop_last

  # nginx with the same cores, an access log like ours, and the same bytes.
  local nport
  nport=$(free_port)
  mkdir -p "$TMP/nginx" && chmod 777 "$TMP/nginx"
  cat >"$TMP/nginx/nginx.conf" <<CONF
worker_processes $THREADS;
daemon off;
pid $TMP/nginx/nginx.pid;
error_log $TMP/nginx/error.log;
events { worker_connections 4096; }
http {
  access_log $TMP/nginx/access.log;
  client_body_temp_path $TMP/nginx/body;
  proxy_temp_path $TMP/nginx/proxy;
  fastcgi_temp_path $TMP/nginx/fastcgi;
  uwsgi_temp_path $TMP/nginx/uwsgi;
  scgi_temp_path $TMP/nginx/scgi;
  keepalive_requests 1000000;
  server {
    listen 127.0.0.1:$nport;
    root $TMP/www;
    location / { default_type text/plain; }
  }
}
CONF
  taskset -c "$SERVER_CPUS" nginx -c "$TMP/nginx/nginx.conf" -e "$TMP/nginx/error.log" &
  PIDS+=($!)
  for _ in $(seq 100); do curl -s -o /dev/null "http://127.0.0.1:$nport/ranking.txt" && break; sleep 0.05; done
  cmp -s <(curl -s "http://127.0.0.1:$nport/ranking.txt") "$TMP/www/ranking.txt" || { echo "nginx serves other bytes" >&2; exit 1; }
  read -r nginx_rate nginx_p99 < <(run_wrk "http://127.0.0.1:$nport/ranking.txt")
  stop_last

  local ratio
  ratio=$(awk -v a="$rank_rate" -v b="$nginx_rate" 'BEGIN { printf "%.2f", a / b }')
  RESULTS+=("$(printf '%-10s %12s %10s %12s %10s %8s %12s %10s' "$name" "$rank_rate" "$(to_ms "$rank_p99")" \
    "$nginx_rate" "$(to_ms "$nginx_p99")" "$ratio" "$post_rate" "$(to_ms "$post_p99")")")
}

echo "zarnivo-scored bench: $THREADS server threads on cpus $SERVER_CPUS, wrk $WRK_THREADS threads on cpus $WRK_CPUS," \
  "$CONNECTIONS connections, $DURATION per run; a ranking of 30 rows"
# Other work on the machine moves every figure below, nginx's as much as ours.
echo "machine: $(nproc) cores, load average $(cut -d' ' -f1-3 /proc/loadavg) before the runs"
bench_backend sqlite "$TMP/scores.sqlite"

if [ -x "$PG_BIN/initdb" ]; then
  mkdir -p "$TMP/pg" && [ -n "$RUNAS" ] && chown postgres "$TMP/pg"
  $RUNAS "$PG_BIN/initdb" -D "$TMP/pg/data" -A trust -U zarnivo -E UTF8 >"$TMP/pg/initdb.out" 2>&1
  $RUNAS "$PG_BIN/pg_ctl" -D "$TMP/pg/data" -l "$TMP/pg/server.log" -w \
    -o "-k $TMP/pg -p 5432 -c listen_addresses='' -c max_connections=200" start >/dev/null
  bench_backend postgres "postgresql://zarnivo@/postgres?host=$TMP/pg&port=5432"
else
  echo "(PostgreSQL not installed: its row is left out)"
fi

# 500 connections trickle their headers a byte every half second while a normal client asks
# for the ranking 50 times; the slowest of those answers is what the trickling cost.
start_scored "$TMP/scores.sqlite" /dev/null
SLOW=$(python3 - "$PORT" <<'PY'
import socket, sys, threading, time, http.client
port = int(sys.argv[1])
slow = []
for _ in range(500):
    s = socket.create_connection(("127.0.0.1", port))
    s.sendall(b"POST /GetScoreVK.php HTTP/1.1\r\n")
    slow.append(s)
stop = False
def trickle():
    while not stop:
        for s in slow:
            try: s.send(b"X")
            except OSError: pass
        time.sleep(0.5)
t = threading.Thread(target=trickle); t.start()
worst = 0.0
for _ in range(50):
    start = time.perf_counter()
    c = http.client.HTTPConnection("127.0.0.1", port)
    c.request("POST", "/GetScoreVK.php", "table=useZarnivo&limit=30", {"Content-Type": "application/x-www-form-urlencoded"})
    c.getresponse().read()
    c.close()
    worst = max(worst, time.perf_counter() - start)
    time.sleep(0.05)
stop = True; t.join()
print("%.1f" % (worst * 1000))
PY
)
stop_last

printf '\n%-10s %12s %10s %12s %10s %8s %12s %10s\n' backend "ranking/s" "p99 ms" "nginx/s" "p99 ms" ratio "posts/s" "p99 ms"
for r in "${RESULTS[@]}"; do echo "$r"; done
echo
echo "slow clients: with 500 connections trickling their headers, the slowest of 50 normal requests took $SLOW ms (target < 100 ms)"
echo "targets: ranking >= 20000/s and >= 1.0 x nginx, posts >= 3000/s on SQLite, p99 < 10 ms"
echo "machine: load average $(cut -d' ' -f1-3 /proc/loadavg) after the runs"
