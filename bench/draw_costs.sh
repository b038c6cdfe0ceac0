#!/bin/sh
# The costs of a drawn frame, side by side with their floor, in one run: what a headless
# --screenshot run of seed 5 at 540x960 spends in each frame's draw under callgrind, against one
# full-screen alpha-blended copy by SDL's own software renderer at the same size; and the heap
# allocations that drawing adds to each frame.
#   bench/draw_costs.sh [BUILD_DIR] [REFS_DIR]
# BUILD_DIR defaults to build/release; REFS_DIR to the reference programs beside the project
# (sdl_fullcopy.c, count_mallocs.c).
set -eu
# shellcheck source=bench/bench_env.sh
. "$(dirname "$0")/bench_env.sh"
bench_env "${1:-}" "${2:-}" sdl_fullcopy.c count_mallocs.c
# shellcheck disable=SC2046
gcc -O2 "$refs/sdl_fullcopy.c" -o "$work/fullcopy" $(pkg-config --cflags --libs sdl2)
gcc -O2 -shared -fPIC -o "$work/count_mallocs.so" "$refs/count_mallocs.c" -ldl

# A run that draws every frame, as the screenshot asks, or one that only simulates.
run() {  # frames, drawn (yes|no), data dir, program prefix...
    frames=$1 drawn=$2 data=$3
    shift 3
    mkdir -p "$data"
    if [ "$drawn" = yes ]; then
        "$@" "$game" --headless --seed 5 --runs 1000000 --frames "$frames" --size 540x960 \
            --screenshot "$data/shot.png" --data-dir "$data"
    else
        "$@" "$game" --headless --seed 5 --runs 1000000 --frames "$frames" --size 540x960 \
            --data-dir "$data"
    fi
}

# Only the instructions inside the renderer's frame are counted.
draw_instructions() {
    run "$1" yes "$work/cg$1" valgrind --tool=callgrind --callgrind-out-file="$work/cg.$1" \
        --toggle-collect='lava::Renderer::Draw()' >/dev/null 2>&1
    sed -n 's/^summary: *//p' "$work/cg.$1"
}
copy_instructions() {
    valgrind --tool=callgrind --callgrind-out-file="$work/cgc.$1" "$work/fullcopy" "$1" \
        >/dev/null 2>&1
    sed -n 's/^summary: *//p' "$work/cgc.$1"
}

# Callgrind runs are slow and independent: side by side.
for n in 1200 2400; do draw_instructions "$n" >"$work/d$n" & done
for n in 100 200; do copy_instructions "$n" >"$work/c$n" & done

mallocs() {  # frames, drawn
    COUNT_MALLOCS_OUT=$work/m$1$2 LD_PRELOAD=$work/count_mallocs.so \
        run "$1" "$2" "$work/mdata$1$2" >/dev/null 2>&1
    cat "$work/m$1$2"
}
# Drawing's share: a drawn run's count less that of the same run undrawn.
for n in 1200 2400; do
    for drawn in yes no; do mallocs "$n" "$drawn" >"$work/a$n$drawn" & done
done
wait

per() { echo "$1 $2 $3" | awk '{printf "%.0f", ($2 - $1) / $3}'; }
drawn=$(per "$(cat "$work/d1200")" "$(cat "$work/d2400")" 1200)
copy=$(per "$(cat "$work/c100")" "$(cat "$work/c200")" 100)
ratio() { echo "$1 $2" | awk '{printf "%.2f", $1 / $2}'; }
allocs=$(echo "$(cat "$work/a1200yes") $(cat "$work/a2400yes") $(cat "$work/a1200no") \
    $(cat "$work/a2400no")" | awk '{printf "%.1f", (($2 - $1) - ($4 - $3)) / 1200}')

echo "| figure | now | goal |"
echo "|---|---|---|"
echo "| drawn frame (frames 1200-2400 of seed 5 at 540x960), against one full-screen alpha copy by SDL's software renderer | $drawn against $copy instructions: $(ratio "$drawn" "$copy")x | <= 1.0x |"
echo "| heap allocations per drawn frame (drawn runs of 2400 and 1200 frames, less the same runs undrawn) | $allocs | <= 10 |"
