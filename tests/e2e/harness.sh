# shellcheck shell=bash
# Sourced by every end-to-end script once it runs where it tests (inside its private
# session, where it has one): one place for the program under test, which is ended when the
# script exits, and for the report of a failure. The script's scratch folder is work: the
# session's, or else one of its own that goes when the script exits.
#
#   [[ -x $program ]] || fail "$program is not built"
#   start_program env VAR=VALUE "$program"     # app_pid; its output goes to $work/app.log
#   save_screen_on_failure FILE COMMAND...     # once the script's display is up
#   on_failure FUNCTION                        # what else a failure reports
#   program_ends "the close request"           # after the script has asked it to close
#
# fail MESSAGE reports "FAIL: MESSAGE", what the program wrote, what the on_failure
# functions add and the screen, and ends the script with exit status 1.

# shellcheck source=tools/shell/at-exit.sh
source "$(dirname "${BASH_SOURCE[0]}")/../../tools/shell/at-exit.sh"

if [[ -z ${work:-} ]]; then
  work=$(mktemp -d)
  at_exit rm -rf "$work"
fi
app_pid='' harness_program_started='' harness_screen_shot=() harness_failure_reports=()

# start_program COMMAND...: starts the program in the background (env in front sets its
# environment, and it keeps env's process id). At the script's exit a program still running
# is killed; programs started later than the first one go before it.
start_program() {
  if [[ -z $harness_program_started ]]; then
    stop_at_exit app_pid KILL
    harness_program_started=1
  fi
  "$@" >"$work/app.log" 2>&1 &
  app_pid=$!
}

# program_ends CAUSE: the program ends within 10 s of CAUSE with exit code 0.
program_ends() {
  wait_for_exit 10 "$app_pid" || fail "$1 did not end the program"
  app_pid=''
  [[ $exit_status -eq 0 ]] || fail "exit code $exit_status after $1"
}

# save_screen_on_failure FILE COMMAND...: from now on a failure saves the screen with
# COMMAND FILE.
save_screen_on_failure() {
  harness_screen_shot=("$@")
}

on_failure() {
  harness_failure_reports+=("$1")
}

fail() {
  echo "FAIL: $*" >&2
  if [[ -s $work/app.log ]]; then
    echo "the program wrote:" >&2
    cat "$work/app.log" >&2
  fi
  local report
  for report in "${harness_failure_reports[@]}"; do
    "$report" || true
  done
  local shot=("${harness_screen_shot[@]:1}") file=${harness_screen_shot[0]:-}
  if [[ -n $file ]] && "${shot[@]}" "$file" 2>/dev/null; then
    echo "screen saved in $file" >&2
  fi
  exit 1
}
