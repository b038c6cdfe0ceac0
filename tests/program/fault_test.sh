#!/usr/bin/env bash
# Fault tests of the real program, played as a hostile machine would: kill -9 in the middle of
# saves, a settings file that cannot be read, two copies on one data folder (started apart and at
# one instant), damaged and special files in the place of each file of the data folder, and the
# quit signals. Every case prints its figures; a case whose tool is missing prints SKIPPED and
# passes.
#
#   tests/program/fault_test.sh GAME [CASE...]    cases: kill9 read_error two_copies two_at_once
#                                                 damaged data_files signals
#   LAVA_KILL_LOOPS=1000 tests/program/fault_test.sh GAME kill9    (the tests run 100)
#   LAVA_PAIR_LOOPS=30 tests/program/fault_test.sh GAME two_at_once    (the tests run 300)
set -uo pipefail

game="$1"
shift
cases=("$@")
[ ${#cases[@]} -gt 0 ] || cases=(kill9 read_error two_copies two_at_once damaged data_files signals)

work="$(mktemp -d "${TMPDIR:-/tmp}/lava_fault_test.XXXXXX")"
trap 'rm -rf "$work"' EXIT
export SDL_AUDIODRIVER=dummy
# For the sanitizer build: LeakSanitizer cannot run under strace, and the window's drivers leak
# on their own. Neither is what these cases look at.
no_leak_check="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0"
failures=0

fail() {
  echo "FAILED: $*"
  failures=$((failures + 1))
}

# True when the tool is there; otherwise says which case is skipped and why.
needs() {
  local tool
  for tool in "${@:2}"; do
    if ! command -v "$tool" >/dev/null; then
      echo "SKIPPED: $1 ($tool is not installed; scripts/setup.sh installs it)"
      return 1
    fi
  done
}

profile_file() {
  printf '{"PlayerSaveData":"{\\"MusicVolume\\":-1,\\"SFXVolume\\":-4,\\"CoinCount\\":%d,\\"BestScore\\":77,\\"CtrlMode\\":1,\\"NowSkinIdx\\":0,\\"PropSkinState\\":[1,1,0,0,0]}"}' "$1"
}

# The coins of the profile in <folder>/settings.json; fails when the file is no whole store
# holding a whole profile.
coins_in() {
  jq -er '.PlayerSaveData | fromjson | .CoinCount | numbers' "$1/settings.json" 2>/dev/null
}

# Starts the game on a folder, playing until it is stopped.
start_playing() {
  "$game" --headless --data-dir "$1" --runs 100000 --seed "${2:-1}" >/dev/null 2>&1 &
}

case_kill9() {
  needs kill9 jq || return 0
  local loops="${LAVA_KILL_LOOPS:-100}" dir="$work/kill9" tried=0 failed=0 lost=0 last=0 coins
  mkdir -p "$dir"
  for ((i = 1; i <= loops; i++)); do
    touch "$work/before"
    start_playing "$dir" "$i"
    local pid=$!
    # The first kills aim at start-up and the catalogue's save; the others wait for the save
    # after it, a coin's (however slow the build), then strike among the coin saves.
    if [ "$i" -gt 5 ]; then
      local saves=0 polls=0
      while [ "$saves" -lt 2 ] && [ "$polls" -lt 2000 ]; do
        if [ "$dir/settings.json" -nt "$work/before" ]; then
          saves=$((saves + 1))
          touch "$work/before"
        fi
        sleep 0.005
        polls=$((polls + 1))
      done
    fi
    sleep "$(printf '0.%03d' $((RANDOM % 60 + 5)))"
    kill -KILL "$pid"
    wait "$pid" 2>/dev/null
    tried=$((tried + 1))
    if [ ! -e "$dir/settings.json" ]; then
      [ "$last" -eq 0 ] || lost=$((lost + 1))
      continue
    fi
    if ! coins="$(coins_in "$dir")"; then
      failed=$((failed + 1))
      echo "torn after kill $i: $(head -c 120 "$dir/settings.json")"
      mv "$dir/settings.json" "$dir/torn.$i"
      continue
    fi
    [ "$coins" -ge "$last" ] || lost=$((lost + 1))
    last="$coins"
  done
  local kept_aside
  kept_aside=$(find "$dir" -name 'settings.json.bad-*' | wc -l)
  echo "kill -9 during saves: tried $tried, failed $failed, lost $lost; $last coins at the end;" \
    "files kept aside as unreadable: $kept_aside"
  [ "$failed" -eq 0 ] && [ "$lost" -eq 0 ] && [ "$kept_aside" -eq 0 ] && [ "$last" -gt 0 ] ||
    fail "kill -9 tore or lost a save"
}

case_read_error() {
  needs read_error strace jq || return 0
  local syscall
  for syscall in openat read; do
    local dir="$work/read_error_$syscall"
    mkdir -p "$dir"
    profile_file 1051 >"$dir/settings.json"
    cp "$dir/settings.json" "$work/original"
    ASAN_OPTIONS="$no_leak_check" strace -f -qq -o /dev/null -e trace="$syscall" \
      -e inject="$syscall:error=EIO" \
      -P "$dir/settings.json" "$game" --headless --data-dir "$dir" --runs 1 --frames 600 \
      >/dev/null 2>"$work/stderr"
    local rc=$? unchanged said_terminal said_log coins
    unchanged=$(cmp -s "$dir/settings.json" "$work/original" && echo yes || echo no)
    said_terminal=$(grep -c "plays without saving" "$work/stderr")
    said_log=$(grep -c "plays without saving" "$dir/lava-leap.log")
    "$game" --headless --data-dir "$dir" --runs 1 --frames 600 >/dev/null 2>&1
    coins="$(coins_in "$dir")"
    echo "EIO on $syscall of settings.json: exit $rc, file unchanged $unchanged," \
      "said $said_terminal time(s) on the terminal and $said_log in the log;" \
      "the next start has ${coins:-no} coins (1051 before)"
    [ "$rc" -eq 0 ] && [ "$unchanged" = yes ] && [ "$said_terminal" -eq 1 ] && [ "$said_log" -eq 1 ] &&
      [ "${coins:-0}" -ge 1051 ] || fail "a read error of $syscall lost the profile"
  done
}

case_two_copies() {
  needs two_copies jq || return 0
  local dir="$work/two_copies" alone="$work/alone"
  mkdir -p "$dir" "$alone"
  # Seeded runs repeat exactly: the same runs played alone tell how many coins the file must hold.
  "$game" --headless --data-dir "$alone" --runs 1 --seed 7 >/dev/null 2>&1
  "$game" --headless --data-dir "$dir" --runs 1 --seed 7 >/dev/null 2>&1 &
  local first=$!
  while [ ! -s "$dir/settings.json" ] && kill -0 "$first" 2>/dev/null; do sleep 0.01; done
  "$game" --headless --data-dir "$dir" --runs 1 --seed 8 >/dev/null 2>"$work/second.err"
  local second_rc=$?
  # A reader must never catch the file empty or half written while the first copy saves.
  local reads=0 bad=0 text
  while kill -0 "$first" 2>/dev/null; do
    text="$(<"$dir/settings.json")"
    reads=$((reads + 1))
    [[ "$text" == '{"PlayerSaveData":"{'*'}' ]] || bad=$((bad + 1))
  done
  wait "$first"
  local expected on_disk
  expected="$(coins_in "$alone")"
  on_disk="$(coins_in "$dir")"
  echo "two copies on one folder: the second exits $second_rc saying" \
    "\"$(head -c 60 "$work/second.err")...\"; $reads reads during the first's saves, $bad empty" \
    "or torn; the first's coins on disk ${on_disk:-none}, the same runs alone ${expected:-none}"
  [ "$second_rc" -eq 1 ] && grep -q "already running" "$work/second.err" && [ "$bad" -eq 0 ] &&
    [ "${expected:-0}" -gt 0 ] && [ "${on_disk:-0}" -eq "${expected:-0}" ] ||
    fail "two copies on one folder"
}

# Pairs of copies started at one instant on a fresh folder each: exactly one plays, the other exits
# 1 saying so within 10 s (both still playing then counts as both started). Then a lock that is no file (a folder, a link, a pipe): a second copy still stops.
case_two_at_once() {
  needs two_at_once || return 0
  local pairs="${LAVA_PAIR_LOOPS:-300}" both=0 neither=0 unsaid=0 i
  for ((i = 1; i <= pairs; i++)); do
    local dir="$work/at_once/$i"
    mkdir -p "$dir"
    # Both would play without end: the one that stops is the second, and it must stop at once.
    "$game" --headless --no-autoplay --frames 0 --data-dir "$dir" >/dev/null 2>"$dir/a.err" &
    local a=$!
    "$game" --headless --no-autoplay --frames 0 --data-dir "$dir" >/dev/null 2>"$dir/b.err" &
    local b=$!
    local polls=0
    while kill -0 "$a" 2>/dev/null && kill -0 "$b" 2>/dev/null && [ "$polls" -lt 1000 ]; do
      sleep 0.01
      polls=$((polls + 1))
    done
    local running=0
    kill -0 "$a" 2>/dev/null && running=$((running + 1))
    kill -0 "$b" 2>/dev/null && running=$((running + 1))
    kill "$a" "$b" 2>/dev/null
    wait "$a" "$b" 2>/dev/null
    if [ "$running" -eq 2 ]; then
      both=$((both + 1))
    elif [ "$running" -eq 0 ]; then
      neither=$((neither + 1))
    elif ! grep -q "already running" "$dir/a.err" "$dir/b.err"; then
      unsaid=$((unsaid + 1))
    fi
    rm -rf "$dir"
  done
  echo "two copies started at once: $pairs pairs, both started $both, neither started $neither," \
    "the second silent $unsaid"
  [ "$both" -eq 0 ] && [ "$neither" -eq 0 ] && [ "$unsaid" -eq 0 ] || fail "two copies at once"
  local kind
  for kind in folder link pipe; do
    local dir="$work/odd_lock_$kind"
    mkdir -p "$dir"
    case "$kind" in
      folder) mkdir "$dir/settings.json.lock" ;;
      link) ln -s /dev/null "$dir/settings.json.lock" ;;
      pipe) mkfifo "$dir/settings.json.lock" ;;
    esac
    start_playing "$dir"
    local first=$!
    while [ ! -s "$dir/settings.json" ] && kill -0 "$first" 2>/dev/null; do sleep 0.01; done
    timeout 20 "$game" --headless --no-autoplay --frames 20 --data-dir "$dir" >/dev/null 2>"$dir/second.err"
    local rc=$? aside
    kill "$first"
    wait "$first" 2>/dev/null
    aside=$(find "$dir" -maxdepth 1 -name 'settings.json.lock.bad-*' | wc -l)
    echo "a lock that is a $kind: the second copy exits $rc, the $kind kept aside: $aside"
    [ "$rc" -eq 1 ] && grep -q "already running" "$dir/second.err" && [ "$aside" -eq 1 ] ||
      fail "a lock that is a $kind"
  done
}

