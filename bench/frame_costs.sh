#!/bin/sh
# The costs of a simulated frame, side by side with their floors, in one run: a headless
# autoplay run of seed 5 under callgrind against the bare Box2D step of a world of the same
# shape, one floor spawn against that frame, the worst frame of a long run against its median
# frame, its heap allocations per frame, and its frames per CPU-second. Box2D's own part of a
# spawn and of a dash-up (the worst frames) and the frames per CPU-second with the saved profile
# in memory show how much of those figures is ours to change. Over whole runs: all the
# instructions of verifying seed 5's run against Box2D's own step in it, the CPU and the
# recording's bytes per frame of a session's 20th run against its 1st, what a verify writes, and
# the peak memory of a session of 1000 runs with a data folder against one of 100.
#   bench/frame_costs.sh [BUILD_DIR] [REFS_DIR]
# BUILD_DIR defaults to build/release; REFS_DIR to the reference programs beside the project
# (bare_box2d.cpp, count_mallocs.c).
set -eu
# shellcheck source=bench/bench_env.sh
. "$(dirname "$0")/bench_env.sh"
bench_env "${1:-}" "${2:-}" bare_box2d.cpp count_mallocs.c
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

# Every frame of the first run of seed 5 (12766 frames) on its own: a profile dumped after
# each frame, with nothing counted between frames.
long=12000
frame_instructions() {
    valgrind --tool=callgrind --callgrind-out-file="$work/cg.frames" --collect-atstart=no \
        --toggle-collect='lava::Engine::RunFrame()' --dump-after='lava::Engine::RunFrame()' \
        --combine-dumps=yes --dump-line=no "$game" --headless --seed 5 --runs 1000000 \
        --frames "$long" --data-dir "$work/cgdataframes" >/dev/null 2>&1
    # One dump after each frame, and one more at the exit.
    sed -n 's/^totals: *//p' "$work/cg.frames" | head -n "$long" >"$work/frames"
    rm -f "$work/cg.frames"
}

mkdir -p "$work/cgdata1200" "$work/cgdata2400" "$work/cgdata24000" "$work/cgdata25200" \
    "$work/cgdataframes" "$work/cgdataspawns" "$work/cgdatadashups"
# Callgrind runs are slow and independent: side by side.
for n in 1200 2400 24000 25200; do game_instructions "$n" >"$work/g$n" & done
for n in 1200 2400; do instructions "bare$n" "$work/bare" "$n" >"$work/b$n" & done
frame_instructions &
# The floor spawns alone, to part Box2D's own work from ours.
valgrind --tool=callgrind --callgrind-out-file="$work/cg.spawns" --collect-atstart=no \
    --toggle-collect='lava::game::GameCtrl::CreatFloor()' "$game" --headless --seed 5 \
    --runs 1000000 --frames 2400 --data-dir "$work/cgdataspawns" >/dev/null 2>&1 &
# The dash-ups of the long run alone: each makes its floors in one frame, the worst frames.
valgrind --tool=callgrind --callgrind-out-file="$work/cg.dashups" --collect-atstart=no \
    --toggle-collect='lava::game::GameCtrl::OnPlayerDashUp(lava::Vec3)' "$game" --headless \
    --seed 5 --runs 1000000 --frames "$long" --data-dir "$work/cgdatadashups" >/dev/null 2>&1 &
wait

