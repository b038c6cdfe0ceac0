#!/bin/sh
# The costs of a simulated frame, side by side with their floors, in one run: a headless
# autoplay run of seed 5 under callgrind against the bare Box2D step of a world of the same
# shape, its heap allocations per frame, and its frames per CPU-second.
#   bench/frame_costs.sh [BUILD_DIR] [REFS_DIR]
# BUILD_DIR defaults to build/release; REFS_DIR to the reference programs beside the project
# (bare_box2d.cpp, count_mallocs.c).
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$root/build/release}
refs=${2:-$root/../shared/bench-refs}
game=$build/bin/lava-leap
[ -x "$game" ] || { echo "no game at $game; build the release preset first" >&2; exit 1; }
for f in bare_box2d.cpp count_mallocs.c; do
    [ -f "$refs/$f" ] || { echo "no $refs/$f" >&2; exit 1; }
done
command -v valgrind >/dev/null || { echo "valgrind is needed" >&2; exit 1; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
g++ -O2 "$refs/bare_box2d.cpp" -o "$work/bare" -lbox2d
gcc -O2 -shared -fPIC -o "$work/count_mallocs.so" "$refs/count_mallocs.c" -ldl

instructions() {  # label, program...; prints callgrind's instruction count
    out=$work/cg.$1
    shift
    valgrind --tool=callgrind --callgrind-out-file="$out" "$@" >/dev/null 2>&1
    sed -n 's/^summary: *//p' "$out"
}

game_instructions() {
    instructions "game$1" "$game" --headless --seed 5 --runs 1000000 --frames "$1" \
        --data-dir "$work/cgdata$1"
}

mkdir -p "$work/cgdata1200" "$work/cgdata2400" "$work/cgdata24000" "$work/cgdata25200"
# Callgrind runs are slow and independent: side by side.
for n in 1200 2400 24000 25200; do game_instructions "$n" >"$work/g$n" & done
for n in 1200 2400; do instructions "bare$n" "$work/bare" "$n" >"$work/b$n" & done
wait

mallocs() {
    COUNT_MALLOCS_OUT=$work/m$1 LD_PRELOAD=$work/count_mallocs.so "$game" --headless --seed 5 \
        --runs 1000000 --frames "$1" --data-dir "$work/mdata$1" >/dev/null 2>&1
    cat "$work/m$1"
}
mkdir -p "$work/mdata1200" "$work/mdata2400"
m1=$(mallocs 1200)
m2=$(mallocs 2400)

mkdir -p "$work/tdata"
/usr/bin/time -f '%U %S' -o "$work/time" "$game" --headless --seed 5 --runs 1000000 \
    --frames 24000 --data-dir "$work/tdata" >/dev/null 2>&1

per() { echo "$1 $2 $3" | awk '{printf "%.0f", ($2 - $1) / $3}'; }
bare=$(per "$(cat "$work/b1200")" "$(cat "$work/b2400")" 1200)
early=$(per "$(cat "$work/g1200")" "$(cat "$work/g2400")" 1200)
late=$(per "$(cat "$work/g24000")" "$(cat "$work/g25200")" 1200)
ratio() { echo "$1 $2" | awk '{printf "%.1f", $1 / $2}'; }
allocs=$(echo "$m1 $m2" | awk '{printf "%.1f", ($2 - $1) / 1200}')
fps=$(awk '{printf "%.0f", 24000 / ($1 + $2)}' "$work/time")

echo "| figure | now | goal |"
echo "|---|---|---|"
echo "| simulated frame, early (frames 1200-2400), against the bare Box2D step | $early against $bare instructions: $(ratio "$early" "$bare")x | <= 3x |"
echo "| simulated frame, late (frames 24000-25200), against the bare Box2D step | $late against $bare instructions: $(ratio "$late" "$bare")x | <= 3x |"
echo "| heap allocations per simulated frame (runs of 2400 and 1200 frames) | $allocs | <= 1 |"
echo "| headless frames per CPU-second (24000 frames) | $fps | >= 150k |"
echo "| one floor spawn; the worst frame over a long run | not measured here | |"
