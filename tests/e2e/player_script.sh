#!/usr/bin/env bash
# Scripted runs: a timed tap that wins the level, a mid-run screenshot and a
# quit command; a bad script line stops with FILE:LINE and status 2; the trace
# file is written.
set -u
korvo="$1"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*"; exit 1; }
cd "$work"

# The flow-test level wins on a tap of its win pad (window pixel 195 465).
cat > run.script <<'SCRIPT'
# tap the win pad, take a picture, stop
40 tap 195 465
60 screenshot shots/mid.png
80 quit
SCRIPT
mkdir -p shots
"$korvo" --headless --fixed-dt 0.016 --scene Scenes/FlowTest.scene --frames 500 --data-dir "$work/data" \
  --script run.script --trace trace.jsonl --summary summary.json --log run.log --log-level Warning > out.log 2>&1 \
  || fail "the scripted run exited with $? ($(tail -3 out.log))"
[ -s shots/mid.png ] || fail "the script's screenshot was not written"
[ -f trace.jsonl ] || fail "the trace file was not written"
grep -q "Warning\|Error" out.log && fail "the scripted run logged a problem: $(grep -m1 'Warning\|Error' out.log)"
frame_of() { grep -m1 "\"event\":\"$1\"" trace.jsonl | grep -o '"frame":[0-9]*' | cut -d: -f2; }
[ "$(frame_of PointerDownEvent)" = 40 ] || fail "the tap must reach the game at frame 40, not '$(frame_of PointerDownEvent)'"
[ "$(frame_of GameWonEvent)" = 41 ] || fail "the tap on the win pad must win the level as the finger lifts, not at '$(frame_of GameWonEvent)'"
grep -q '"gamesWon": 1' summary.json || fail "the summary must count the win: $(cat summary.json)"
grep -q '"frames": 80' summary.json || fail "the quit command must end the run at frame 80: $(cat summary.json)"

printf '1 tap 10 10\n2 jump\n' > bad.script
"$korvo" --headless --script bad.script > bad.log 2>&1
[ $? -eq 2 ] || fail "a bad script line must exit with status 2"
grep -q "bad.script:2: unknown command 'jump'" bad.log || fail "a bad line must be named: $(cat bad.log)"

printf '1 screenshot ../escape.png\n' > escape.script
"$korvo" --headless --script escape.script > escape.log 2>&1
[ $? -eq 2 ] || fail "a screenshot path leaving the output directory must be refused"
echo "player script: all checks passed"