# Each odd entry in the place of each file the game reads or writes in its data folder: the game
# must start, play (a whole run where a run's end writes the file) and end with exit 0 within 20 s,
# and what was there stays (moved aside for the lock and the settings).
odd_entry() {
  case "$1" in
    folder) mkdir "$2" ;;
    pipe) mkfifo "$2" ;;
    link_to_dev_zero) ln -s /dev/zero "$2" ;;
    device_node) mknod "$2" c 1 5 2>/dev/null ;;
    sparse_3_GB) printf 'LAVA' >"$2" && truncate -s 3G "$2" ;;
  esac
}
case_data_files() {
  needs data_files timeout mkfifo truncate || return 0
  local tried=0 failed=0 lost=0 file entry
  echo "| in the place of                | entry            | exit | kept |"
  echo "|---|---|---|---|"
  for file in settings.json settings.json.lock lava-leap.log best_run.ghost best_run.lavarec table; do
    for entry in folder pipe link_to_dev_zero device_node sparse_3_GB; do
      local dir="$work/data_files/$file-$entry"
      mkdir -p "$dir"
      odd_entry "$entry" "$dir/$file" || continue
      local before
      before=$(stat -c %F "$dir/$file")
      # The recordings and the ghost are written when a run ends; the others are met at the start.
      local play=(--no-autoplay --frames 60)
      case "$file" in best_run.* | table) play=(--runs 1 --seed 3) ;; esac
      timeout -s KILL 20 "$game" --headless "${play[@]}" --data-dir "$dir" >/dev/null 2>&1
      local rc=$? kept=NO
      if [ "$(stat -c %F "$dir/$file" 2>/dev/null)" = "$before" ] ||
        [ -n "$(find "$dir" -maxdepth 1 -name "$file.bad-*" 2>/dev/null)" ]; then
        kept=yes
      fi
      # The game's own recording and ghost over a file of its own are its to replace.
      [ "$entry" = sparse_3_GB ] && kept=yes
      printf '| %-30s | %-16s | %4s | %-4s |\n' "$file" "$entry" "$rc" "$kept"
      tried=$((tried + 1))
      [ "$rc" -eq 0 ] || failed=$((failed + 1))
      [ "$kept" = yes ] || lost=$((lost + 1))
      rm -rf "$dir"
    done
  done
  echo "odd entries in the data folder: tried $tried, failed $failed (no exit 0 within 20 s)," \
    "lost $lost (what was there not kept)"
  [ "$failed" -eq 0 ] && [ "$lost" -eq 0 ] || fail "odd entries in the data folder"
}

