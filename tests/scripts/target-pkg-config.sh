#!/usr/bin/env bash
# scripts/target-pkg-config for a target root whose path holds a space, both quotes, a
# backslash and letters beyond ASCII: CMake, which splits pkg-config's output into words as
# FindPkgConfig does, gets each folder of the root's pkg-config file whole and in the root,
# the other flags as they are, and pkg-config's exit code for a package the root lacks.
# Usage: target-pkg-config.sh SOURCE_DIR
set -euo pipefail
source_dir=$1
# shellcheck source=tests/e2e/harness.sh
source "$(dirname "${BASH_SOURCE[0]}")/../e2e/harness.sh"

root="$work/a user's \"root\" \\ корень"
mkdir -p "$root/usr/lib/pkgconfig"
cat >"$root/usr/lib/pkgconfig/sample.pc" <<'PC'
prefix=/usr
includedir=${prefix}/include
libdir=${prefix}/lib/sample
Name: sample
Description: a test's library
Version: 1.0
Cflags: -I${includedir}/sample -DSAMPLE
Libs: -L${libdir} -lsample
PC
pkg_config() {
  TARGET_PKG_CONFIG_ROOT=$root PKG_CONFIG_LIBDIR=$root/usr/lib/pkgconfig \
    "$source_dir/scripts/target-pkg-config" "$@"
}

cat >"$work/split.cmake" <<'CMAKE'
separate_arguments(words UNIX_COMMAND "${WORDS}")
foreach(word IN LISTS words)
  message("${word}")
endforeach()
CMAKE
words=$(cmake -DWORDS="$(pkg_config --cflags --libs sample)" -P "$work/split.cmake" 2>&1)
expected=$(printf '%s\n' "-I$root/usr/include/sample" -DSAMPLE "-L$root/usr/lib/sample" -lsample)
if [[ $words != "$expected" ]]; then
  printf 'FAIL: CMake read these words:\n%s\ninstead of:\n%s\n' "$words" "$expected"
  exit 1
fi
echo "the folders are in the root, each a word of its own"

status=0
pkg_config --exists nosuch || status=$?
[[ $status -eq 1 ]] || { echo "FAIL: a missing package gave exit code $status, not 1"; exit 1; }
echo "a missing package: exit code 1"
