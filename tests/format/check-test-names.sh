#!/usr/bin/env bash
# Every test's line in CTest's list ("  Test #N: NAME", the number as wide as the largest)
# fits 120 columns, so that the list does not wrap in a terminal of that width.
# Usage: check-test-names.sh BUILD_DIR
set -euo pipefail
list=$(ctest --test-dir "${1:?the build tree}" -N)
long=$(awk 'length > 120' <<<"$list")
if [[ -n $long ]]; then
  echo "FAIL: these lines of CTest's list are wider than 120 columns:" >&2
  echo "$long" >&2
  exit 1
fi
echo "$(grep -c '^ *Test *#' <<<"$list") test names fit 120 columns"
