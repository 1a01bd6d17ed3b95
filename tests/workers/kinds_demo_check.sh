#!/bin/sh
# Runs the worker kinds' demo scene headless and reads its log: no error or warning line, and each
# step of both rounds in its order (the cloud out of its geyser, at work, home again; the dinosaur
# at work, gone hungry, fed), then the director's word that it has shown them.
# Usage: kinds_demo_check.sh GAME DATA_DIR
game="$1"
data="$2"
log=$("$game" --headless --data "$data" --scene kinds --frames 3600 2>&1)
printf '%s\n' "$log"
fail() {
  echo "kinds demo: $1"
  exit 1
}
printf '%s\n' "$log" | grep -q "headless run: " || fail "the run did not come to its end"
if printf '%s\n' "$log" | grep -E '\[error\]|\[warning\]|^game: ' >/dev/null; then
  fail "the log has errors or warnings"
fi
if printf '%s\n' "$log" | grep -E 'Sanitizer|runtime error:' >/dev/null; then
  fail "a sanitizer reported a fault"
fi
# The three lines, each found after the one before it.
in_order() {
  printf '%s\n' "$log" | awk -v a="$1" -v b="$2" -v c="$3" '
    n == 0 && index($0, a) { n = 1; next }
    n == 1 && index($0, b) { n = 2; next }
    n == 2 && index($0, c) { n = 3 }
    END { exit n == 3 ? 0 : 1 }'
}
in_order "KindsDemo: Cloud0 flies from its geyser to Fire" "KindsDemo: Cloud0 works Fire" \
  "KindsDemo: Cloud0 is back in its geyser" || fail "the cloud's round is not in the log"
in_order "KindsDemo: Worker0 works Rocks" "KindsDemo: Worker0 has vanished hungry" \
  "KindsDemo: Worker0 is fed and back" || fail "the dinosaur's round is not in the log"
printf '%s\n' "$log" | grep -q "KindsDemo: a cloud worked and came home, a dinosaur worked and was fed" ||
  fail "the director did not see both rounds"
echo "kinds demo: both rounds shown"
