#!/usr/bin/env bash
# The real calculator program in a private X server, ended by the system's close requests:
# SIGTERM, SIGINT and SIGHUP each close it as its close box does, with exit code 0, both
# while it waits for input and while an error box is up; and each ends it, with exit code 0,
# while its start-up is blocked on a session bus that takes the connection and never
# answers, as a hung D-Bus daemon does.
# Usage: signals.sh X11_PROBE PROGRAM
set -euo pipefail
here=$(dirname "${BASH_SOURCE[0]}")
# shellcheck source=tools/xserver/xserver.sh
source "$here/../../tools/xserver/xserver.sh"
# shellcheck source=tests/e2e/harness.sh
source "$here/harness.sh"

probe=$1 program=$2
[[ -x "$program" ]] || fail "$program is not built"
xserver_start

for signal in TERM INT HUP; do
  for state in idle box; do
    # A background job of a script starts with SIGINT ignored, and the program keeps a
    # signal that it was started with ignored; a terminal's Ctrl+C reaches it with the default.
    start_program env --default-signal="$signal" "$program"
    window=$("$probe" find "Калькулятор" 30000) || fail "no window mapped ($signal, $state)"
    if [[ $state == box ]]; then
      xdotool mousemove --sync --window "$window" 100 26 click 1
      xdotool type a
      xdotool mousemove --sync --window "$window" 72 104 click 1
      "$probe" find calculator 15000 >/dev/null || fail "no error box after a letter ($signal)"
    fi
    kill -s "$signal" "$app_pid"
    program_ends "SIG$signal ($state)"
    echo "SIG$signal, $state: closed with exit code 0"
  done
done

# The silent bus: an abstract socket (nothing in the file system) that accepts every connection
# and never answers; it says when the program has connected.
bus=calculator-silent-bus-$$
python3 -c '
import socket, sys
server = socket.socket(socket.AF_UNIX)
server.bind("\0" + sys.argv[1])
server.listen()
print("listening", flush=True)
clients = []
while True:
    clients.append(server.accept()[0])
    print("connected", flush=True)
' "$bus" >"$work/bus.log" 2>&1 &
at_exit stop_process $!
wait_until 10 grep -q listening "$work/bus.log" || fail "the silent bus did not start"
for signal in TERM INT HUP; do
  : >"$work/bus.log"
  start_program env --default-signal="$signal" DBUS_SESSION_BUS_ADDRESS="unix:abstract=$bus" \
    "$program"
  wait_until 30 grep -q connected "$work/bus.log" || fail "the program never reached the bus"
  xdotool search --name "Калькулятор" >/dev/null && fail "the window mapped: start-up went on"
  kill -s "$signal" "$app_pid"
  program_ends "SIG$signal (start-up blocked on the bus)"
  echo "SIG$signal, start-up blocked on a silent session bus: ended with exit code 0"
done
