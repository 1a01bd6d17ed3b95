#!/bin/sh
# Runs the level auto-play headless on the packaged data and reads its log: exit status 0, one "won"
# line for each level that the packaged data ships, in order, the run ending offline at level 15's
# stand with a line naming pack 2, and no error, warning or sanitizer line.
# Usage: autoplay_check.sh GAME DATA_DIR
game="$1"
data="$2"
fail() {
  echo "auto-play check: $1"
  exit 1
}
# The levels the packaged data ships, as the game lists them for a level it does not hold.
listed=$("$game" --headless --autoplay --level -1 --data "$data" 2>&1)
shipped=$(printf '%s\n' "$listed" | sed -n -E 's/^game: level -1 is in no level pack on this device; the levels here: (.*)$/\1/p')
[ -n "$shipped" ] || fail "the packaged data listed no levels: $listed"
# The packaged pack 1 is the first chapter, levels 0 to 14; the second comes from the server.
[ "$shipped" = "0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14" ] ||
  fail "the packaged data holds levels $shipped, not the first chapter's 0 to 14"
log=$("$game" --headless --autoplay --data "$data" 2>&1)
status=$?
printf '%s\n' "$log"
[ "$status" -eq 0 ] || fail "the run exited with $status"
# The loading window's continue asks again for the state the level is already in, which the game
# logs as a warning on every level start; any other warning counts.
repeat='Try to set state: PreGameplay, but it.s already setted[.]$'
if printf '%s\n' "$log" | grep -E '\[error\]|\[warning\]|^game: ' | grep -Ev "$repeat" >/dev/null; then
  fail "the log has errors or warnings"
fi
if printf '%s\n' "$log" | grep -E 'Sanitizer|runtime error:' >/dev/null; then
  fail "a sanitizer reported a fault"
fi
expected=$(printf '%s' "$shipped" | sed 's/, / /g')
count=$(printf '%s\n' "$expected" | wc -w)
won=$(printf '%s\n' "$log" | grep -E '^auto-play: level [0-9]+ won in ' | sed -E 's/^auto-play: level ([0-9]+) won.*/\1/' | tr '\n' ' ')
[ "$won" = "$expected " ] || fail "the levels won, in order, were: ${won:-none}; shipped: $shipped"
printf '%s\n' "$log" | grep -q "^auto-play: won $count of $count levels ($shipped) in " || fail "no closing line"
printf '%s\n' "$log" | grep -q "^auto-play: level 15 is in pack 2, which is not on this device" ||
  fail "the run did not end at level 15's stand naming pack 2"
echo "auto-play check: levels $shipped won"
