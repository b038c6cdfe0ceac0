#!/bin/sh
# Verified runs per CPU-second of the boards server, against `lava-leap --verify` of the same
# recordings one by one. The recordings are headless runs of the built-in player on seeds
# 1..RUNS; the server's figure counts everything from its start to its stop: the server itself,
# its verifier processes and their replays, the HTTP of every ticket and submission.
#   bench/boards_verify_costs.sh [BUILD_DIR] [RUNS]
# BUILD_DIR defaults to build/release; RUNS to 24 (at most 40: three players' allowance of
# requests). LAVA_VERIFIERS sets the server's --verifiers (default 2). Needs curl and jq.
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$root/build/release}
runs=${2:-24}
game=$build/bin/lava-leap
server=$build/bin/lava-leap-server
[ -x "$game" ] && [ -x "$server" ] || { echo "build the release preset first" >&2; exit 1; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
gcc -O2 "$root/bench/run_usage.c" -o "$work/run_usage"

seed=1
while [ "$seed" -le "$runs" ]; do
    "$game" --headless --autoplay --runs 1 --seed "$seed" --record "$work/$seed.lavarec" >/dev/null 2>&1 &
    seed=$((seed + 1))
done
wait

alone=$("$work/run_usage" cpu sh -c "for f in $work/*.lavarec; do $game --verify \$f >/dev/null || exit 1; done")

"$work/run_usage" cpu "$server" --listen 127.0.0.1:0 --data-dir "$work/data" --verifiers "${LAVA_VERIFIERS:-2}" --quiet \
    >"$work/server.out" 2>"$work/server.err" &
cpu=$!
until grep -q listening "$work/server.out" 2>/dev/null; do sleep 0.1; done
url=http://$(sed -n 's/.*listening on \([^,]*\),.*/\1/p' "$work/server.out")
# Three players share the runs, each within its token's allowance of requests.
for p in 0 1 2; do
    curl -s -X POST "$url/v1/players" -d "{\"name\":\"bench$p\"}" | jq -r .token >"$work/token$p"
done
seed=1
while [ "$seed" -le "$runs" ]; do
    token=$(cat "$work/token$((seed % 3))")
    ticket=$(curl -s -X POST "$url/v1/tickets" -H "Authorization: Bearer $token" \
        -d "{\"seed\":$seed}" | jq -r .ticket)
    curl -s -X POST "$url/v1/runs" -H "Authorization: Bearer $token" -H "X-Lava-Ticket: $ticket" \
        -H 'Content-Type: application/octet-stream' --data-binary "@$work/$seed.lavarec" >/dev/null
    seed=$((seed + 1))
done
verified=0
id=1
while [ "$id" -le "$runs" ]; do
    status=$(curl -s "$url/v1/runs/$id" | jq -r .status)
    if [ "$status" = queued ]; then sleep 0.05; continue; fi
    [ "$status" = verified ] && verified=$((verified + 1))
    id=$((id + 1))
done
pid=$(pgrep -P "$cpu")
kill -TERM "$pid"
wait "$cpu"
served=$(tail -n 1 "$work/server.out")

echo "runs verified by the server: $verified of $runs"
awk -v n="$runs" -v v="$verified" -v a="$alone" -v s="$served" 'BEGIN {
    printf "lava-leap --verify one by one: %.3f CPU-s, %.2f runs per CPU-second\n", a, n / a
    printf "lava-leap-server:              %.3f CPU-s, %.2f runs per CPU-second\n", s, v / s
    printf "server / one by one: %.2fx (goal >= 0.9x)\n", (v / s) / (n / a)
}'
