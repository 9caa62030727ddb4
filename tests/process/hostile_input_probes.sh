#!/usr/bin/env bash
# Runs the real player the way an unlucky or careless user would and checks
# each outcome: the exit status and the message it gives. Every probe prints
#   probe NAME: exit STATUS: FIRST LINE OF ITS MESSAGE
# and the script fails when one of them does not turn out as expected.
#
#   hostile_input_probes.sh KORVO
set -uo pipefail
korvo=$1
work=$(mktemp -d "${TMPDIR:-/tmp}/korvo_probes.XXXXXX")
trap 'rm -rf -- "$work"' EXIT
failures=0
headless=(--headless --no-render)

# probe NAME EXPECTED_STATUS EXPECTED_TEXT COMMAND...: runs the command (at most 120 s) and checks both.
probe() {
  local name=$1 expected=$2 text=$3
  shift 3
  local output status
  output=$(timeout -s KILL 120 "$@" 2>&1)
  status=$?
  local shown
  shown=$(printf '%s\n' "$output" | grep -m1 -F -e "$text" || printf '%s\n' "$output" | tail -n 1)
  printf 'probe %s: exit %d: %.200s\n' "$name" "$status" "$shown"
  if [ "$status" -ne "$expected" ] || ! printf '%s' "$output" | grep -q -F -e "$text"; then
    printf '  FAILED: expected exit %d with "%s"\n' "$expected" "$text"
    failures=$((failures + 1))
  fi
}

fresh() { rm -rf -- "$work/$1" && mkdir -p "$work/$1" && printf '%s' "$work/$1"; }

# ---- one game per data folder ----------------------------------------------
data=$(fresh locked)
"$korvo" "${headless[@]}" --data-dir "$data" --frames 100000000 >/dev/null 2>&1 &
first=$!
for _ in $(seq 300); do [ -e "$data/.lock" ] && break; sleep 0.1; done
probe second-instance 1 "is in use by another running game" "$korvo" "${headless[@]}" --data-dir "$data" --frames 10
kill -TERM "$first"
wait "$first"
status=$?
printf 'probe first-instance-sigterm: exit %d\n' "$status"
[ "$status" -eq 0 ] || { echo "  FAILED: expected exit 0 after SIGTERM"; failures=$((failures + 1)); }
probe after-the-first-ended 0 "" "$korvo" "${headless[@]}" --data-dir "$data" --frames 10

# ---- files that are not files ----------------------------------------------
for case in "Save.dat|is not a regular file; it is left alone" "KeyValueStore.json|Key-value store file cannot be read" \
            "Save.dat.tmp|Writing error: cannot create the temporary file" \
            "KeyValueStore.json.tmp|Key-value store could not be written: cannot create the temporary file" \
            "analytics.jsonl|Analytics: '"; do
  name=${case%%|*}
  data=$(fresh "fifo-$name")
  mkfifo "$data/$name"
  printf '300 pause\n301 resume\n' >"$data/script.txt"
  probe "fifo-$name" 0 "${case#*|}" "$korvo" "${headless[@]}" --data-dir "$data" --autoplay win --levels 1 \
    --script "$data/script.txt" --frames 3000
  [ -p "$data/$name" ] || [ -f "$data/$name" ] || { echo "  FAILED: $name vanished"; failures=$((failures + 1)); }
done
# A FIFO cannot hold the run: SIGTERM still ends it in order.
data=$(fresh fifo-sigterm)
mkfifo "$data/Save.dat" "$data/Save.dat.tmp"
"$korvo" "${headless[@]}" --data-dir "$data" --frames 100000000 --log "$data/log.txt" >/dev/null 2>&1 &
pid=$!
sleep 3
kill -TERM "$pid"
for _ in $(seq 100); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
if kill -0 "$pid" 2>/dev/null; then
  echo "probe fifo-sigterm: still running 10 s after SIGTERM"
  kill -KILL "$pid"
  failures=$((failures + 1))
fi
wait "$pid"
printf 'probe fifo-sigterm: exit %d: %s\n' "$?" "$(grep -m1 'Quit signal' "$data/log.txt")"

# A file-size limit (a full quota): write errors, not SIGXFSZ (exit 153).
data=$(fresh fsize)
printf '200 pause\n201 resume\n' >"$data/script.txt"
probe file-size-limit 0 "Writing error: " bash -c 'ulimit -f 0; exec "$@"' - "$korvo" "${headless[@]}" \
  --data-dir "$data" --script "$data/script.txt" --frames 400

# ---- output files that fill up ---------------------------------------------
data=$(fresh outputs)
probe trace-full-disk 1 "korvo: --trace: writing the trace file '/dev/full' failed" \
  "$korvo" "${headless[@]}" --data-dir "$data" --frames 60 --trace /dev/full
probe log-full-disk 1 "korvo: --log: writing the log file '/dev/full' failed" \
  "$korvo" "${headless[@]}" --data-dir "$data" --frames 60 --log /dev/full

# ---- numeric options -------------------------------------------------------
for case in "--fixed-dt 1e300" "--fixed-dt nan" "--fixed-dt -1" "--fixed-dt=" "--frames -5" "--seconds inf" \
            "--seconds 1e400" "--seed -1" "--width 1e9" "--levels 0" "--start-level -1"; do
  option=${case%% *}
  option=${option%%=*}
  read -r -a words <<<"$case"
  probe "option ${case}" 2 "$option" "$korvo" "${headless[@]}" --data-dir "$data" --frames 1 --autoplay win "${words[@]}"