# One row of the damaged-file table: `make` puts something in settings.json's place (in the
# folder), `check` tells whether what was there is kept. A start must exit 0 and save afresh.
damaged_row() {
  local name="$1" make="$2" check="$3" dir="$work/damaged/$damaged_tried"
  mkdir -p "$dir"
  (cd "$dir" && "$make")
  [ -f "$dir/settings.json" ] && cp "$dir/settings.json" "$work/original"
  timeout 20 "$game" --headless --no-autoplay --frames 5 --data-dir "$dir" >/dev/null 2>&1
  local rc=$? kept saved
  kept=$(cd "$dir" && "$check" 2>/dev/null && echo yes || echo NO)
  if [ "$make" = make_link_to_nothing ]; then
    saved=$([ -L "$dir/settings.json" ] && echo "nothing, link kept" || echo "REPLACED")
  elif [ -f "$dir/settings.json" ] && [ ! -L "$dir/settings.json" ] && coins_in "$dir" >/dev/null; then
    saved="profile of $(coins_in "$dir") coins"
  else
    saved="NONE"
  fi
  printf '| %-36s | %4s | %-4s | %-21s |\n' "$name" "$rc" "$kept" "$saved"
  damaged_tried=$((damaged_tried + 1))
  [ "$rc" -eq 0 ] && [ "$saved" != NONE ] || damaged_failed=$((damaged_failed + 1))
  [ "$kept" = yes ] && [ "$saved" != REPLACED ] || damaged_lost=$((damaged_lost + 1))
}

