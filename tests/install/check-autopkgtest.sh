#!/usr/bin/env bash
# Runs the package's autopkgtest (debian/tests) on the package built from the committed HEAD
# (with the nocheck profile: the package test runs the build's tests), installed in a
# throwaway testbed and never on this machine: a minimal Debian of this machine's release,
# made by mmdebstrap with the tests' tools installed. Every test must pass.
#
# The testbed's tarball is kept in CACHE_DIR and made again when the tools in
# debian/tests/control change, so only the first run downloads the release (about 200 MB);
# autopkgtest brings the testbed's packages up to date before each run (--apt-upgrade).
# The testbed runs under autopkgtest's chroot runner, in mount and PID namespaces of this
# script's own with the testbed's /dev, /proc and /sys, so nothing outlives the run, and its
# commands start with an environment of their own, as under the unshare runner; another
# user than root runs it, as the unshare runner would, as root of a user namespace that maps
# the user's subordinate ids.
# Usage: check-autopkgtest.sh SOURCE_DIR CACHE_DIR     (exit code 77: skipped, no git checkout)
set -euo pipefail
source_dir=$1 cache=$2
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)

# shellcheck source=tools/shell/preconditions.sh
source "$here/../../tools/shell/preconditions.sh"
require_preconditions testbed
# shellcheck source=tests/install/package-build.sh
source "$here/package-build.sh"
package_head "$source_dir"

# That root is the user, so it reaches the user's own folders, and it makes, runs and
# removes a testbed whose files belong to the testbed's own users.
as_root=()
[[ $(id -u) -eq 0 ]] || as_root=(unshare --map-auto --map-root-user)
namespaces=("${as_root[@]}" unshare --mount --pid --fork --kill-child --mount-proc)

out=$(mktemp -d)
trap '"${as_root[@]}" rm -rf "$out"' EXIT
export TMPDIR=$out/tmp
mkdir "$TMPDIR"
package_build "$out/package" UTC C.UTF-8 0022 nocheck
version=$(dpkg-parsechangelog -l "$out/package/calculator/debian/changelog" -S Version)
arch=$(dpkg --print-architecture)
deb=$out/package/calculator_${version}_${arch}.deb
# The tests' source tree: HEAD as committed, without the build's files.
mkdir "$out/source"
git -C "$source_dir" archive "$head" | tar -x -C "$out/source"

release=$(sed -n "s/^VERSION_CODENAME=//p" /etc/os-release)
tools=$(sed -n 's/^Depends: *//p' "$out/source/debian/tests/control" | tr ',' '\n' |
  sed 's/^ *//; s/ *$//' | grep -v '^@' | sort -u | paste -sd ,)
# The testbed takes this machine's name servers along, so a change of them makes it anew too.
key=$(cat - /etc/resolv.conf <<<"$tools" | sha256sum | cut -c1-12)
tarball=$cache/testbed-$release-$arch-$key.tar
if [[ ! -f $tarball ]]; then
  echo "making the testbed: $release for $arch with $tools"
  mkdir -p "$cache"
  rm -f "$cache"/testbed-*
  "${namespaces[@]}" mmdebstrap --quiet --mode=root --variant=apt --format=tar --include="$tools" \
    "$release" "$tarball.part" >"$out/mmdebstrap.log" 2>&1 ||
    { cat "$out/mmdebstrap.log" >&2; echo "FAIL: mmdebstrap did not make the testbed" >&2; exit 1; }
  mv "$tarball.part" "$tarball"
fi
echo "testbed: $(basename "$tarball"), $(($(stat -c %s "$tarball") / 1048576)) MiB"

# The runner tells autopkgtest where the testbed's scratch folder is on this machine in a
# list that autopkgtest splits at spaces, so the testbed goes by a name that holds nothing of
# the checkout's path (a space there cut it short): the descriptor's name of it, taken inside
# the namespaces, whose own /proc names it. The testbed's devices are this machine's.
run=(autopkgtest --apt-upgrade --output-dir "$out/results" --summary-file "$out/summary"
  "$deb" "$out/source/" --)
status=0
mkdir "$out/testbed"
# shellcheck disable=SC2016 # expanded by the inner shell
"${namespaces[@]}" bash -c '
  set -e
  source "$1"
  testbed=$2
  tar -x -C "$testbed" -f "$3" --exclude=./dev
  shift 3
  mkdir "$testbed/dev"
  mount --make-rprivate /
  mount --rbind /dev "$testbed/dev"
  mount -t proc proc "$testbed/proc"
  mount --rbind /sys "$testbed/sys"
  descriptor_path testbed "$testbed"
  "$@" chroot --gain-root "env -i PATH=/usr/sbin:/usr/bin:/sbin:/bin" "$testbed"' \
  testbed "$here/../../tools/shell/descriptor-path.sh" "$out/testbed" "$tarball" "${run[@]}" \
  >"$out/autopkgtest.log" 2>&1 || status=$?

echo "autopkgtest, exit code $status:"
cat "$out/summary" 2>/dev/null || true
if [[ $status -ne 0 ]] || ! grep -q ' PASS' "$out/summary" || grep -qv ' PASS' "$out/summary"; then
  tail -n 60 "$out/autopkgtest.log" >&2
  echo "FAIL: the package's autopkgtest did not pass in the testbed" >&2
  exit 1
fi
