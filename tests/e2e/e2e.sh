#!/usr/bin/env bash
# Drives the real calculator program in a private X server from outside its process, as a
# user would: the window maps with its title, typing and clicks reach the fields and buttons,
# a conversion error shows a message box that Enter dismisses, a sum is shown afterwards, a
# double click makes the whole result the primary selection, a middle click and
# Ctrl+Shift+Insert paste the first line of the primary selection (with Shift the middle
# click leaves the text it selects in place), and the window system's close request ends the
# process with exit code 0. Started as a launcher starts it, with a startup-notification id,
# the program ends the launch feedback once its window has mapped.
# Usage: e2e.sh X11_PROBE PROGRAM DESKTOP_FILE ARTIFACT_DIR
set -euo pipefail
here=$(dirname "${BASH_SOURCE[0]}")
# shellcheck source=tools/xserver/xserver.sh
source "$here/../../tools/xserver/xserver.sh"
# shellcheck source=tests/e2e/harness.sh
source "$here/harness.sh"

probe=$1 program=$2 desktop_file=$3 artifacts=$4
[[ -x "$program" ]] || fail "$program is not built"
mkdir -p "$artifacts"
xserver_start
save_screen_on_failure "$artifacts/failure.png" "$probe" shot

# The launch feedback: the probe listens on the root before the program starts.
"$probe" startup-info 30000 >"$work/feedback" &
feedback_pid=$!
stop_at_exit feedback_pid
listening() { grep -qx listening "$work/feedback"; }
wait_until 30 listening || fail "the startup-notification probe did not start"
startup_id="e2e-$$_TIME0"
start_program env DESKTOP_STARTUP_ID="$startup_id" "$program"
window=$("$probe" find "Калькулятор" 30000) || fail "no window titled Калькулятор mapped"
echo "window $window mapped"

wait "$feedback_pid" || fail "no startup-notification remove message: $(cat "$work/feedback")"
feedback_pid=''
[[ "$(grep -v '^listening$' "$work/feedback")" == "mapped $window"$'\n'"remove: ID=$startup_id" ]] ||
  fail "launch feedback is not ended right after the map: $(cat "$work/feedback")"
echo "launch feedback ended after the map: remove: ID=$startup_id"

# The desktop entry's StartupWMClass must be the class the window announces.
wm_class=$(grep '^StartupWMClass=' "$desktop_file" | cut -d= -f2)
xprop -id "$window" WM_CLASS | grep -q "\"$wm_class\"\$" ||
  fail "WM_CLASS $(xprop -id "$window" WM_CLASS) is not $wm_class"

# Places of the controls in the window's client area.
click() { xdotool mousemove --sync --window "$window" "$1" "$2" click 1; }
edit1=(100 26) plus=(72 104) divide=(120 152) equals=(72 200)
label_area=(102 184 60 20)
label_ink() { "$probe" ink "$window" "${label_area[@]}"; }
label_drawn() { [[ $(label_ink) -gt 0 ]]; }
label_changed() { [[ $(label_ink) -ne $ink_before ]]; }
no_box() { ! "$probe" find calculator 0 >/dev/null; }

click "${edit1[@]}"
xdotool type a
click "${plus[@]}"
box=$("$probe" find calculator 15000) || fail "no error box titled calculator after a letter"
"$probe" shot "$artifacts/error-box.png" "$box"
xdotool key Return
"$probe" gone calculator 15000 >/dev/null || fail "Enter did not close the error box"

[[ $(label_ink) -eq 0 ]] || fail "the result label shows something before any ="
click "${edit1[@]}"
xdotool key ctrl+a
xdotool type 2
xdotool key Tab
xdotool type 3
click "${plus[@]}"
click "${equals[@]}"
wait_until 15 label_drawn || fail "= after 2 + 3 drew no result"
no_box || fail "2 + 3 gave an error box"
"$probe" shot "$artifacts/calculator.png" "$window"
echo "screenshots in $artifacts"

# A double click on the result selects all of it, separator included, and makes it the
# primary selection, which a middle click elsewhere pastes: of 2 / 3, the whole
# 0.666666666666667, not the word under the pointer.
ink_before=$(label_ink)
click "${divide[@]}"
click "${equals[@]}"
wait_until 15 label_changed || fail "= after 2 / 3 drew no new result"
xdotool mousemove --sync --window "$window" 106 193 click --repeat 2 1
result_selected() { [[ $("$probe" paste 5000) == 0.666666666666667 ]]; }
wait_until 15 result_selected ||
  fail "a double click on the result left the primary selection at \"$("$probe" paste 5000)\""
echo "a double click made the whole result the primary selection"

# The probe owns the primary selection with TEXT until another client takes it or
# selection_released stops it; the clipboard stays empty throughout.
select_pid=''
stop_at_exit select_pid
selection_owned() { grep -q owned "$work/select.out"; }
# The previous probe's "owned" is emptied out first: the new probe's own redirection happens
# only once its process runs, and until then the old line would pass for this probe's.
select_text() {
  : >"$work/select.out"
  "$probe" select "$1" 60000 >"$work/select.out" &
  select_pid=$!
  wait_until 15 selection_owned || fail "the probe did not get the primary selection"
}
selection_released() {
  stop_process "$select_pid"
  select_pid=''
}
# + and = after a paste into the first field: a new result and no error box, else fail with
# the message given.
sum_after_paste() {
  ink_before=$(label_ink)
  click "${plus[@]}"
  click "${equals[@]}"
  wait_until 15 label_changed || fail "$1"
  no_box || fail "$1"
  selection_released
}
# The first field emptied without selecting its text: a selection would make the calculator
# the primary selection's owner whenever it gets to the keys, which under load can be after
# the probe has taken the selection. The field holds one character here.
empty_edit1() {
  click "${edit1[@]}"
  xdotool key End BackSpace BackSpace
}

# A middle click pastes the primary selection. Of "7", a line feed and "8" only the 7 comes
# in, so 7 + 3 = shows a new result instead of an error box that would block "=".
# The pointer is still over the field, where empty_edit1 clicked (a move there with --sync
# would wait for a motion that never comes).
empty_edit1
select_text $'7\n8'
xdotool click 2
sum_after_paste "the middle-click paste of 7 and a line break did not give 7 + 3"
echo "the middle click pasted the selection's first line"

# Ctrl+Shift+Insert, a Paste key under X11's bindings, pastes the primary selection too; the
# empty clipboard would leave the field empty, and + would report that.
empty_edit1
select_text $'4\n8'
xdotool key ctrl+shift+Insert
sum_after_paste "Ctrl+Shift+Insert did not paste the selection's 4"
echo "Ctrl+Shift+Insert pasted the selection's first line"

# A press with Shift selects from the caret to the click; the middle click's paste goes in
# there beside that selection, not over it. With "1" in the field, the caret before it and
# a click after it, "E5" comes in as 1E5; over the selected 1 it would be no number.
empty_edit1
xdotool type 1
xdotool key Home
select_text $'E5\n8'
# The pointer is still over the field, where empty_edit1 clicked.
xdotool keydown shift click 2 keyup shift
sum_after_paste "Shift and a middle click pasted over the selection, not beside it"
echo "Shift and a middle click pasted beside the selection"

"$probe" close "$window"
program_ends "the close request"
echo "closed with exit code 0"
