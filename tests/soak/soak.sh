#!/usr/bin/env bash
# Soak: the winning bot plays many levels in one process, first with drawing
# off, then with drawing on. Each run must exit 0 with every level ended, print
# no sanitizer report (LeakSanitizer checks at exit in the sanitized build),
# and keep its resident memory flat once every level template has been built.
#
#   soak.sh KORVO NO_RENDER_LEVELS RENDERED_LEVELS [WARMUP_LEVELS]
#
# Memory: the bot records VmRSS at each level end into the summary; growth is
# the last sample against the sample at the end of the warm-up. The game
# starts at position 1 and loops from the last of its thirty levels back to
# position 10, so after 29 levels every template exists; the default warm-up
# is 30. A run no longer than its warm-up is checked for everything else.
set -u
korvo="$(realpath "$1")"
noRenderLevels=$2
renderedLevels=$3
warmup=${4:-30}
maxGrowthPercent=5
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work" || exit 1
fail() { echo "FAIL: $*"; exit 1; }

# ASan keeps freed blocks in a quarantine (256 MiB by default) before reusing
# them, so the resident figure climbs for hundreds of levels whatever the game
# does. A small quarantine fills during the warm-up and still catches a use
# after a recent free; growth after that is ours. LeakSanitizer is on by
# default on x86-64 Linux; it is named so that no environment turns it off.
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}quarantine_size_mb=16:detect_leaks=1"

# run NAME LEVELS [PLAYER OPTIONS...]
run() {
  local name=$1 levels=$2
  shift 2
  [ "$levels" -gt 0 ] || return 0
  local start=$SECONDS
  "$korvo" --headless "$@" --autoplay win --levels "$levels" --data-dir "$name.data" \
    --summary "$name.json" > "$name.out" 2> "$name.err"
  local status=$?
  [ $status -eq 0 ] || fail "$name: exit status $status; last lines: $(tail -5 "$name.err")"
  if grep -Eq 'ERROR: (Address|Leak)Sanitizer|runtime error:|SUMMARY: [A-Za-z]+Sanitizer' "$name.err"; then
    fail "$name: sanitizer report: $(grep -E -m 5 'Sanitizer|runtime error' "$name.err")"
  fi
  # The summary is nlohmann's indented dump: the samples one per line.
  local ended
  ended=$(sed -n 's/^ *"levelsEnded": \([0-9]*\).*/\1/p' "$name.json")
  [ "$ended" = "$levels" ] || fail "$name: $levels levels to play, ${ended:-no count} ended: $(head -c 600 "$name.json")"
  sed -n '/"residentKb": \[/,/\]/p' "$name.json" | grep -o '[0-9][0-9]*' > "$name.rss"
  local samples
  samples=$(wc -l < "$name.rss")
  local won failed
  won=$(sed -n 's/^ *"gamesWon": \([0-9]*\).*/\1/p' "$name.json")
  failed=$(sed -n 's/^ *"gamesFailed": \([0-9]*\).*/\1/p' "$name.json")
  local line="$name: $levels levels ($won won, $failed failed) in $((SECONDS - start)) s"
  if [ "$samples" -eq 0 ] && [ ! -r /proc/self/status ]; then
    echo "$line; no resident figure on this system"
    return 0
  fi
  [ "$samples" -eq "$levels" ] || fail "$name: $samples resident samples for $levels levels"
  if [ "$levels" -le "$warmup" ]; then
    echo "$line; resident $(tail -1 "$name.rss") KiB at the end (no growth check within the $warmup-level warm-up)"
    return 0
  fi
  # Integer arithmetic in tenths of a percent keeps awk out of locale trouble.
  awk -v warmup="$warmup" -v limit="$maxGrowthPercent" -v line="$line" '
    NR == warmup { base = $1 }
    NR > warmup && $1 > peak { peak = $1 }
    { last = $1 }
    END {
      tenths = int((last - base) * 1000 / base)
      sign = tenths < 0 ? "-" : ""; magnitude = tenths < 0 ? -tenths : tenths
      printf "%s; resident %d KiB after %d levels, %d KiB at the end (peak %d), growth %s%d.%d %%\n",
             line, base, warmup, last, peak, sign, int(magnitude / 10), magnitude % 10
      exit (tenths > limit * 10) ? 1 : 0
    }' "$name.rss" || fail "$name: resident memory grew by more than $maxGrowthPercent % after the warm-up"
}

run no-render "$noRenderLevels" --no-render
run rendered "$renderedLevels"
echo "soak: all checks passed"
