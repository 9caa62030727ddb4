#!/usr/bin/env bash
# A won level stays won: the bot fills the tray to one short of full while
# the last goal triple merges, then picks once more so late that the object
# lands after the goals are met, while the clock turns the time left into
# stars. That landing fills the tray, and must neither fail the level nor
# let a further pick fly.
set -u
korvo="$(realpath "$1")"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work" || exit 1
fail() { echo "FAIL: $*"; exit 1; }

# Whether a pile leaves enough other kinds in reach to crowd the tray at the
# very end depends on how it settled: the first of these levels whose bot
# makes the late pick is checked; every level played must still be won.
for level in 21 23 13; do
  rm -rf data
  "$korvo" --headless --no-render --autoplay late-landing --levels 1 --start-level "$level" --frames 40000 \
    --data-dir data --summary summary.json --trace trace.jsonl --log run.log --log-level Log > out.log 2>&1 \
    || fail "level $level: the run exited with $? ($(tail -3 out.log))"
  grep -q '"gamesWon": 1' summary.json || fail "level $level must be won: $(cat summary.json)"
  grep -q '"gamesFailed": 0' summary.json || fail "and not failed as well: $(cat summary.json)"
  grep -q 'GameFailedEvent' trace.jsonl && fail "a failure was announced: $(grep -m1 GameFailedEvent trace.jsonl)"
  late=$(grep -o 'the late pick, .*' run.log) && break
  echo "level $level: won without a late pick ($(grep Autoplay run.log | tail -1))"
done
[ -n "$late" ] || fail "the bot made no late pick on any level tried"
case "$late" in *"6 of 7 slots held"*) ;; *) fail "the late pick must fill the tray: $late" ;; esac

time_of() { grep "\"event\":\"$1\"" trace.jsonl | tail -1 | grep -o '"time":[0-9.]*' | cut -d: -f2; }
goals=$(time_of MatchStateCompleteEvent)
won=$(time_of GameWonEvent)
[ -n "$goals" ] && [ -n "$won" ] || fail "the goals and the win must both be announced"
# The last pick before the goals were met: its flight of 0.25 s ends after them and before the win.
picked=$(grep '"event":"MatchObjectSelectEvent"' trace.jsonl | grep -o '"time":[0-9.]*' | cut -d: -f2 \
  | awk -v goals="$goals" '$1 <= goals { last = $1 } END { print last }')
awk -v p="$picked" -v g="$goals" -v w="$won" 'BEGIN { exit !(p + 0.25 > g && p + 0.25 < w) }' \
  || fail "the late pick at $picked s must land between the goals ($goals s) and the win ($won s)"
after=$(grep '"event":"MatchObjectSelectEvent"' trace.jsonl | grep -o '"time":[0-9.]*' | cut -d: -f2 \
  | awk -v goals="$goals" '$1 > goals' | wc -l)
[ "$after" -eq 0 ] || fail "$after pick(s) flew after the goals were met"
if [ -n "${KORVO_E2E_KEEP:-}" ]; then
  mkdir -p "$KORVO_E2E_KEEP" && cp trace.jsonl run.log summary.json "$KORVO_E2E_KEEP"/
fi
echo "late landing on level $level: picked at $picked s, goals met at $goals s, won at $won s; no failure"
