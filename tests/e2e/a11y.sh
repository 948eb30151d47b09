#!/usr/bin/env bash
# The real calculator as a screen reader meets it, in a private X server and a D-Bus session
# and accessibility bus of the test's own, switched on as a screen reader switches it on:
# the tree and a calculation through the bus alone (atspi_driver.py calculate), then the
# result label selected with a mouse drag, its context menu (in German: Qt's own texts and the
# controls' names follow LC_ALL, the calculator's captions and results stay) and its Copy,
# pasted into a field and read back through the bus. Screenshots in ARTIFACT_DIR.
# Usage: a11y.sh X11_PROBE DRIVER PROGRAM ARTIFACT_DIR LOCALE_DIR (the compiled test locales)
set -euo pipefail
here=$(dirname "${BASH_SOURCE[0]}")
# shellcheck source=tools/xserver/xserver.sh
source "$here/../../tools/xserver/xserver.sh"
# shellcheck source=tests/e2e/session.sh
source "$here/session.sh"
# shellcheck source=tools/shell/preconditions.sh
source "$here/../../tools/shell/preconditions.sh" && require_preconditions session-bus
enter_private_session "$0" "$@"
# shellcheck source=tests/e2e/harness.sh
source "$here/harness.sh"

probe=$1 driver=$2 program=$3 artifacts=$4 locales=$5
[[ -x "$program" ]] || fail "$program is not built"
mkdir -p "$artifacts"
xserver_start_in_session
save_screen_on_failure "$artifacts/a11y-failure.png" "$probe" shot
# A German session, from the test locales the build compiles: the program and the driver,
# which looks for the controls by their German names.
[[ -d "$locales/de_DE.UTF-8" ]] || fail "the test locale de_DE.UTF-8 is not compiled in $locales"
unset LANGUAGE
export LOCPATH=$locales LC_ALL=de_DE.UTF-8

start_screen_reader_session || fail "the accessibility bus did not start"
start_program "$program"
"$driver" calculate || fail "the calculation through the bus"

# The label now reads "error". A drag across it selects the text; the right button opens its
# menu; neither gives it the focus (the bus would show it focusable).
read -r x y w h < <("$driver" extents result)
row=$((y + h / 2))
xdotool mousemove --sync $((x + 1)) $row mousedown 1 mousemove --sync $((x + w - 1)) $row \
  mouseup 1
xdotool click 3
"$driver" menu Kopieren "Alles auswählen" || fail "the label's menu"
"$probe" shot "$artifacts/label-menu.png"
"$driver" choose Kopieren || fail "Copy in the label's menu"

read -r x y w h < <("$driver" extents "first number")
xdotool mousemove --sync $((x + w / 2)) $((y + h / 2)) click 1 key ctrl+a ctrl+v
pasted() { [[ $("$driver" text "first number") == error ]]; }
wait_until 10 pasted || fail "the copied result did not paste: $("$driver" text "first number")"
echo "label copied and pasted; screenshot in $artifacts/label-menu.png"