done
probe start-level-past-the-last 2 "korvo: --start-level: 30 is past the last level position 29" \
  "$korvo" "${headless[@]}" --data-dir "$data" --frames 1 --start-level 30
probe start-level-last 0 "" "$korvo" "${headless[@]}" --data-dir "$data" --frames 30 --start-level 29

# ---- scripts ---------------------------------------------------------------
probe script-dev-zero 2 "/dev/zero:1: the line is longer than 1024 bytes" \
  "$korvo" "${headless[@]}" --data-dir "$data" --script /dev/zero
probe script-directory 2 "is a directory, not a script file" "$korvo" "${headless[@]}" --data-dir "$data" --script "$work"
{ printf '7 '; head -c 5000000 /dev/urandom | tr -d '\n'; } >"$work/huge-line.txt"
probe script-huge-line 2 ":1: the line is longer than 1024 bytes" \
  "$korvo" "${headless[@]}" --data-dir "$data" --script "$work/huge-line.txt"
{ printf '7 '; head -c 2000 /dev/urandom | tr -d '\n\r\t #' | head -c 900; printf '\n'; } >"$work/bad-word.txt"
probe script-bad-word 2 "unknown command" "$korvo" "${headless[@]}" --data-dir "$data" --script "$work/bad-word.txt"
message=$("$korvo" "${headless[@]}" --data-dir "$data" --script "$work/bad-word.txt" 2>&1)
printf 'probe script-bad-word-message: %d bytes: %s\n' "${#message}" "$message"
if [ "${#message}" -ge 300 ] || printf '%s' "$message" | LC_ALL=C grep -q '[^[:print:]]'; then
  echo "  FAILED: the message is not a short, printable excerpt"
  failures=$((failures + 1))
fi

# ---- data directory --------------------------------------------------------
probe data-dir-empty 2 "--data-dir" "$korvo" "${headless[@]}" --data-dir "" --frames 1
probe no-home 2 "neither HOME nor XDG_DATA_HOME is set" env -u HOME -u XDG_DATA_HOME "$korvo" "${headless[@]}" --frames 1
probe no-home-with-data-dir 0 "" env -u HOME -u XDG_DATA_HOME "$korvo" "${headless[@]}" --data-dir "$data" --frames 1

# ---- level folders ---------------------------------------------------------
shipped=$("$korvo" --validate-levels 2>&1 | sed -n 's/.* in //p')
level() {  # level FOLDER POSITION GOAL DURATION
  printf '{"id":"%s","duration":%s,"items":[{"kind":"RedHeart","count":6,"goal":%s},{"kind":"BlueDrop","count":3,"goal":false}]}\n' \
    "$2" "$4" "$3" >"$1/level-$(printf '%02d' "$2").json"
}
six=$(fresh six)
for i in 0 1 2 3 4 5; do level "$six" $i true 60; done
probe validate-six-levels 2 "the game needs 11 at least" "$korvo" --validate-levels "$six"
nogoal=$(fresh nogoal)
for i in $(seq 0 11); do level "$nogoal" "$i" true 60; done
level "$nogoal" 4 false 60
probe validate-no-goals 2 "level-04.json: items: expected at least one item with \"goal\": true" "$korvo" --validate-levels "$nogoal"
short=$(fresh short)
for i in $(seq 0 11); do level "$short" "$i" true 60; done
level "$short" 2 true 0.001
probe validate-short-clock 2 "level-02.json: duration: expected at least 1.5 seconds" "$korvo" --validate-levels "$short"
gap=$(fresh gap)
for i in $(seq 0 11); do [ "$i" -eq 3 ] || level "$gap" "$i" true 60; done
probe validate-missing-position 2 "position 3 has no file (level-03.json); the game plays built-in level 3 at position 3" \
  "$korvo" --validate-levels "$gap"
probe levels-dir-bad 2 "korvo: --levels-dir" "$korvo" "${headless[@]}" --data-dir "$data" --levels-dir "$gap" --frames 1
probe levels-dir-good 0 "" "$korvo" "${headless[@]}" --data-dir "$(fresh levels-dir-good)" --levels-dir "$shipped" \
  --autoplay win --levels 1 --frames 3000
# The shipped levels are found beside an installed player, not in the source tree.
mkdir -p "$work/prefix/bin" "$work/prefix/share/korvo/levels"
cp "$korvo" "$work/prefix/bin/korvo"
cp "$shipped"/level-*.json "$work/prefix/share/korvo/levels/"
probe installed-levels 0 "30 level(s) valid, 0 error(s) in $work/prefix/share/korvo/levels" \
  "$work/prefix/bin/korvo" --validate-levels

# ---- a saved level number at the top of int --------------------------------
data=$(fresh top-of-int)
printf '{"Korvo.Level.HighestLevelNumber":{"type":"int","value":2147483647},"Korvo.Level.CurrentLevelNumber":{"type":"int","value":3}}' \
  >"$data/Save.dat"
probe level-label-top-of-int 0 "" "$korvo" "${headless[@]}" --data-dir "$data" --autoplay win --levels 1 --frames 3000

echo "$failures probe(s) failed"
[ "$failures" -eq 0 ]
