#!/usr/bin/env bash
# Every shipped level can be won: the bot plays each level position from a
# fresh start and must win it before its clock runs out. The table it prints
# shows the difficulty curve: the bot taps about five times a second, so its
# time left stays large; "pace" is the clock's seconds per pick the level
# needs, which is what a player feels tighten. "left" is the game's own clock
# when the level ended (the run summary), "used" the rest of the duration.
set -u
korvo="$(realpath "$1")"
levels="$(cd "$(dirname "$0")/../../content/levels" && pwd)"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work" || exit 1

play() {  # POSITION: one headless run, one level
  "$korvo" --headless --no-render --start-level "$1" --autoplay win --levels 1 --frames 20000 \
    --data-dir "data$1" --summary "summary$1.json" --trace "trace$1.jsonl" > "run$1.log" 2>&1
  echo $? > "status$1"
}
export -f play
export korvo
count=$(ls "$levels"/level-*.json | wc -l)
[ "$count" -ge 30 ] || { echo "FAIL: expected thirty level files in $levels, found $count"; exit 1; }
seq 0 $((count - 1)) | xargs -P "$(nproc)" -I{} bash -c 'play {}'

clock_left() {  # SUMMARY: seconds on the level's clock when the bot saw the level end
  tr -d ' \n' < "$1" | grep -o '"timeLeft":\[[0-9.]*' | cut -d[ -f2
}
failures=0
row() { printf '%-8s %-4s %6s %8s %6s %6s %6s %6s\n' "$@"; }
row position id kinds duration picks pace used left
for ((p = 0; p < count; ++p)); do
  file=$(printf '%s/level-%02d.json' "$levels" "$p")
  id=$(grep -o '"id": *"[^"]*"' "$file" | sed 's/.*"\([^"]*\)"$/\1/')
  duration=$(grep -o '"duration": *[0-9.]*' "$file" | grep -o '[0-9.]*$')
  kinds=$(grep -c '"kind"' "$file")
  if [ "$(cat "status$p")" != 0 ] || ! grep -q '"gamesWon": 1' "summary$p.json"; then
    echo "FAIL: level position $p (id $id) was not won: exit $(cat "status$p"); $(tr -d '\n' < "summary$p.json" 2>/dev/null)"
    tail -5 "run$p.log"
    failures=$((failures + 1))
    continue
  fi
  left=$(clock_left "summary$p.json")
  if [ -z "$left" ]; then
    echo "FAIL: level position $p (id $id): the summary holds no clock reading: $(tr -d '\n' < "summary$p.json")"
    failures=$((failures + 1))
    continue
  fi
  picks=$(grep -c '"event":"MatchObjectSelectEvent"' "trace$p.jsonl")
  read -r pace used < <(awk -v d="$duration" -v n="$picks" -v l="$left" 'BEGIN { printf "%.1f %.1f\n", d / n, d - l }')
  row "$p" "$id" "$kinds" "$duration" "$picks" "$pace" "$used" "$left"
  if awk -v l="$left" 'BEGIN { exit !(l <= 0) }'; then
    echo "FAIL: level position $p (id $id) was won only after its clock ran out"
    failures=$((failures + 1))
  fi
done
[ "$failures" -eq 0 ] || { echo "FAIL: $failures level(s) not won in time"; exit 1; }
echo "all $count levels won in time"
