#!/bin/sh
# Runs the level auto-play headless on the packaged data and reads its log: exit status 0, one "won"
# line for each level that pack 1 ships, in order, and no error, warning or sanitizer line.
# Usage: autoplay_check.sh GAME DATA_DIR
game="$1"
data="$2"
log=$("$game" --headless --autoplay --data "$data" 2>&1)
status=$?
printf '%s\n' "$log"
fail() {
  echo "auto-play check: $1"
  exit 1
}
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
won=$(printf '%s\n' "$log" | grep -E '^auto-play: level [0-9]+ won in ' | sed -E 's/^auto-play: level ([0-9]+) won.*/\1/' | tr '\n' ' ')
[ "$won" = "0 1 2 3 " ] || fail "the levels won, in order, were: ${won:-none}"
printf '%s\n' "$log" | grep -q "^auto-play: won 4 of 4 levels (0, 1, 2, 3) in " || fail "no closing line"
echo "auto-play check: levels 0 to 3 won"
