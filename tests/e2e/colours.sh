#!/usr/bin/env bash
# The real calculator in the desktop's colours, in a private X server and a D-Bus session of
# the test's own, where GSettings keeps GNOME's keys in dconf under the session's folder and
# Plasma's kdeglobals lies in its config folder. For GNOME light, dark and high contrast (also
# dark) and for Plasma's Breeze Dark it shows 2 + 3 = and the error box for a letter, saves
# both (colours-<case>.png, colours-<case>-box.png), and measures the contrast of the texts
# there: the first field's, a button's caption, the result label on the form and the box's
# message, at least 4.5:1 in a dark case and 7:1 in high contrast, written to colours.txt.
# GNOME light looks exactly as no desktop at all. Then, while the program runs, GNOME goes
# dark and back, and Plasma's scheme is replaced: the window looks as one started so each time.
# Usage: colours.sh X11_PROBE PROGRAM ARTIFACT_DIR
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

probe=$1 program=$2 artifacts=$3
[[ -x "$program" ]] || fail "$program is not built"
mkdir -p "$artifacts"
xserver_start_in_session
save_screen_on_failure "$artifacts/colours-failure.png" "$probe" shot
# GNOME's own schemas and its dconf backend, in place of the tests' memory backend; dconf's
# service, which D-Bus starts on the first change, ends with the script.
unset GSETTINGS_BACKEND GSETTINGS_SCHEMA_DIR
at_exit stop_dconf_service
stop_dconf_service() { stop_process "$(bus_pid --session ca.desrt.dconf)"; }
kdeglobals=$XDG_CONFIG_HOME/kdeglobals

gnome() { gsettings set "$@" || fail "gsettings set $*"; }
gnome_reset() {
  gsettings reset org.gnome.desktop.interface color-scheme
  gsettings reset org.gnome.desktop.interface gtk-theme
  gsettings reset org.gnome.desktop.a11y.interface high-contrast
}

# Breeze Dark as Plasma's colour settings write it into kdeglobals (the groups the program
# reads), and Breeze, the light scheme.
breeze_dark() {
  printf '[Colors:%s]\nBackgroundNormal=%s\nForegroundNormal=252,252,252\n' \
    Window 42,46,50 Button 49,54,59 View 27,30,32 Selection 61,174,233
  printf '[General]\nColorScheme=BreezeDark\n'
}
breeze_light() {
  printf '[Colors:%s]\nBackgroundNormal=%s\nForegroundNormal=35,38,41\n' \
    Window 239,240,241 Button 252,252,252 View 255,255,255
  printf '[Colors:Selection]\nBackgroundNormal=61,174,233\nForegroundNormal=255,255,255\n'
  printf '[General]\nColorScheme=BreezeLight\n'
}
# Written beside it and renamed over it, as KConfig does.
write_kdeglobals() {
  "$1" >"$kdeglobals.new"
  mv "$kdeglobals.new" "$kdeglobals"
}

# Places of the controls in the window's client area, and the areas whose text is measured.
click() { xdotool mousemove --sync --window "$window" "$1" "$2" click 1; }
edit1=(100 26) edit2=(100 58) plus=(72 104) equals=(72 200) clear=(168 128)
label_area=(102 184 60 20)
label_drawn() { [[ $("$probe" ink "$window" "${label_area[@]}") -gt 0 ]]; }

# start [VAR=VALUE...]: the program on no desktop, or on the one XDG_CURRENT_DESKTOP names;
# its window in `window`, the focus on "C" (so that no caret blinks in a screenshot).
start() {
  start_program env -u XDG_CURRENT_DESKTOP -u KDE_SESSION_VERSION "$@" "$program"
  window=$("$probe" find "Калькулятор" 30000) || fail "no window titled Калькулятор mapped"
  # A synced move waits for the pointer to move: it must not be on "C" already.
  xdotool mousemove 0 0
  click "${clear[@]}"
}
close() {
  "$probe" close "$window"
  program_ends "the close request"
}

