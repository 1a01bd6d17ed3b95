#!/bin/sh
# Runs the auto-play headless with --online against a local content server on a free port (the
# content build's server folder, served by Python's HTTP server) and reads its log: exit status 0,
# levels 0 to 29 won in order, pack 2 fetched at level 15's stand before level 15 is played and asked
# for once, the run ending at a stand of a chapter no pack holds yet, and no error or sanitizer line.
# Usage: autoplay_pack2_check.sh GAME DATA_DIR SERVER_DIR
game="$1"
data="$2"
server="$3"
work=$(mktemp -d)
pid=""
cleanup() {
  [ -n "$pid" ] && kill "$pid" 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT
fail() {
  echo "auto-play pack 2 check: $1"
  exit 1
}
port=$(python3 -c 'import socket; s = socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])')
# The packaged data with its boot scene's content server on that port.
cp -r "$data" "$work/data" || fail "cannot copy the packaged data"
sed -i "s#http://127.0.0.1:8642/#http://127.0.0.1:$port/#g" "$work/data/scenes/empty.json"
python3 -m http.server "$port" --bind 127.0.0.1 --directory "$server" > "$work/http.log" 2>&1 &
pid=$!
python3 -c "
import socket, sys, time
for _ in range(100):
    try:
        socket.create_connection(('127.0.0.1', $port), 0.1).close()
        sys.exit(0)
    except OSError:
        time.sleep(0.05)
sys.exit(1)" || fail "the local server did not come up"
log=$("$game" --headless --autoplay --online --data "$work/data" 2>&1)
status=$?
printf '%s\n' "$log" | grep -E '^(auto-play|tap:|state:)'
[ "$status" -eq 0 ] || fail "the run exited with $status"
if printf '%s\n' "$log" | grep -E '\[error\]|Sanitizer|runtime error:' >/dev/null; then
  fail "the log has errors or a sanitizer report"
fi
won=$(printf '%s\n' "$log" | grep -E '^auto-play: level [0-9]+ won in ' | sed -E 's/^auto-play: level ([0-9]+) won.*/\1/' | tr '\n' ' ')
expected=$(seq 0 29 | tr '\n' ' ')
[ "$won" = "$expected" ] || fail "the levels won, in order, were: ${won:-none}"
line_of() {
  printf '%s\n' "$log" | grep -n -m1 "$1" | cut -d: -f1
}
fetching=$(line_of '^auto-play: level 15: pack 2 is on its way from the content server')
arrived=$(line_of '^auto-play: level 15: pack 2 arrived')
played=$(line_of '^auto-play: level 15 won in ')
[ -n "$fetching" ] && [ -n "$arrived" ] && [ -n "$played" ] || fail "pack 2 was not fetched at level 15's stand"
[ "$fetching" -lt "$arrived" ] && [ "$arrived" -lt "$played" ] || fail "level 15 was played before pack 2 arrived"
printf '%s\n' "$log" | grep -q '^auto-play: level 30 is in no pack yet (coming soon); the run ends at its stand' ||
  fail "the run did not end at level 30's stand"
requests=$(grep -c 'GET /[^ ]*/levelpack2 ' "$work/http.log")
[ "$requests" -eq 1 ] || fail "pack 2 was asked for $requests times"
echo "auto-play pack 2 check: levels 0 to 29 won, pack 2 fetched at level 15's stand"
