#!/usr/bin/env bash
# The real calculator program in a private X server, ended by the system's close requests:
# SIGTERM, SIGINT and SIGHUP each close it as its close box does, with exit code 0, both
# while it waits for input and while an error box is up.
# Usage: signals.sh X11_PROBE PROGRAM
set -euo pipefail
probe=$1 program=$2
[[ -x "$program" ]] || { echo "FAIL: $program is not built" >&2; exit 1; }

# shellcheck source=tools/xserver/xserver.sh
source "$(dirname "${BASH_SOURCE[0]}")/../../tools/xserver/xserver.sh"
work=$(mktemp -d)
app_pid=''
cleanup() {
  set +e
  [[ -n "$app_pid" ]] && kill -KILL "$app_pid" 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT
fail() {
  echo "FAIL: $*" >&2
  [[ -s "$work/app.log" ]] && cat "$work/app.log" >&2
  exit 1
}
xserver_start

for signal in TERM INT HUP; do
  for state in idle box; do
    # A background job of a script starts with SIGINT ignored, and the program keeps a
    # signal that it was started with ignored; a terminal's Ctrl+C reaches it with the default.
    env --default-signal="$signal" "$program" >"$work/app.log" 2>&1 &
    app_pid=$!
    window=$("$probe" find "Калькулятор" 30000) || fail "no window mapped ($signal, $state)"
    if [[ $state == box ]]; then
      xdotool mousemove --sync --window "$window" 100 26 click 1
      xdotool type a
      xdotool mousemove --sync --window "$window" 72 104 click 1
      "$probe" find calculator 15000 >/dev/null || fail "no error box after a letter ($signal)"
    fi
    kill -s "$signal" "$app_pid"
    wait_for_exit 10 "$app_pid" || fail "SIG$signal did not end the program ($state)"
    app_pid=''
    [[ $exit_status -eq 0 ]] || fail "exit code $exit_status after SIG$signal ($state)"
    echo "SIG$signal, $state: closed with exit code 0"
  done
done