# A floor spawn is one call of the floor stream's CreatFloor: the instantiation of the floor
# template, its typing and its coins. Callgrind notes each call's inclusive cost on its caller's
# side; the floors of the 2400 frames are averaged.
spawn=$(awk '
    /^c?fn=\([0-9]+\) lava::game::GameCtrl::CreatFloor\(\)$/ {
        id = substr($1, index($1, "("))
    }
    id != "" && $1 == "cfn=" id { arc = 1; next }
    arc == 1 && /^calls=/ { split($1, c, "="); calls += c[2]; arc = 2; next }
    arc == 2 { cost += $NF; arc = 0 }
    END { if (calls) printf "%.0f %d", cost / calls, calls }' "$work/cg.game2400")

# Box2D's part of a profile: the instructions of its library's functions, and all of them.
box2d_and_all() {
    callgrind_annotate --threshold=100 "$1" 2>/dev/null | awk '
        /PROGRAM TOTALS/ { gsub(",", "", $1); all = $1 }
        /\[.*libbox2d[^]]*\]$/ { gsub(",", "", $1); box2d += $1 }
        END { printf "%.0f %.0f", box2d, all }'
}
box2d_spawns=$(box2d_and_all "$work/cg.spawns")
box2d_spawns=${box2d_spawns% *}
# A dash-up starts its combo ticker once, from inside.
dashups=$(awk '
    /^c?fn=\([0-9]+\) lava::game::GameCtrl::SetDUComboAnim\(int, float\)$/ {
        id = substr($1, index($1, "("))
    }
    id != "" && $1 == "cfn=" id { arc = 1; next }
    arc == 1 && /^calls=/ { split($1, c, "="); calls += c[2]; arc = 0 }
    END { printf "%d", calls }' "$work/cg.dashups")
set -- $(box2d_and_all "$work/cg.dashups")
box2d_dashup=$(echo "$1 $dashups" | awk '{printf "%.0f", $1 / $2}')
dashup=$(echo "$2 $dashups" | awk '{printf "%.0f", $1 / $2}')

mallocs() {
    COUNT_MALLOCS_OUT=$work/m$1 LD_PRELOAD=$work/count_mallocs.so "$game" --headless --seed 5 \
        --runs 1000000 --frames "$1" --data-dir "$work/mdata$1" >/dev/null 2>&1
    cat "$work/m$1"
}
mkdir -p "$work/mdata1200" "$work/mdata2400"
m1=$(mallocs 1200)
m2=$(mallocs 2400)

# Processor time, user and system, of whole runs of 24000 frames, each on a profile of its own:
# the median of seven, as the disk's syncs of the saved profile vary with the machine's load.
# The same runs with the profile's folder in memory show what the disk's part is: every change
# of the profile is written and synced at once.
gcc -O2 "$(dirname "$0")/run_usage.c" -o "$work/run_usage"
cpu_median() {  # folder for the profiles; prints the median of seven runs' processor seconds
    for i in 1 2 3 4 5 6 7; do
        mkdir -p "$1/tdata$i"
        "$work/run_usage" cpu "$game" --headless --seed 5 --runs 1000000 --frames 24000 \
            --data-dir "$1/tdata$i" 2>/dev/null | tail -n 1
    done | sort -n | sed -n 4p
}
cpu_median "$work" >"$work/time"
memory=$(mktemp -d /dev/shm/frame_costs.XXXXXX 2>/dev/null || true)
if [ -n "$memory" ]; then
    cpu_median "$memory" >"$work/time_memory"
    rm -rf "$memory"
fi

per() { echo "$1 $2 $3" | awk '{printf "%.0f", ($2 - $1) / $3}'; }
bare=$(per "$(cat "$work/b1200")" "$(cat "$work/b2400")" 1200)
early=$(per "$(cat "$work/g1200")" "$(cat "$work/g2400")" 1200)
late=$(per "$(cat "$work/g24000")" "$(cat "$work/g25200")" 1200)
ratio() { echo "$1 $2" | awk '{printf "%.1f", $1 / $2}'; }
allocs=$(echo "$m1 $m2" | awk '{printf "%.1f", ($2 - $1) / 1200}')
# The worst of the frames from the first on, and from the third (after the frame that starts
# the run, which builds its first floors) against the median frame; the frame where it falls.
worst() {
    top=$(tail -n "+$1" "$work/frames" |
        awk -v from="$1" '$1 > top { top = $1; at = NR + from - 1 } END { printf "%d %d", top, at }')
    median=$(tail -n "+$1" "$work/frames" | sort -n |
        awk '{ f[NR] = $1 } END { printf "%d", f[int((NR + 1) / 2)] }')
    echo "${top% *} $median ${top#* }"
}
set -- $(worst 1) $(worst 3)
fps=$(awk '{printf "%.0f", 24000 / $1}' "$work/time")
fps_memory="not measured: no /dev/shm"
[ -s "$work/time_memory" ] && fps_memory=$(awk '{printf "%.0f", 24000 / $1}' "$work/time_memory")
box2d_spawn=$(echo "$box2d_spawns ${spawn#* }" | awk '{printf "%.0f", $1 / $2}')

echo "| figure | now | goal |"
echo "|---|---|---|"
echo "| simulated frame, early (frames 1200-2400), against the bare Box2D step | $early against $bare instructions: $(ratio "$early" "$bare")x | <= 3x |"
echo "| simulated frame, late (frames 24000-25200), against the bare Box2D step | $late against $bare instructions: $(ratio "$late" "$bare")x | <= 3x |"
echo "| heap allocations per simulated frame (runs of 2400 and 1200 frames) | $allocs | <= 1 |"
echo "| headless frames per CPU-second (median of 7 runs of 24000 frames) | $fps | >= 150k |"
echo "| the same, the profile's folder in memory | $fps_memory | |"
echo "| one floor spawn (CreatFloor, the ${spawn#* } of frames 1-2400), against the early frame | ${spawn% *} instructions: $(ratio "${spawn% *}" "$early") frames' work | <= 1 frame's work |"
echo "| Box2D's own part of one floor spawn, against the early frame | $box2d_spawn instructions: $(ratio "$box2d_spawn" "$early") frames' work | |"
echo "| the worst frame of frames 1-$long (frame $3) against the median frame | $1 against $2 instructions: $(ratio "$1" "$2")x | <= 3x |"
echo "| the worst frame of frames 3-$long, the run's play (frame $6), against the median frame | $4 against $5 instructions: $(ratio "$4" "$5")x | <= 3x |"
echo "| one dash-up's start (OnPlayerDashUp, the $dashups of frames 1-$long, each making 11 or 12 floors), against the median frame | $dashup instructions: $(ratio "$dashup" "$5")x | |"
echo "| Box2D's own part of it, against the median frame | $box2d_dashup instructions: $(ratio "$box2d_dashup" "$5")x | |"

# Whole runs, each verified from its recording: seed 5's first run under callgrind, its
# instructions against Box2D's world step (inclusive) in the same run; a session of 20 runs,
# its 20th run against its 1st, in processor time (the median of five) and recorded bytes per
# frame of the run; the files a verify renames and syncs.

# Long sessions with a data folder, each a process of its own: they run beside the profiles.
peak() {
    mkdir -p "$work/peak$1"
    "$work/run_usage" peak "$game" --headless --seed 5 --runs "$1" --data-dir "$work/peak$1" \
        2>/dev/null | tail -n 1 >"$work/peak$1.kb"
}
peak 100 &
peak 1000 &
mkdir -p "$work/rec1" "$work/rec20"
"$game" --headless --seed 5 --runs 1 --record "$work/one.lavarec" --data-dir "$work/rec1" \
    >/dev/null 2>&1
valgrind --tool=callgrind --callgrind-out-file="$work/cg.verify" "$game" \
    --verify "$work/one.lavarec" >/dev/null 2>&1
verify_all=$(sed -n 's/^summary: *//p' "$work/cg.verify")
verify_box2d=$(callgrind_annotate --inclusive=yes --threshold=100 "$work/cg.verify" 2>/dev/null |
    awk '/b2World::Step\(/ { gsub(",", "", $1); print $1; exit }')
"$game" --headless --seed 5 --runs 20 --record "$work/s.lavarec" --data-dir "$work/rec20" \
    >/dev/null 2>&1
run_frames() { "$game" --verify "$1" | sed -n 's/.* frames \([0-9]*\).*/\1/p'; }
verify_cpu() {
    for i in 1 2 3 4 5; do "$work/run_usage" cpu "$game" --verify "$1" | tail -n 1; done |
        sort -n | sed -n 3p
}
f1=$(run_frames "$work/s-1.lavarec")
f20=$(run_frames "$work/s-20.lavarec")
c1=$(verify_cpu "$work/s-1.lavarec")
c20=$(verify_cpu "$work/s-20.lavarec")
b1=$(wc -c <"$work/s-1.lavarec")
b20=$(wc -c <"$work/s-20.lavarec")
per_frame_ratio() { echo "$1 $2 $3 $4" | awk '{printf "%.2f", ($1 / $2) / ($3 / $4)}'; }
if command -v strace >/dev/null; then
    strace -f -qq -e trace=rename,renameat,renameat2,fsync,fdatasync -o "$work/strace" \
        "$game" --verify "$work/one.lavarec" >/dev/null 2>&1
    renames=$(grep -c 'rename' "$work/strace" || true)
    syncs=$(grep -c 'sync' "$work/strace" || true)
    writes="$renames renames, $syncs fsyncs"
else
    writes="not measured: no strace"
fi
wait
p100=$(cat "$work/peak100.kb")
p1000=$(cat "$work/peak1000.kb")

echo "| all instructions of --verify over seed 5's whole run ($(run_frames "$work/one.lavarec") frames), against Box2D's own (b2World::Step, inclusive) | $verify_all against $verify_box2d: $(ratio "$verify_all" "$verify_box2d")x | <= 1.5x |"
echo "| CPU of verifying a session's 20th run against its 1st, per frame of the run | $c20 s / $f20 against $c1 s / $f1: $(per_frame_ratio "$c20" "$f20" "$c1" "$f1")x | <= 1.1x |"
echo "| recording size per frame of the run, 20th against 1st | $b20 B / $f20 against $b1 B / $f1: $(per_frame_ratio "$b20" "$f20" "$b1" "$f1")x | <= 1.1x |"
echo "| files renamed and fsyncs made by --verify (strace) | $writes | 0 |"
echo "| peak RSS, --runs 1000 against --runs 100, with a data folder | $p1000 KB against $p100 KB: $(echo "$p1000 $p100" | awk '{printf "%.2f", $1 / $2}')x | <= 1.1x |"
