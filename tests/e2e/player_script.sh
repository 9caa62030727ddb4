#!/usr/bin/env bash
# Scripted runs: timed taps, a mid-run screenshot and a quit command; a bad
# script line stops with FILE:LINE and status 2; the trace file is written.
set -u
korvo="$1"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*"; exit 1; }
cd "$work"

cat > run.script <<'SCRIPT'
# tap the window's button, take a picture, stop
3 tap 270 700
20 screenshot shots/mid.png
30 quit
SCRIPT
mkdir -p shots
"$korvo" --headless --fixed-dt 0.016 --scene Scenes/WindowsTest.scene --frames 500 --data-dir "$work/data" \
  --script run.script --trace trace.jsonl --log run.log --log-level Warning > out.log 2>&1 \
  || fail "the scripted run exited with $? ($(tail -3 out.log))"
[ -s shots/mid.png ] || fail "the script's screenshot was not written"
[ -f trace.jsonl ] || fail "the trace file was not written"
grep -q "Warning\|Error" out.log && fail "the scripted run logged a problem: $(grep -m1 'Warning\|Error' out.log)"

printf '1 tap 10 10\n2 jump\n' > bad.script
"$korvo" --headless --script bad.script > bad.log 2>&1
[ $? -eq 2 ] || fail "a bad script line must exit with status 2"
grep -q "bad.script:2: unknown command 'jump'" bad.log || fail "a bad line must be named: $(cat bad.log)"

printf '1 screenshot ../escape.png\n' > escape.script
"$korvo" --headless --script escape.script > escape.log 2>&1
[ $? -eq 2 ] || fail "a screenshot path leaving the output directory must be refused"
echo "player script: all checks passed"