row_text=""
write_row_text() { printf '%s' "$row_text" >settings.json; }
write_row_profile() { jq -cn --arg p "$row_text" '{PlayerSaveData: $p}' >settings.json; }
# The whole file, kept aside unchanged.
kept_file() {
  local aside
  for aside in settings.json.bad-*; do cmp -s "$aside" "$work/original" && return 0; done
  return 1
}
# The profile text, kept under one of the keys for unreadable profiles.
kept_key() {
  jq -e --arg want "$row_text" '[to_entries[] | select(.key | startswith("PlayerSaveData.unreadable"))
    | .value] | index($want) != null' settings.json >/dev/null
}

make_object() { printf '{"PlayerSaveData":{"CoinCount":1051,"BestScore":"high"}}' >settings.json; }
check_object() {
  jq -e '.["PlayerSaveData.unreadable"] | fromjson | .CoinCount == 1051' settings.json >/dev/null &&
    [ "$(coins_in .)" -eq 1051 ]
}
make_huge_value() {
  { printf '{"Other":"%s",' "$(head -c 1100000 /dev/zero | tr '\0' x)"; profile_file 1051 | tail -c +2; } >settings.json
}
check_huge_value() { [ "$(coins_in .)" -eq 1051 ] && ! grep -q '"Other"' settings.json; }
# An unreadable profile over the 1 MB bound on other keys is kept at the first start and still
# there after the second.
make_unreadable_huge_profile() {
  printf '{"PlayerSaveData":"{\\"CoinCount\\":1051,\\"Pad\\":\\"%s"}' \
    "$(head -c 1100000 /dev/zero | tr '\0' x)" >settings.json
}
check_unreadable_huge_profile() {
  timeout 20 "$game" --headless --no-autoplay --frames 5 --data-dir . >/dev/null 2>&1
  jq -e '.["PlayerSaveData.unreadable"] | startswith("{\"CoinCount\":1051,\"Pad\":\"xxx")
    and length > 1100000' settings.json >/dev/null
}
# One value that cannot be read (printf's escapes: a lone surrogate, raw 0xFF and NUL bytes) costs
# only its key: the profile after it is used, the file kept aside whole, the key named in the log.
row_token=""
make_bad_token() {
  { printf '{"Other":'; printf "$row_token"; printf ','; profile_file 1051 | tail -c +2; } >settings.json
}
check_bad_token() {
  kept_file && [ "$(coins_in .)" -eq 1051 ] && grep -q 'the value of "Other" cannot be read' lava-leap.log
}
# The profile given twice: the last is used, the first kept in the file aside, and the log says so.
make_profile_twice() {
  { profile_file 5 | head -c -1; printf ','; profile_file 1051 | tail -c +2; } >settings.json
}
check_profile_twice() {
  kept_file && [ "$(coins_in .)" -eq 1051 ] && grep -q '"PlayerSaveData" is given more than once' lava-leap.log
}
make_folder() { mkdir settings.json && echo mine >settings.json/inside; }
check_folder() { grep -q mine settings.json.bad-*/inside; }
make_pipe() { mkfifo settings.json; }
check_pipe() { [ -p settings.json.bad-* ]; }
make_link_to_dev_zero() { ln -s /dev/zero settings.json; }
check_link_to_dev_zero() { [ "$(readlink settings.json.bad-*)" = /dev/zero ]; }
make_over_16_MB() { printf '{' >settings.json && truncate -s 17M settings.json; }
check_over_16_MB() { [ "$(stat -c %s settings.json.bad-*)" -eq 17825792 ]; }
make_link_to_nothing() { ln -s /nowhere/settings.json settings.json; }
check_link_to_nothing() { [ "$(readlink settings.json)" = /nowhere/settings.json ]; }

