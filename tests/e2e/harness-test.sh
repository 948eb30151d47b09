#!/usr/bin/env bash
# The end-to-end scripts' one place for their end and their failure report (harness.sh and
# tools/shell/at-exit.sh), tried with a stand-in script that starts a stand-in server and
# program (sleep) and then fails, or is sent a TERM: either way the script reports what it
# should, exits with its status, ends the program before the server that it started first,
# and leaves neither of them nor its scratch folder behind.
# Usage: harness-test.sh
set -euo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
# shellcheck source=tools/shell/wait.sh
source "$here/../../tools/shell/wait.sh"
running() { [[ $(ps -o args= -p "$1" 2>/dev/null) == "sleep 600" ]]; }

# The stand-in end-to-end script: harness-test.sh as-e2e-script OUT fail|term. It writes the
# ids of what it started and its scratch folder into OUT.
if [[ ${1:-} == as-e2e-script ]]; then
  out=$2
  # shellcheck source=tests/e2e/harness.sh
  source "$here/harness.sh"
  echo "$work" >"$out/work"
  sleep 600 &
  echo $! >"$out/server"
  at_exit stop_process "$(<"$out/server")"
  # Runs between the program's end and the server's.
  # shellcheck disable=SC2317 # run at exit
  record_program() { running "$(<"$out/program")" && echo running >"$out/at-server-stop"; }
  at_exit record_program
  start_program sh -c 'echo "the program started" >&2; exec sleep 600'
  echo "$app_pid" >"$out/program"
  save_screen_on_failure "$out/screen.png" touch
  wait_until 30 test -s "$work/app.log"
  touch "$out/ready"
  case $3 in
  fail) fail "a planted failure" ;;
  term) wait ;;
  esac
  exit 0
fi

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
failures=0
problem() {
  echo "FAIL: $*" >&2
  failures=$((failures + 1))
}
# left_nothing OUT: what the stand-in script in OUT started and made is gone (and what is
# not is ended).
left_nothing() {
  local pid
  for pid in program server; do
    if running "$(<"$1/$pid")"; then
      problem "$1: the $pid is still running"
      kill "$(<"$1/$pid")"
    fi
  done
  [[ ! -e $1/at-server-stop ]] || problem "$1: the program still ran when the server was stopped"
  [[ ! -e $(<"$1/work") ]] || problem "$1: the scratch folder is still there"
}

mkdir "$scratch/fail" "$scratch/term"

status=0
"$0" as-e2e-script "$scratch/fail" fail 2>"$scratch/fail/stderr" || status=$?
[[ $status -eq 1 ]] || problem "a failure exits with $status, not 1"
for line in "FAIL: a planted failure" "the program wrote:" "the program started" \
  "screen saved in $scratch/fail/screen.png"; do
  grep -qxF -- "$line" "$scratch/fail/stderr" || problem "a failure does not report \"$line\""
done
[[ -e $scratch/fail/screen.png ]] || problem "a failure saved no screen"
left_nothing "$scratch/fail"

"$0" as-e2e-script "$scratch/term" term &
script=$!
ready() { [[ -e $scratch/term/ready ]]; }
wait_until 30 ready || problem "the stand-in script did not start"
kill -TERM "$script"
status=0
wait "$script" || status=$?
[[ $status -eq 143 ]] || problem "a TERM exits with $status, not 143"
left_nothing "$scratch/term"

if ((failures > 0)); then
  echo "the failing stand-in script wrote:" >&2
  cat "$scratch/fail/stderr" >&2
  exit 1
fi
echo "a failure and a TERM each ended the program, then the server, and left nothing"
