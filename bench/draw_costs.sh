#!/bin/sh
# The costs of a drawn frame, side by side with their floor, in one run: what a headless
# --screenshot run of seed 5 at 540x960 spends in each frame's draw under callgrind, against one
# full-screen alpha-blended copy by SDL's own software renderer at the same size; the heap
# allocations that drawing adds to each frame; and, frame by frame over a long run at 540x960
# and at 1080x1920, the worst drawn frame against the median one (the dash-ups' frames among
# them) and the frames that cost more than one full-screen copy at that size. A frame's cost
# leaves out the first decode of a picture, which a window does ahead on its workers.
#   bench/draw_costs.sh [BUILD_DIR] [REFS_DIR]
# BUILD_DIR defaults to build/release; REFS_DIR to the reference programs beside the project
# (sdl_fullcopy.c, count_mallocs.c). LONG (default 12000) sets the frames of the long runs.
set -eu
# shellcheck source=bench/bench_env.sh
. "$(dirname "$0")/bench_env.sh"
bench_env "${1:-}" "${2:-}" sdl_fullcopy.c count_mallocs.c
# shellcheck disable=SC2046
gcc -O2 "$refs/sdl_fullcopy.c" -o "$work/fullcopy" $(pkg-config --cflags --libs sdl2)
# The same copy at the larger screen.
sed 's/540/1080/g; s/960/1920/g' "$refs/sdl_fullcopy.c" >"$work/fullcopy_1080x1920.c"
# shellcheck disable=SC2046
gcc -O2 "$work/fullcopy_1080x1920.c" -o "$work/fullcopy_1080x1920" $(pkg-config --cflags --libs sdl2)
long=${LONG:-12000}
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
copy_instructions() {  # frames, program
    valgrind --tool=callgrind --callgrind-out-file="$work/cgc.$1.${2##*/}" "$2" "$1" \
        >/dev/null 2>&1
    sed -n 's/^summary: *//p' "$work/cgc.$1.${2##*/}"
}
# Each painted frame of a long run on its own, from the draw's start (a frame that would show
# what is shown is told, not painted, and its telling goes with the next painted frame) to the
# end of its painting; a picture's first decode toggles the count off while it lasts.
frame_instructions() {  # size
    mkdir -p "$work/cgframes$1"
    valgrind --tool=callgrind --callgrind-out-file="$work/cg.frames$1" --collect-atstart=no \
        --toggle-collect='lava::Renderer::Draw()' \
        --toggle-collect='lava::Picture::DecodeFile() const' \
        --dump-after='lava::Renderer::Paint(lava::DrawSurface&)' --combine-dumps=yes \
        --dump-line=no "$game" --headless --seed 5 --runs 1000000 --frames "$long" --size "$1" \
        --screenshot "$work/cgframes$1/shot.png" --data-dir "$work/cgframes$1" >/dev/null 2>&1
    # The screenshot's own painting, after the last frame, is counted as nothing.
    sed -n 's/^totals: *//p' "$work/cg.frames$1" | awk '$1 > 0' >"$work/frames$1"
    rm -f "$work/cg.frames$1"
}

# Callgrind runs are slow and independent: side by side.
for n in 1200 2400; do draw_instructions "$n" >"$work/d$n" & done
for n in 100 200; do
    copy_instructions "$n" "$work/fullcopy" >"$work/c$n" &
    copy_instructions "$n" "$work/fullcopy_1080x1920" >"$work/c1080x1920_$n" &
done
for size in 540x960 1080x1920; do frame_instructions "$size" & done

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

# Over the painted frames from the third on (the first two load the run's pictures): the worst
# against the median, the frame it falls in, and the frames over one full-screen copy.
long_rows() {  # size, instructions of one full-screen copy at that size
    tail -n +3 "$work/frames$1" >"$work/late$1"
    median=$(sort -n "$work/late$1" | awk '{ f[NR] = $1 } END { print f[int((NR + 1) / 2)] }')
    awk -v copy="$2" -v median="$median" -v size="$1" '
        $1 > top { top = $1; at = NR + 2 }
        $1 > copy { over++ }
        END {
            printf "| worst painted frame of frames 3-%d of seed 5 at %s against the median | %d (painted frame %d) against %d instructions: %.2fx | <= 1.5x |\n", NR + 2, size, top, at, median, top / median
            printf "| painted frames of that run costing more than one full-screen copy at %s (%d instructions) | %d of %d | 0 |\n", size, copy, over, NR
        }' "$work/late$1"
}
long_rows 540x960 "$copy"
long_rows 1080x1920 "$(per "$(cat "$work/c1080x1920_100")" "$(cat "$work/c1080x1920_200")" 100)"
