# shellcheck shell=bash
# What a script that starts servers and programs leaves behind: nothing. Each helper that
# starts something names here how to end it, and the script's exit runs those steps, the
# last started first (the program before the servers it talks to, the servers before the
# folders they write in), every step even when one before it fails, and keeps the script's
# exit status. An interrupt or a TERM ends the script through them too. A script killed
# outright cannot run them; the servers then get a TERM from the kernel as their parent
# dies (setpriv --pdeathsig). Source it; it brings the poll helpers of wait.sh along.
#
#   at_exit rm -rf "$work"             # a command, its words as they are now
#   at_exit stop_process "$sway_pid"   # a server, ended and waited for
#   stop_at_exit app_pid KILL          # the process whose id the variable holds at exit

# shellcheck source=tools/shell/wait.sh
source "$(dirname "${BASH_SOURCE[0]}")/wait.sh"

if [[ -z ${at_exit_steps+set} ]]; then
  at_exit_steps=()
  trap run_exit_steps EXIT
  trap 'exit 130' INT
  trap 'exit 143' TERM
fi

# at_exit COMMAND...: COMMAND runs when the script exits, with its words as given now.
at_exit() {
  at_exit_steps+=("$(printf '%q ' "$@")")
}

# stop_at_exit VARIABLE [SIGNAL]: at exit, stop_process on the id VARIABLE holds then (none
# while it is empty), with SIGNAL (TERM by default).
stop_at_exit() {
  at_exit stop_process_in "$1" "${2:-TERM}"
}
stop_process_in() { stop_process "${!1}" "$2"; }

# stop_process PID [SIGNAL]: sends SIGNAL (TERM by default) to PID and returns once it is
# gone: a child of the script is reaped, any other process is waited for up to 10 s, and
# one still there then is named on standard error. An empty PID or a process that has
# ended already is no error.
stop_process() {
  local pid=$1 signal=${2:-TERM}
  [[ -n $pid ]] || return 0
  kill -s "$signal" "$pid" 2>/dev/null || true
  wait "$pid" 2>/dev/null || true
  if ! wait_until 10 eval "! kill -0 $pid 2>/dev/null"; then
    echo "$(ps -o comm= -p "$pid") (process $pid) did not end on SIG$signal" >&2
  fi
}

run_exit_steps() {
  local status=$? i
  for ((i = ${#at_exit_steps[@]} - 1; i >= 0; --i)); do
    eval "${at_exit_steps[i]}" || true
  done
  return "$status"
}
