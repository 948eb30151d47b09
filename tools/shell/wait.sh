# shellcheck shell=bash
# Polling helpers for the scripts that drive programs from outside (the end-to-end tests, the
# start-up bench). Source it.

# wait_until SECONDS COMMAND...: polls, so a slow machine only makes the caller slower.
wait_until() {
  local deadline=$((SECONDS + $1))
  shift
  until "$@"; do
    ((SECONDS < deadline)) || return 1
    sleep 0.05
  done
}

# wait_for_exit SECONDS PID: waits for the script's child PID to end and sets exit_status
# to its exit code; returns 1 when it is still running after SECONDS.
# shellcheck disable=SC2034 # exit_status is the caller's to read
wait_for_exit() {
  wait_until "$1" eval "! kill -0 $2 2>/dev/null" || return 1
  exit_status=0
  wait "$2" || exit_status=$?
}
