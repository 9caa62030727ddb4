#!/usr/bin/env bash
# The autoplay bot plays the real game through injected touches: filling the
# tray with different kinds fails the first level "OUT OF SPACE!", picking the
# goal kinds in triples wins three levels in a row (every star counted), and
# only starting the clock fails "OUT OF TIME!". Each run ends by itself.
set -u
korvo="$(realpath "$1")"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work" || exit 1
fail() { echo "FAIL: $*"; exit 1; }

"$korvo" --headless --no-render --autoplay fail-space --levels 1 --frames 3000 --data-dir data \
  --summary summary.json --trace trace.jsonl > run.log 2>&1 || fail "the run exited with $? ($(tail -3 run.log))"
grep -q '"gameEndInfo": "OUT OF SPACE!"' summary.json || fail "the level must fail for space: $(cat summary.json)"
grep -q '"gamesFailed": 1' summary.json || fail "exactly one failure: $(cat summary.json)"
frames=$(grep -o '"frames": [0-9]*' summary.json | cut -d' ' -f2)
[ "$frames" -lt 3000 ] || fail "the bot must quit after one level, not run out the frames"
grep -q '"event":"level_started","level":1' data/analytics.jsonl || fail "analytics must report the start: $(cat data/analytics.jsonl)"
grep -q '"event":"level_failed","level":1' data/analytics.jsonl || fail "analytics must report the failure"
selects=$(grep -c '"event":"MatchObjectSelectEvent"' trace.jsonl)
[ "$selects" -ge 7 ] || fail "seven picks fill the tray, saw $selects"
grep -q '"event":"MatchCompleteEvent"' trace.jsonl && fail "the fail-space bot must never complete a triple"

"$korvo" --headless --no-render --autoplay win --levels 3 --frames 30000 --data-dir wins \
  --summary wins.json --trace wins.jsonl > wins.log 2>&1 || fail "the winning run exited with $? ($(tail -3 wins.log))"
grep -q '"gamesWon": 3' wins.json || fail "three wins in a row: $(cat wins.json)"
grep -q '"gamesFailed": 0' wins.json || fail "no loss on the way: $(cat wins.json)"
combo=$(grep '"event":"MatchCompleteEvent"' wins.jsonl | grep -o '"comboMultiplier":[0-9]*' | awk -F: '{ sum += $2 } END { print sum + 0 }')
extra=$(grep -c '"event":"GiveExtraTimeStarsEvent"' wins.jsonl)
stars=$(grep -o '"stars": [0-9]*' wins.json | cut -d' ' -f2)
[ "$stars" = "$((combo + extra))" ] || fail "stars $stars, expected the combo values $combo plus $extra for time left"
completed=$(grep -o '"event":"level_completed","level":[0-9]*' wins/analytics.jsonl | cut -d: -f3 | tr '\n' ' ')
[ "$completed" = "1 2 3 " ] || fail "analytics completions carry the level numbers 1 2 3, not: $completed"

"$korvo" --headless --no-render --autoplay fail-time --levels 1 --frames 20000 --data-dir time \
  --summary time.json > time.log 2>&1 || fail "the fail-time run exited with $?"
grep -q '"gameEndInfo": "OUT OF TIME!"' time.json || fail "the clock must run out: $(cat time.json)"

problem=$(grep -H -m1 '^\[\(Error\|Assert\)\]' run.log wins.log time.log) && fail "a bot run logged a problem: $problem"

"$korvo" --headless --levels 1 > bad.log 2>&1
[ $? -eq 2 ] || fail "--levels without --autoplay must be refused with status 2"
"$korvo" --headless --autoplay dance > bad.log 2>&1
[ $? -eq 2 ] || fail "an unknown strategy must be refused with status 2"
echo "autoplay: all checks passed"
