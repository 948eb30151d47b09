#!/usr/bin/env bash
# scripts/install-packages against a dpkg database and an apt configuration of the test's own
# (APT_CONFIG), with apt-get and sudo standing in for the real ones: which packages it counts
# as missing with a foreign architecture enabled, and that it waits while another program
# holds one of apt's locks, says who holds it, and runs apt-get only once the lock is free.
# Usage: install-packages.sh SOURCE_DIR
set -euo pipefail
source_dir=$1
# shellcheck source=tests/e2e/harness.sh
source "$(dirname "${BASH_SOURCE[0]}")/../e2e/harness.sh"
holder='' installer=''
stop_at_exit holder
stop_at_exit installer

# The script as checked out, with package sets of the test's own beside it.
mkdir -p "$work/scripts/packages" "$work/dpkg" "$work/lists" "$work/archives" "$work/bin"
cp "$source_dir/scripts/install-packages" "$work/scripts/"
native=$(dpkg --print-architecture) foreign=i386
[[ $native != "$foreign" ]] || foreign=amd64
cat >"$work/apt.conf" <<CONF
Dir::State::status "$work/dpkg/status";
Dir::State::lists "$work/lists/";
Dir::Cache::archives "$work/archives/";
CONF
export APT_CONFIG=$work/apt.conf
printf '%s\n' "$native" "$foreign" >"$work/dpkg/arch"
entry() { # entry PACKAGE ARCHITECTURE STATUS [FIELD...]
  printf 'Package: %s\nStatus: %s\nArchitecture: %s\nVersion: 1.0\n' "$1" "$3" "$2"
  printf '%s\n' "${@:4}" "Maintainer: nobody <nobody@localhost>" "Description: a test's package" ""
}
{
  entry both "$native" "install ok installed" "Multi-Arch: same"
  entry both "$foreign" "install ok installed" "Multi-Arch: same"
  entry foreign-only "$foreign" "install ok installed"
  entry independent all "install ok installed"
  entry removed "$native" "deinstall ok config-files"
} >"$work/dpkg/status"
printf '%s\n' "# a comment" both foreign-only independent removed absent >"$work/scripts/packages/mixed.txt"
printf '%s\n' both independent "foreign-only:$foreign" >"$work/scripts/packages/installed.txt"

# apt-get writes each call into the log, after a line for each of apt's locks that another
# process holds at that moment; sudo only runs its command.
log=$work/apt-get.log
cat >"$work/bin/apt-get" <<STUB
#!/bin/sh
for lock in "$work/lists/lock" "$work/dpkg/lock-frontend"; do
  flock -n "\$lock" true || echo "held: \$lock"
done >>"$log"
echo "apt-get \$*" >>"$log"
STUB
printf '#!/bin/sh\nexec "$@"\n' >"$work/bin/sudo"
chmod +x "$work/bin/apt-get" "$work/bin/sudo"
export PATH="$work/bin:$PATH"
install_packages() { "$work/scripts/install-packages" "$@" >"$work/out" 2>&1; }
taken() { ! flock -n "$1" true; }
install_call="apt-get install -y -qq --no-install-recommends foreign-only removed absent -o DPkg::Lock::Timeout="

# Installed means installed for the machine's own architecture (or for all of them), or for
# the one that the list names.
install_packages installed || fail "exit code $? for installed packages: $(<"$work/out")"
[[ ! -e $log ]] || fail "apt-get ran for installed packages: $(<"$log")"
install_packages mixed || fail "exit code $?: $(<"$work/out")"
grep -qF "apt-get update -qq" "$log" || fail "no apt-get update: $(<"$log")"
grep -qF "$install_call" "$log" ||
  fail "not the packages missing for $native (foreign-only removed absent): $(<"$log")"
echo "missing for $native, with $foreign enabled: foreign-only removed absent"

# Another program holding the package lists' lock (apt-get update), and dpkg's (apt-get
# install): the wait is said, and apt-get runs once the holder has let go.
for lock in lists/lock dpkg/lock-frontend; do
  rm -f "$log"
  flock --no-fork "$work/$lock" sleep 600 &
  holder=$!
  wait_until 10 taken "$work/$lock" || fail "the test could not take $lock"
  "$work/scripts/install-packages" mixed >"$work/out" 2>&1 &
  installer=$!
  said() { grep -qF "apt is held by sleep (process $holder); waiting" "$work/out"; }
  wait_until 30 said || fail "no word of the wait for $lock: $(<"$work/out")"
  [[ ! -e $log ]] || fail "apt-get ran while $lock was held: $(<"$log")"
  stop_process "$holder"
  holder=''
  wait_for_exit 60 "$installer" || fail "still waiting after $lock was let go"
  installer=''
  ((exit_status == 0)) || fail "exit code $exit_status after the wait for $lock: $(<"$work/out")"
  ! grep -q '^held: ' "$log" || fail "apt-get ran while a lock was held: $(<"$log")"
  grep -qF "$install_call" "$log" || fail "no install after the wait for $lock: $(<"$log")"
  echo "waited for $lock: $(grep -F 'apt is held' "$work/out")"
done
