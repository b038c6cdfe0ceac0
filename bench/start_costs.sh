#!/usr/bin/env bash
# The costs of starting, of a long headless session and of a window, side by side with a bare
# SDL program (bare_sdl_start.c) in one run: wall times to the first frame (medians of
# alternating fresh processes), peak memory, and a core's share while the window is shown at
# home, unmapped and minimised, and while it shows a run the built-in player plays, with the
# path that draws it (as the game's log names it). The window rows need a display (DISPLAY,
# e.g. Xvfb) and xdotool; the minimised row a window manager on it.
#   bench/start_costs.sh [BUILD_DIR]
# BUILD_DIR defaults to build/release. STARTS (default 31) sets the starts timed of each program,
# RUNS (default 1000) the runs of the long session.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$root/build/release}
game=$build/bin/lava-leap
starts=${STARTS:-31}
runs=${RUNS:-1000}
[ -x "$game" ] || { echo "no game at $game; build the release preset first" >&2; exit 1; }

work=$(mktemp -d)
game_pid=
cleanup() {
    if [ -n "$game_pid" ]; then kill "$game_pid" 2>/dev/null || true; fi
    rm -rf "$work"
}
trap cleanup EXIT
# shellcheck disable=SC2046
gcc -O2 "$root/bench/bare_sdl_start.c" -o "$work/bare" $(pkg-config --cflags --libs sdl2 SDL2_ttf)
font=$(fc-match -f '%{file}' 'WenQuanYi Micro Hei:lang=zh-cn')

# Milliseconds the command takes, start to exit.
millis() {
    local start=$EPOCHREALTIME
    "$@" >/dev/null 2>&1
    local end=$EPOCHREALTIME
    echo "$start $end" | awk '{printf "%.3f\n", ($2 - $1) * 1000}'
}
median() { sort -n | awk '{v[NR] = $1} END {print v[int((NR + 1) / 2)]}'; }
ratio() { echo "$1 $2" | awk '{printf "%.2f", $1 / $2}'; }

# Runs A and B in turn, STARTS times each; prints the two medians.
paired_medians() {
    local a=$1 b=$2 i
    : >"$work/a" && : >"$work/b"
    for ((i = 0; i < starts; ++i)); do
        eval "millis $a" >>"$work/a"
        eval "millis $b" >>"$work/b"
    done
    echo "$(median <"$work/a") $(median <"$work/b")"
}

# A returning player's start: the profile is there already.
mkdir -p "$work/data"
"$game" --headless --frames 1 --no-autoplay --data-dir "$work/data" >/dev/null
read -r game_ms bare_ms < <(paired_medians \
    "$game --headless --frames 1 --no-autoplay --data-dir $work/data" \
    "env SDL_VIDEODRIVER=dummy $work/bare")

echo "| figure | now | goal |"
echo "|---|---|---|"
echo "| headless start to first frame (\`--headless --frames 1\`), against a bare SDL window on the dummy driver, medians of $starts | $game_ms against $bare_ms ms: $(ratio "$game_ms" "$bare_ms")x | <= 2x |"

if [ -n "${DISPLAY:-}" ]; then
    mkdir -p "$work/window"
    "$game" --frames 1 --data-dir "$work/window" >/dev/null 2>&1
    read -r game_ms bare_ms < <(paired_medians \
        "$game --frames 1 --data-dir $work/window" "$work/bare $font")
    echo "| windowed start to first presented frame (\`--frames 1\`), against a bare SDL + SDL_ttf window, medians of $starts | $game_ms against $bare_ms ms: $(ratio "$game_ms" "$bare_ms")x | <= 1.5x |"
else
    echo "| windowed start | not measured: no DISPLAY | |"
fi

peak_kb() { /usr/bin/time -f %M -o "$work/peak" "$@" >/dev/null 2>&1 && cat "$work/peak"; }
bare_kb=$(SDL_VIDEODRIVER=dummy peak_kb "$work/bare")
short_kb=$(peak_kb "$game" --headless --runs 10 --seed 5)
long_kb=$(peak_kb "$game" --headless --runs "$runs" --seed 5)
echo "| peak RSS of \`--headless --runs $runs\` (of 10 runs), against the bare program | $long_kb ($short_kb) against $bare_kb KB: $(ratio "$long_kb" "$bare_kb")x | <= 1.5x, flat |"

# Writes that reached the file in one seeded run, and the writer thread's share of the run's CPU.
if command -v strace >/dev/null; then
    mkdir -p "$work/saves"
    strace -f --seccomp-bpf -e trace=rename -o "$work/renames" \
        "$game" --headless --runs 1 --seed 5 --data-dir "$work/saves" >/dev/null 2>&1
    written=$(grep -c 'settings.json")' "$work/renames" || true)
    echo "| atomic saves of the settings written in the run of seed 5 | $written | every change at once, superseded ones dropped |"
fi

cpu_share() {  # pid seconds: percent of one core the process used over that many seconds
    local ticks before after
    ticks=$(getconf CLK_TCK)
    before=$(awk '{print $14 + $15}' "/proc/$1/stat")
    sleep "$2"
    after=$(awk '{print $14 + $15}' "/proc/$1/stat")
    echo "$before $after $ticks $2" | awk '{printf "%.1f", ($2 - $1) * 100 / $3 / $4}'
}
if [ -n "${DISPLAY:-}" ] && command -v xdotool >/dev/null; then
    mkdir -p "$work/idle"
    "$game" --no-autoplay --data-dir "$work/idle" >/dev/null 2>&1 &
    game_pid=$!
    sleep 3
    wid=$(xdotool search --sync --pid "$game_pid" | tail -1)
    size=$(xwininfo -id "$wid" | awk '/Width:/ { w = $2 } /Height:/ { h = $2 } END { print w "x" h }')
    shown=$(cpu_share "$game_pid" 5)
    xdotool windowunmap --sync "$wid"
    sleep 1
    unmapped=$(cpu_share "$game_pid" 5)
    xdotool windowmap --sync "$wid"
    xdotool windowminimize "$wid"
    sleep 1
    if xwininfo -id "$wid" | grep -q IsViewable; then
        minimised="not measured: no window manager minimised it"
    else
        minimised="$(cpu_share "$game_pid" 5) %"
    fi
    kill "$game_pid"
    wait "$game_pid" 2>/dev/null || true
    game_pid=
    path=$(sed -n '/drawing with /{s/.*\(drawing with .*\)/\1/p;q;}' "$work/idle/lava-leap.log")
    echo "| a core's share, window at home: shown / unmapped / minimised ($size, ${path:-no drawing path logged}) | $shown % / $unmapped % / $minimised | shown: <= 15 %, hidden: <= 2 % |"
    mkdir -p "$work/run"
    "$game" --autoplay --data-dir "$work/run" >/dev/null 2>&1 &
    game_pid=$!
    sleep 3
    playing=$(cpu_share "$game_pid" 5)
    kill "$game_pid"
    wait "$game_pid" 2>/dev/null || true
    game_pid=
    echo "| a core's share, shown window during a run of the built-in player | $playing % | <= 25 % |"
else
    echo "| hidden window | not measured: no DISPLAY or no xdotool | |"
fi
