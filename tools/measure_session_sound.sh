#!/usr/bin/env bash
# Plays one session of the game in a window under Xvfb, with SDL's disk audio driver writing what
# the sound card would play to a file, and measures it: tools/session_sound_figures prints the
# figures (and fails when one fails), sox adds its own peak and draws the spectrogram.
#
# The session: home, a run played by the built-in player (the floors' platforms lie at random
# places, which blind key presses cannot climb) until it has jumped at every combo and taken a
# dash-up, then xdotool pauses, switches the music off, plays on, switches the effects off too,
# plays on, switches both on again, and mashes the left key until the lava wins; the game-over
# card, the way home and the next run's start end it.
#
# When each sound starts comes from LAVA_SOUND_STAMPS (see src/platform/audio/detail/
# sound_stamps.h): the output frame the voice starts at, which is its offset in the file.
#
# usage: tools/measure_session_sound.sh [OUT_DIR]    (default build/sound-session)
#   LAVA_BUILD    the build whose game and tools run (default build/release)
#   LAVA_DISPLAY  the X display to use; Xvfb is started on it unless one answers (default :33)
#   LAVA_CONTENT_DIR  another content folder, for the game and the measurement alike
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${LAVA_BUILD:-$root/build/release}"
out="$(mkdir -p "${1:-$root/build/sound-session}" && cd "${1:-$root/build/sound-session}" && pwd)"
display="${LAVA_DISPLAY:-:33}"
for tool in Xvfb xdotool sox; do
  command -v "$tool" >/dev/null || { echo "$tool is missing: scripts/setup.sh installs it" >&2; exit 2; }
done
for program in "$build/bin/lava-leap" "$build/tools/session_sound_figures"; do
  [ -x "$program" ] || { echo "$program is missing: cmake --build $build" >&2; exit 2; }
done

rm -rf "$out/data" && mkdir -p "$out/data"
raw="$out/session.raw" stamps="$out/stamps.txt" steps="$out/steps.txt"
: >"$steps"

xvfb=""
game=""
finish() {
  [ -n "$game" ] && kill "$game" 2>/dev/null && wait "$game" 2>/dev/null
  [ -n "$xvfb" ] && kill "$xvfb" 2>/dev/null
  return 0
}
trap finish EXIT
if ! DISPLAY="$display" xdpyinfo >/dev/null 2>&1; then
  Xvfb "$display" -screen 0 1280x1024x24 >"$out/xvfb.log" 2>&1 &
  xvfb=$!
  for _ in $(seq 50); do DISPLAY="$display" xdpyinfo >/dev/null 2>&1 && break; sleep 0.1; done
fi
export DISPLAY="$display"

# The switches' places in a 450x800 window (home and pause screens alike).
readonly width=450 height=800 sfx_x=165 music_x=350 switch_y=743
started=$EPOCHREALTIME
step() { awk -v t="$EPOCHREALTIME" -v s="$started" -v w="$*" 'BEGIN{printf "%6.2f s  %s\n", t - s, w}' | tee -a "$steps"; }
count() { grep -c "$1" "$stamps" 2>/dev/null || true; }
# Waits until the stamps hold `n` lines matching the pattern, at most `seconds`.
wait_stamps() {
  local pattern="$1" n="$2" seconds="$3" t=0
  while [ "$(count "$pattern")" -lt "$n" ]; do
    [ "$t" -ge $((seconds * 10)) ] && { step "gave up waiting for $n × $pattern"; return 1; }
    sleep 0.1
    t=$((t + 1))
  done
}

SECONDS=0
SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE="$raw" LAVA_SOUND_STAMPS="$stamps" \
  "$build/bin/lava-leap" --data-dir "$out/data" --size "${width}x${height}" --autoplay --seed 1 \
  >"$out/game.log" 2>&1 &
game=$!
window=$(xdotool search --sync --onlyvisible --pid "$game" | head -1)
step "window $window at home"
key() { xdotool key --window "$window" "$1"; }
click() { xdotool mousemove --window "$window" "$1" "$2" click 1; }

wait_stamps "Sounds/jump_8" 1 90 && step "jumped at every combo"
wait_stamps "Sounds/du " 1 180 && step "dash-up"
sleep 4
# Pauses, clicks the switches at the x given, resumes and plays on for four jumps.
switch_and_play() {
  local what="$1" x jumps
  shift
  key Escape && step "paused"
  sleep 1.5
  for x in "$@"; do click "$x" $switch_y; done
  step "$what"
  sleep 0.5
  key Escape && step "resumed"
  jumps=$(count "Sounds/jump_")
  wait_stamps "Sounds/jump_" $((jumps + 4)) 20 && step "four jumps with $what" || true
}
switch_and_play "the music off" $music_x
switch_and_play "the effects off too" $sfx_x
switch_and_play "both on again" $sfx_x $music_x
# The music loops every 30 s: play on past its first loop point before losing.
while [ "$SECONDS" -lt 36 ]; do sleep 0.2; done
# The built-in player may have lost a run already; the lava must win the one being played.
runs=$(grep -c "^run " "$out/game.log" || true)
step "mashing the left key"
for _ in $(seq 400); do
  [ "$(grep -c "^run " "$out/game.log" || true)" -gt "$runs" ] && break
  key Left
  sleep 0.1
done
step "game over: $(grep "^run " "$out/game.log" | tail -1)"
sleep 7
step "home and the next run"
kill "$game" && wait "$game" || true
game=""

echo
"$build/tools/session_sound_figures" "$raw" "$stamps" "${LAVA_CONTENT_DIR:-$root/content}" | tee "$out/figures.txt"
status=${PIPESTATUS[0]}
raw_format=(-t raw -r "$(awk 'NR==1{print $2}' "$stamps")" -e signed -b 16 -c "$(awk 'NR==1{print $4}' "$stamps")")
echo "sox: $(sox "${raw_format[@]}" "$raw" -n stats 2>&1 | grep -E '^Pk lev dB' | head -1)"
sox "${raw_format[@]}" "$raw" -n remix - spectrogram -x 1600 -y 513 -z 90 -t "lava-leap session" \
  -o "$out/spectrogram.png"
echo "spectrogram: $out/spectrogram.png; steps: $steps"
exit "$status"