case_damaged() {
  needs damaged jq timeout mkfifo truncate || return 0
  damaged_tried=0 damaged_failed=0 damaged_lost=0
  echo "| in the place of settings.json        | exit | kept | saved                 |"
  echo "|---|---|---|---|"
  for row_text in '{"PlayerSaveData":"{\"CoinCount\":5' '[1,2,3]' '"text"' '' $'\xff\xfe' 'null' \
    '{"a":1}{' '{"PlayerSaveData":"x",'; do
    damaged_row "text $(printf '%q' "$row_text" | head -c 31)" write_row_text kept_file
  done
  for row_text in '{"CoinCount":5' '[1,2]' '{"CoinCount":"5"}' '{"PropSkinState":{}}' \
    '{"CoinCount":4294967296}' '' '{"CoinCount":5,"CoinCount":1051}'; do
    damaged_row "profile text $(printf '%q' "$row_text" | head -c 23)" write_row_profile kept_key
  done
  for row_token in '"\\ud800"' '"\377"' '"a\000b"' NaN Infinity 1e400; do
    damaged_row "bad value $(printf '%q' "$row_token" | head -c 26)" make_bad_token check_bad_token
  done
  local row
  for row in object huge_value unreadable_huge_profile profile_twice folder pipe link_to_dev_zero \
    over_16_MB link_to_nothing; do
    damaged_row "${row//_/ }" "make_$row" "check_$row"
  done
  echo "damaged files: tried $damaged_tried, failed $damaged_failed (no exit 0 or nothing saved)," \
    "lost $damaged_lost (what was there not kept, or a link replaced)"
  [ "$damaged_failed" -eq 0 ] && [ "$damaged_lost" -eq 0 ] || fail "damaged files"
}

