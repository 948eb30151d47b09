#!/usr/bin/env bash
# The up-front check of the desktop tests (tools/shell/preconditions.sh), with each thing it
# checks taken away in turn in a mount namespace of its own: Xvfb, a writable /tmp,
# dbus-run-session, the machine id, a writable /dev/shm, user namespaces (none may be made in
# the one the check runs in, or one but none inside that), and the package testbed's tools
# and, for a plain user, subordinate ids. Each time the check must end the script with exit
# code 1 and one line that names what is missing; with everything present it says nothing.
# Usage: preconditions.sh SOURCE_DIR
set -euo pipefail
preconditions=$1/tools/shell/preconditions.sh
# shellcheck source=tests/e2e/harness.sh
source "$(dirname "${BASH_SOURCE[0]}")/../e2e/harness.sh"
: >"$work/empty"

# check NEED SETUP [ENTER...]: runs require_preconditions NEED as a test named desktop-test
# would, as the caller, after SETUP (shell commands) has taken something away as the root of
# the namespaces that ENTER makes (by default a mount namespace, and for a plain user a user
# namespace around it, from which it comes back as itself before the check); keeps the exit
# code in status and what the check wrote in out and err.
check() {
  local need=$1 setup=$2 enter=("${@:3}") as_caller=()
  if [[ ${#enter[@]} -eq 0 && $(id -u) -eq 0 ]]; then
    enter=(unshare --mount)
  elif [[ ${#enter[@]} -eq 0 ]]; then
    enter=(unshare --map-root-user --mount)
    as_caller=(unshare "--map-user=$(id -u)" "--map-group=$(id -g)")
  fi
  status=0
  # The check's script is read before SETUP runs, which may hide it (a checkout under /tmp).
  # shellcheck disable=SC2016 # expanded by the inner shell
  "${enter[@]}" bash -c 'source "$1" && export -f require_preconditions && eval "$2" &&
    exec "${@:4}" bash -c "require_preconditions $3" desktop-test' \
    - "$preconditions" "$setup" "$need" "${as_caller[@]}" >"$work/out" 2>"$work/err" || status=$?
}
# expect_refusal TEXT: the check ended with one line that starts with TEXT.
expect_refusal() {
  local errors
  errors=$(<"$work/err")
  if ((status != 1)) || [[ -s $work/out || $errors == *$'\n'* ||
    $errors != "desktop-test: cannot run: $1"* ]]; then
    fail "exit code $status and, instead of one line \"desktop-test: cannot run: $1...\":"$'\n'"$errors$(<"$work/out")"
  fi
  echo "$errors"
}
# without_command NAME: sets PATH to a folder that holds every command of the caller's PATH
# but NAME (the first of each name, as PATH finds it).
without_command() {
  local folder=$work/without-$1 entries entry
  mkdir "$folder"
  IFS=: read -ra entries <<<"$PATH"
  for entry in "${entries[@]}"; do
    [[ -d $entry ]] || continue
    find "$entry" -mindepth 1 -maxdepth 1 ! -type d ! -name "$1" \
      -exec ln -s -t "$folder" {} + 2>/dev/null || true
  done
  printf 'PATH=%q\n' "$folder"
}
hide() { printf 'mount --bind %q %q\n' "$work/empty" "$1"; }
read_only() { printf 'mount --rbind %q %q && mount -o remount,bind,ro %q\n' "$1" "$1" "$1"; }

check "x-server session-bus compositor-shm namespaces" :
if ((status != 0)) || [[ -s $work/out || -s $work/err ]]; then
  fail "exit code $status with everything present: $(cat "$work/out" "$work/err")"
fi

check x-server "$(without_command Xvfb)"
expect_refusal "no X server for the test: install the Debian package xvfb"
check x-server "$(read_only /tmp)"
expect_refusal "/tmp is not writable"
check session-bus "$(without_command dbus-run-session)"
expect_refusal "no D-Bus session bus for the test"
machine_ids=''
for id in /etc/machine-id /var/lib/dbus/machine-id; do
  [[ ! -e $id ]] || machine_ids+=$(hide "$id")$'\n'
done
check session-bus "$machine_ids"
expect_refusal "no D-Bus machine id"
check compositor-shm "$(read_only /dev/shm)"
user=$(id -un)
[[ $(id -u) -ne 0 ]] || user=nobody
expect_refusal "/dev/shm is not writable for $user"
# Run as the root of a user namespace of its own, where no further one may be made, or one
# but none inside that (for the Orca test's X server).
for allowed in 0 1; do
  check namespaces "echo $allowed >/proc/sys/user/max_user_namespaces" unshare --map-root-user
  expect_refusal "the kernel refuses a user namespace"
done
# The package's testbed: its two tools, and for a plain user the subordinate ids it maps
# and the tool that maps them.
for tool in autopkgtest mmdebstrap; do
  check testbed "$(without_command "$tool")"
  expect_refusal "no autopkgtest or mmdebstrap for the package's testbed"
done
if [[ $(id -u) -ne 0 ]]; then
  check testbed "$(hide /etc/subuid)"
  expect_refusal "$user has no subordinate user and group ids"
  check testbed "$(without_command newuidmap)"
  expect_refusal "no newuidmap for the package's testbed"
fi
check "x-server nothing-of-the-kind" :
expect_refusal "unknown precondition 'nothing-of-the-kind'"
