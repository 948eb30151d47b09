#!/usr/bin/env bash
# The real calculator program in a private X server, ended by the system's close requests:
# SIGTERM, SIGINT and SIGHUP each close it as its close box does, with exit code 0, both
# while it waits for input and while an error box is up.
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
