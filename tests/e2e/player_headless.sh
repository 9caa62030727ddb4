#!/usr/bin/env bash
# The player runs headless for a fixed number of frames, refuses bad options
# with status 2, and ends in order (pause, then quit) on SIGTERM.
set -u
korvo="$1"
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT
fail() { echo "FAIL: $*"; exit 1; }

"$korvo" --headless --frames 30 --fixed-dt 0.016 --data-dir "$data" > "$data/run.log" 2>&1 \
  || fail "a 30-frame headless run exited with $? ($(tail -3 "$data/run.log"))"

"$korvo" --headless --scene Scenes/Demo.scene --seconds 1 --data-dir "$data" > "$data/seconds.log" 2>&1 \
  || fail "a one-second headless run exited with $?"
grep -q "Demo: 60 frames, 1.0 s" "$data/seconds.log" || fail "headless runs default to 1/60 s frames and stop after --seconds"

"$korvo" --headless --frames 12 --data-dir "$data" --summary "$data/summary.json" > /dev/null 2>&1 \
  || fail "a run with --summary exited with $?"
grep -q '"frames": 12' "$data/summary.json" || fail "the summary must count the frames: $(cat "$data/summary.json")"

"$korvo" --headless --no-render --frames 200 --data-dir "$data" > /dev/null 2>&1 \
  || fail "a run without rendering exited with $?"
"$korvo" --headless --no-render --screenshot "$data/x.png" > /dev/null 2>&1
[ $? -eq 2 ] || fail "--screenshot with --no-render must be refused with status 2"
"$korvo" --no-render > /dev/null 2>&1
[ $? -eq 2 ] || fail "--no-render without --headless must be refused with status 2"

"$korvo" --privacy-url file:///etc/passwd > /dev/null 2>&1
[ $? -eq 2 ] || fail "a privacy-policy address that is not http(s) must be refused with status 2"
"$korvo" --validate-levels > "$data/levels.log" 2>&1 || fail "the shipped levels must validate: $(cat "$data/levels.log")"
mkdir -p "$data/levels"
echo '{"id":"7","items":[{"kind":"GreenCube","count":4}]}' > "$data/levels/level-07.json"
"$korvo" --validate-levels "$data/levels" > "$data/bad-levels.log" 2>&1
[ $? -eq 2 ] || fail "a bad level folder must exit with status 2"
grep -q "level-07.json: items\[0\].count: expected a positive multiple of 3" "$data/bad-levels.log" \
  || fail "the error must name the file and the field: $(cat "$data/bad-levels.log")"
"$korvo" --frames -3 > /dev/null 2>&1
[ $? -eq 2 ] || fail "a bad option must exit with status 2"
"$korvo" --no-such-option > "$data/usage.log" 2>&1
[ $? -eq 2 ] || fail "an unknown option must exit with status 2"
grep -q "Usage" "$data/usage.log" || fail "a bad option must print the usage"

"$korvo" --headless --data-dir "$data" > "$data/signal.log" 2>&1 &
pid=$!
# A signal before the handlers are in would kill the run outright: wait for the player's word.
for _ in $(seq 600); do
  grep -q "SIGINT or SIGTERM ends the run" "$data/signal.log" && break
  kill -0 "$pid" 2> /dev/null || break
  sleep 0.1
done
grep -q "SIGINT or SIGTERM ends the run" "$data/signal.log" || { kill -KILL "$pid"; fail "the player never said it was running: $(tail -3 "$data/signal.log")"; }
kill -TERM "$pid"
wait "$pid"
status=$?
[ $status -eq 0 ] || fail "SIGTERM must end the run in order (status $status)"
grep -q "Quit signal received" "$data/signal.log" || fail "the signal must be reported"
echo "player headless: all checks passed"
