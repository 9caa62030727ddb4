#!/usr/bin/env bash
# The settings card during play stays open and whole when its body is
# tapped: the title is no control, so the tap stays on the card. The run
# starts play, opens the pop-up with the top bar's button, taps the card's
# title and takes a picture; the card must still be drawn and the pop-up
# must still be open.
set -u
korvo="$(realpath "$1")"
png_pixel="$(realpath "$3")"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work" || exit 1
fail() { echo "FAIL: $*"; exit 1; }

# Window pixels (540 x 960): the scene, the settings button of the top bar,
# the card's title, a spot of the card's body near its corner, and the dimmer
# beside the card.
SCENE="270 560"; SETTINGS="55 55"; TITLE="270 300"; CARD_BODY="460 695"; DIMMER="20 900"
cat > run.script <<SCRIPT
90 tap $SCENE
130 tap $SCENE
200 tap $SETTINGS
260 tap $TITLE
330 screenshot card.png
340 quit
SCRIPT
# Level position 5: no tutorial card covers the scene there.
"$korvo" --headless --fixed-dt 0.016 --data-dir data --start-level 5 --script run.script --trace trace.jsonl --log run.log \
  > out.log 2>&1 || fail "the run exited with $? ($(tail -3 out.log))"
frame_of() { grep "\"event\":\"$1\"" trace.jsonl | grep -o '"frame":[0-9]*' | cut -d: -f2 | tr '\n' ' '; }
[ -n "$(frame_of GamePlayingEvent)" ] || fail "play never started"
opened=$(frame_of SettingsPopupEnabledEvent)
[ -n "$opened" ] || fail "the settings button did not open the pop-up"
[ -z "$(frame_of SettingsPopupDisabledEvent)" ] || fail "a tap on the title closed the pop-up at frame $(frame_of SettingsPopupDisabledEvent)"
[ -s card.png ] || fail "no screenshot"

bright() { read -r r g b _ <<< "$("$png_pixel" card.png $1)"; [ "$r" -gt 200 ] && [ "$g" -gt 200 ] && [ "$b" -gt 200 ]; }
dark() { read -r r g b _ <<< "$("$png_pixel" card.png $1)"; [ "$r" -lt 130 ] && [ "$g" -lt 130 ] && [ "$b" -lt 130 ]; }
bright "$CARD_BODY" || fail "the card is gone after the tap: pixel $CARD_BODY is $("$png_pixel" card.png $CARD_BODY)"
dark "$DIMMER" || fail "the dimmer is gone beside the card: pixel $DIMMER is $("$png_pixel" card.png $DIMMER)"
if [ -n "${KORVO_E2E_KEEP:-}" ]; then mkdir -p "$KORVO_E2E_KEEP" && cp card.png trace.jsonl "$KORVO_E2E_KEEP"/; fi
echo "settings card: opened at frame $opened, still open and drawn after the title tap"
