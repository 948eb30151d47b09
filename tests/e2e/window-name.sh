#!/usr/bin/env bash
# The window's title as the X server holds it, with and without a UTF-8 locale (no LANG at
# all, LC_ALL=C, LC_ALL=C.UTF-8): _NET_WM_NAME is the caption in UTF-8 (the probe finds the
# window by it), and the legacy WM_NAME, which older window managers and tools read, is the
# caption in compound text every time, never its UTF-8 bytes labelled as Latin-1 STRING.
# Usage: window-name.sh X11_PROBE PROGRAM
set -euo pipefail
here=$(dirname "${BASH_SOURCE[0]}")
# shellcheck source=tools/xserver/xserver.sh
source "$here/../../tools/xserver/xserver.sh"
# shellcheck source=tests/e2e/harness.sh
source "$here/harness.sh"

probe=$1 program=$2
[[ -x "$program" ]] || fail "$program is not built"
xserver_start

# "Калькулятор" in compound text: ESC - L designates ISO 8859-5 to the right half, then the
# letters in ISO 8859-5.
expected='WM_NAME(COMPOUND_TEXT) = 0x1b, 0x2d, 0x4c, 0xba, 0xd0, 0xdb, 0xec, 0xda, 0xe3, 0xdb, 0xef, 0xe2, 0xde, 0xe0'
mapfile -t no_locale < <(compgen -e | grep -E '^(LANG|LANGUAGE|LC_[A-Z_]+)$' | sed 's/^/--unset=/')
for locale in '' C C.UTF-8; do
  start_program env "${no_locale[@]}" ${locale:+LC_ALL=$locale} "$program"
  window=$("$probe" find "Калькулятор" 30000) || fail "no window titled Калькулятор (LC_ALL=${locale:-unset})"
  name=$(xprop -id "$window" -f WM_NAME 8x WM_NAME)
  [[ $name == "$expected" ]] || fail "with LC_ALL=${locale:-unset, no LANG}: $name, expected $expected"
  echo "LC_ALL=${locale:-unset, no LANG}: $name"
  "$probe" close "$window"
  program_ends "the close request (LC_ALL=${locale:-unset, no LANG})"
done
