#!/usr/bin/env bash
# Every shipped level can be won, and the levels get harder for a person.
# scripts/level-table plays each level position from a fresh start with both
# bots, headless and without drawing: the winning bot ("win", about five taps
# a second) must win every level before its clock runs out; the human-paced
# bot ("human", seed 1: a look of about a second before each tap, only what it
# sees; on level 0, 1, every fifth and the last five) must keep at least half
# the clock on level 1, and on the last five
# levels keep 15 % of it or less on average, or lose one of them. The table
# shows both bots' clock left (the game's own clock, from the run summary).
set -u
korvo="$(realpath "$1")"
here="$(cd "$(dirname "$0")" && pwd)"
levels="$here/../../content/levels"
count=$(ls "$levels"/level-*.json | wc -l)
[ "$count" -ge 30 ] || { echo "FAIL: expected thirty level files in $levels, found $count"; exit 1; }
table=$(mktemp)
why=$(mktemp)
trap 'rm -f "$table" "$why"' EXIT
started=$SECONDS
# The human bot plays a level's whole clock with its pile awake after every
# pick: it plays the checked levels and every fifth one between.
human_at="0 1 $(seq -s ' ' 5 5 $((count - 6))) $(seq -s ' ' $((count - 5)) $((count - 1)))"
"$here/../../scripts/level-table" --seeds 1 --human-at "$human_at" "$korvo" 2> "$why" | tee "$table"
status=${PIPESTATUS[0]}
cat "$why" >&2
echo "both bots over $count levels in $((SECONDS - started)) s"
failures=0
[ "$status" -eq 0 ] || { echo "FAIL: the table could not be made or the win bot lost a level (exit $status)"; failures=1; }
rows=$(grep -c '^[0-9]' "$table")
[ "$rows" -eq "$count" ] || { echo "FAIL: the table has $rows rows for $count levels"; failures=$((failures + 1)); }
# Columns: P id kinds objects clock win-left win-% human-left human-% result...
while read -r position id _ _ _ left _; do
  if [ "$left" = "-" ] || awk -v l="$left" 'BEGIN { exit !(l <= 0) }'; then
    echo "FAIL: level position $position (id $id) was not won in time by the win bot:" \
      "$(grep "^# position $position:" "$why" | cut -d: -f2-)"
    failures=$((failures + 1))
  fi
done < <(grep '^[0-9]' "$table")
first=$(awk '$1 == 1 { sub("%", "", $9); print ($9 == "-" ? 0 : $9) }' "$table")
if awk -v f="$first" 'BEGIN { exit !(f < 50) }'; then
  echo "FAIL: the human bot kept ${first}% of the clock on level 1, expected at least 50%"
  failures=$((failures + 1))
fi
read -r mean losses < <(awk -v n="$count" '$1 ~ /^[0-9]+$/ && $1 >= n - 5 {
    p = $9; sub("%", "", p); if (p == "-") { p = 0; ++lost } s += p }
  END { printf "%.1f %d\n", s / 5, lost }' "$table")
if [ "$losses" -eq 0 ] && awk -v m="$mean" 'BEGIN { exit !(m > 15) }'; then
  echo "FAIL: the human bot kept ${mean}% of the clock on the last five levels on average and lost none, expected 15% or less"
  failures=$((failures + 1))
fi
[ "$failures" -eq 0 ] || { echo "FAIL: $failures check(s) failed"; exit 1; }
echo "all $count levels won in time by the win bot; human bot: ${first}% left on level 1, ${mean}% on the last five on average, $losses of them lost"