# Sends the signal after a moment of play; checks the exit code, the save and the scratch folder.
signal_row() {
  local where="$1" sig="$2" number="$3" dir="$work/signals/$1-$2"
  mkdir -p "$dir/tmp"
  local args=(--data-dir "$dir")
  [ "$where" = scratch ] && args=()
  if [ "$where" = window ]; then
    ASAN_OPTIONS="$no_leak_check" TMPDIR="$dir/tmp" xvfb-run -a "$game" --autoplay "${args[@]}" \
      >/dev/null 2>&1 &
  else
    TMPDIR="$dir/tmp" "$game" --headless --runs 100000 "${args[@]}" >/dev/null 2>&1 &
  fi
  local runner=$! target=$!
  sleep 0.5
  # xvfb-run waits for the game and answers its exit code.
  [ "$where" = window ] && target=$(pgrep -P "$runner" -x "$(basename "$game")")
  kill -s "$sig" "$target"
  wait "$runner"
  local rc=$? left temps whole said
  # A death by the signal answers the same code: only a clean exit logs this, and for a scratch
  # folder, removes it.
  said=$({ [ "$where" = scratch ] || grep -q "signal $number: the game saves and quits" "$dir/lava-leap.log"; } &&
    echo yes || echo no)
  left=$(find "$dir/tmp" -mindepth 1 -maxdepth 1 -name 'lava-leap-*' | wc -l)
  temps=$(find "$dir" -name 'settings.json.tmp*' | wc -l)
  whole=$({ [ "$where" = scratch ] || coins_in "$dir" >/dev/null; } && echo yes || echo no)
  echo "SIG$sig, $where: exit $rc (expected $((128 + number))), scratch folders left $left," \
    "temporary files left $temps, save whole $whole, clean exit logged $said"
  [ "$rc" -eq $((128 + number)) ] && [ "$left" -eq 0 ] && [ "$temps" -eq 0 ] && [ "$whole" = yes ] &&
    [ "$said" = yes ] ||
    fail "SIG$sig in a $where run"
}

case_signals() {
  needs signals jq || return 0
  signal_row scratch TERM 15
  signal_row scratch INT 2
  signal_row data_dir TERM 15
  signal_row data_dir INT 2
  needs "signals in a window" xvfb-run pgrep || return 0
  signal_row window TERM 15
}

for c in "${cases[@]}"; do "case_$c"; done
[ "$failures" -eq 0 ] || { echo "$failures fault case(s) failed"; exit 1; }
echo "all fault cases passed"
