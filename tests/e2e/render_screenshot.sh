#!/usr/bin/env bash
# The player writes the last frame as PNG at exit, a drawn one (not black,
# not one flat colour), and a screenshot it cannot write is an error (exit 1),
# not a silent success.
set -u
korvo="$1"
probe="$2"
dir="$(mktemp -d)"
trap 'rm -rf "$dir"' EXIT

"$korvo" --headless --frames 5 --fixed-dt 0.02 --data-dir "$dir/data" --screenshot "$dir/shot.png" 2> "$dir/log"
status=$?
if [ "$status" -ne 0 ]; then echo "expected exit 0, got $status"; cat "$dir/log"; exit 1; fi
if [ "$(head -c 8 "$dir/shot.png" | od -An -tx1 | tr -d ' \n')" != "89504e470d0a1a0a" ]; then
  echo "shot.png is not a PNG"; exit 1
fi
# 540x960 is the default portrait size: the IHDR chunk holds width and height.
if [ "$(od -An -tx1 -j16 -N8 "$dir/shot.png" | tr -d ' \n')" != "0000021c000003c0" ]; then
  echo "shot.png is not 540x960"; exit 1
fi
# The loading cover is up by frame 5: mostly lit, in hundreds of colours.
read -r _ _ colours lit < <("$probe" "$dir/shot.png") || { echo "shot.png cannot be decoded"; exit 1; }
if [ "${colours:-0}" -lt 16 ] || ! awk -v l="${lit:-0}" 'BEGIN { exit !(l >= 0.5) }'; then
  echo "shot.png holds no picture: $colours colour(s), $lit of its pixels lit"; exit 1
fi

"$korvo" --headless --frames 2 --data-dir "$dir/data" --screenshot "$dir/missing/dir/shot.png" 2> "$dir/log"
status=$?
if [ "$status" -ne 1 ]; then echo "expected exit 1 for an unwritable screenshot, got $status"; exit 1; fi
grep -q "could not be written" "$dir/log" || { echo "no error message"; cat "$dir/log"; exit 1; }
# A driver that offers less than OpenGL 3.3 ends the program with the cause.
MESA_GL_VERSION_OVERRIDE=3.0 "$korvo" --headless --frames 2 --data-dir "$dir/data" 2> "$dir/log"
status=$?
if [ "$status" -ne 1 ]; then echo "expected exit 1 without GL 3.3, got $status"; exit 1; fi
grep -q "OpenGL 3.3" "$dir/log" || { echo "no GL 3.3 message"; cat "$dir/log"; exit 1; }
echo ok