# shoot CASE LEAST [VAR=VALUE...]: the sum and the error box in the colours now in force,
# saved in $shots and measured; every text at LEAST:1 (0: no bound).
shots=$artifacts
shoot() {
  local name=$1 least=$2 box
  shift 2
  start "$@"
  click "${edit1[@]}"
  xdotool type 2
  click "${edit2[@]}"
  xdotool type 3
  click "${plus[@]}"
  click "${equals[@]}"
  wait_until 15 label_drawn || fail "$name: = after 2 + 3 drew no result"
  "$probe" shot "$shots/colours-$name.png" "$window"
  click "${edit2[@]}"
  xdotool type x
  click "${plus[@]}"
  box=$("$probe" find calculator 15000) || fail "$name: no error box after a letter"
  "$probe" shot "$shots/colours-$name-box.png" "$box"
  xdotool key Return
  "$probe" gone calculator 15000 >/dev/null || fail "$name: Enter did not close the error box"
  close
  # The field's "2", the caption of "*" (a button without the focus), the label's "5", the
  # box's message right of its icon.
  measure "$name" field "$shots/colours-$name.png" 59 19 30 15
  measure "$name" button "$shots/colours-$name.png" 60 140 25 25
  measure "$name" label "$shots/colours-$name.png" 102 184 12 20
  measure "$name" message "$shots/colours-$name-box.png" 56 5 0 30
}
measure() {
  local name=$1 what=$2 background text ratio
  read -r background text ratio < <("$probe" contrast "${@:3}") || fail "$name: no contrast for $what"
  printf '%-22s %-8s text %s on %s: %s:1\n' "$name" "$what" "$text" "$background" "$ratio" |
    tee -a "$artifacts/colours.txt"
  awk -v r="$ratio" -v l="$least" 'BEGIN { exit !(r >= l) }' ||
    fail "$name: the $what's text is $ratio:1, less than $least:1"
}
: >"$artifacts/colours.txt"

shoot none 0
gnome_reset
shoot gnome-light 0 XDG_CURRENT_DESKTOP=GNOME
# GNOME light as the program showed it before it took the desktop's colours: without GLib's
# event dispatcher it reads no GSettings key, and Qt draws it as ever on GNOME (its icons
# there are the icon theme's, so no desktop at all is no comparison).
shots=$work
shoot gnome-unread 0 XDG_CURRENT_DESKTOP=GNOME QT_NO_GLIB=1
shots=$artifacts
for shot in colours-gnome-light.png colours-gnome-light-box.png; do
  cmp -s "$work/${shot/light/unread}" "$artifacts/$shot" ||
    fail "$shot is not what the program showed on GNOME before it took the desktop's colours"
done
gnome org.gnome.desktop.interface color-scheme prefer-dark
shoot gnome-dark 4.5 XDG_CURRENT_DESKTOP=GNOME
gnome_reset
gnome org.gnome.desktop.a11y.interface high-contrast true
shoot gnome-high-contrast 7 XDG_CURRENT_DESKTOP=GNOME
gnome org.gnome.desktop.interface color-scheme prefer-dark
shoot gnome-high-contrast-dark 7 XDG_CURRENT_DESKTOP=GNOME
gnome_reset
write_kdeglobals breeze_dark
shoot plasma-dark 4.5 XDG_CURRENT_DESKTOP=KDE

# The form's colour now (the most common one of its top left corner), from a fresh shot.
form_colour() {
  "$probe" shot "$work/now.png" "$window" && "$probe" contrast "$work/now.png" 0 0 40 12 |
    cut -d' ' -f1
}
form_is() { [[ $(form_colour) == "$1" ]]; }
# follow CASE EXPECTED_COLOUR REFERENCE_SHOT CHANGE...: makes the change while the program
# runs, waits until the form has the colour and the window is REFERENCE_SHOT, pixel for pixel.
follow() {
  local name=$1 colour=$2 reference=$3 started
  shift 3
  started=$(date +%s%N)
  "$@"
  wait_until 10 form_is "$colour" ||
    fail "$name: the form is $(form_colour), not $colour, after $*"
  echo "$name: the form is $colour $((($(date +%s%N) - started) / 1000000)) ms after the change" |
    tee -a "$artifacts/colours.txt"
  cmp -s "$work/now.png" "$reference" ||
    fail "$name: the window differs from one started so (now.png against $(basename "$reference"))"
}
# A window started in each setting, with nothing done but the click on "C".
reference() {
  start XDG_CURRENT_DESKTOP="$2"
  "$probe" shot "$work/$1.png" "$window"
  close
}
reference gnome-light GNOME
gnome org.gnome.desktop.interface color-scheme prefer-dark
reference gnome-dark GNOME
gnome_reset
start XDG_CURRENT_DESKTOP=GNOME
follow "GNOME gone dark" "#353535" "$work/gnome-dark.png" \
  gnome org.gnome.desktop.interface color-scheme prefer-dark
follow "GNOME light again" "#efefef" "$work/gnome-light.png" gnome_reset
close
write_kdeglobals breeze_light
reference plasma-light KDE
write_kdeglobals breeze_dark
reference plasma-dark KDE
write_kdeglobals breeze_light
start XDG_CURRENT_DESKTOP=KDE
follow "Plasma's scheme replaced" "#31363b" "$work/plasma-dark.png" write_kdeglobals breeze_dark
follow "Plasma light again" "#fcfcfc" "$work/plasma-light.png" write_kdeglobals breeze_light
close
echo "screenshots and contrasts in $artifacts"
