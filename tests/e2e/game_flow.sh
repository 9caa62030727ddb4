#!/usr/bin/env bash
# The game flow through the headless player, on the flow-test build of the
# game (placeholder levels with a win pad and a fail pad): it boots to its first level by
# itself, the first touch on the scene starts play while one on the loading
# cover does not, the restart button reloads the level, a win advances and a loss does
# not, the list loops back to position 10, and the level survives a restart.
set -u
korvo="$(realpath "$1")"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work" || exit 1
fail() { echo "FAIL: $*"; exit 1; }

# Window pixels (540 x 960): the placeholder level's pads and the screens' buttons.
WIN_PAD="195 465"; FAIL_PAD="345 465"; SCENE="270 850"
RESTART="485 55"; NEXT="270 670"; RETRY="270 690"

events() { grep -o '"event":"[A-Za-z]*"' "$1" | cut -d'"' -f4; }
loaded_ids() { grep '"event":"LevelLoadedEvent"' "$1" | grep -o '"id":"[^"]*"' | cut -d'"' -f4 | tr '\n' ' '; }
summary() { grep -o "\"$2\": [^,}]*" "$1" | cut -d' ' -f2; }

# Boot; a first touch while the loading covers are still up (UI), one on the
# scene, then the restart button of the play screen and the scene again.
cat > boot.script <<SCRIPT
15 tap $SCENE
60 tap $SCENE
80 tap $RESTART
150 tap $SCENE
170 quit
SCRIPT
"$korvo" --headless --no-render --scene Scenes/FlowTest.scene --data-dir boot --script boot.script --trace boot.jsonl --summary boot.json \
  > boot.log 2>&1 || fail "the boot run exited with $? ($(tail -3 boot.log))"
boot_order=$(events boot.jsonl | grep -E '^(LevelUnloadedEvent|GameSceneLoadedEvent|LevelLoadedEvent|GameReadyEvent)$' \
  | head -4 | tr '\n' ' ')
[ "$boot_order" = "LevelUnloadedEvent GameSceneLoadedEvent LevelLoadedEvent GameReadyEvent " ] \
  || fail "boot sends: $boot_order"
first_loaded=$(grep -m1 '"event":"LevelLoadedEvent"' boot.jsonl | grep -o '"frame":[0-9]*' | cut -d: -f2)
[ "$first_loaded" -le 10 ] || fail "the first level loaded at frame $first_loaded, later than 10"
[ "$(loaded_ids boot.jsonl)" = "1 1 " ] || fail "the restart button must reload level 1: $(loaded_ids boot.jsonl)"
frame_of() { grep "\"event\":\"$1\"" boot.jsonl | grep -o '"frame":[0-9]*' | cut -d: -f2 | tr '\n' ' '; }
[ "$(frame_of FirstInputEvent)" = "60 150 " ] || fail "first inputs at frames: $(frame_of FirstInputEvent)"
after=$(events boot.jsonl | grep -E '^(FirstInputEvent|GamePlayingEvent)$' | tr '\n' ' ')
[ "$after" = "FirstInputEvent GamePlayingEvent FirstInputEvent GamePlayingEvent " ] \
  || fail "each first touch on the scene must send FirstInputEvent, then GamePlayingEvent: $after"
[ "$(summary boot.json state)" = '"GamePlayingState"' ] || fail "play must have started: $(cat boot.json)"

# Win level 1, next, lose level 2, retry: the position moves on the win only.
cat > play.script <<SCRIPT
40 tap $WIN_PAD
230 tap $NEXT
300 tap $FAIL_PAD
420 tap $RETRY
470 pause
471 resume
480 quit
SCRIPT
"$korvo" --headless --no-render --scene Scenes/FlowTest.scene --data-dir keep --script play.script --trace play.jsonl --summary play.json \
  > play.log 2>&1 || fail "the play run exited with $? ($(tail -3 play.log))"
[ "$(loaded_ids play.jsonl)" = "1 2 2 " ] || fail "win then loss must load levels 1 2 2, not $(loaded_ids play.jsonl)"
[ "$(summary play.json highestLevelNumber)" = 2 ] || fail "after a win and a loss: $(cat play.json)"
[ "$(summary play.json gamesWon)" = 1 ] && [ "$(summary play.json gamesFailed)" = 1 ] || fail "counters: $(cat play.json)"

# A new process on the same data starts at level 2.
cat > again.script <<SCRIPT
20 quit
SCRIPT
"$korvo" --headless --no-render --scene Scenes/FlowTest.scene --data-dir keep --script again.script --trace again.jsonl > again.log 2>&1 \
  || fail "the second run exited with $?"
[ "$(loaded_ids again.jsonl)" = "2 " ] || fail "the level must survive a restart: $(loaded_ids again.jsonl)"

# Twelve wins in a row: after the last level (position 11) the game goes on at position 10.
: > loop.script
frame=40
for _ in $(seq 12); do
  echo "$frame tap $WIN_PAD" >> loop.script
  echo "$((frame + 190)) tap $NEXT" >> loop.script
  frame=$((frame + 260))
done
echo "$frame quit" >> loop.script
"$korvo" --headless --no-render --scene Scenes/FlowTest.scene --data-dir loop --script loop.script --trace loop.jsonl --summary loop.json \
  > loop.log 2>&1 || fail "the loop run exited with $?"
[ "$(loaded_ids loop.jsonl)" = "1 2 3 4 5 6 7 8 9 10 11 10 11 " ] || fail "twelve wins load: $(loaded_ids loop.jsonl)"
[ "$(summary loop.json currentLevelNumber)" = 11 ] && [ "$(summary loop.json highestLevelNumber)" = 13 ] \
  || fail "twelve wins: $(cat loop.json)"
problem=$(grep -H -m1 '^\[\(Error\|Assert\)\]' boot.log play.log again.log loop.log) && fail "a run logged a problem: $problem"
echo "game flow: all checks passed"
