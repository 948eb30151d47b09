#!/usr/bin/env bash
# The real calculator with a real screen reader, driven by keys alone: Orca, speaking through
# speech-dispatcher and espeak-ng into libao's null driver and writing its braille lines to its
# debug log, in a private X server, D-Bus session and accessibility bus, under LOCALE (C.UTF-8
# for English, de_DE.UTF-8 for German, ru_RU.UTF-8 for Russian). What Orca says and shows is
# read from its debug log, which it writes line by line here: the window and the focus in the
# first field, each control's name as Tab reaches it, each field's whole text as Tab brings the
# focus back to it, the results after "=" (5 and = again, 2,5 + -3 and -1 / 3E100) and
# "error" after "/" by zero twice, each also as a braille line exactly as shown, the last one
# again on Orca's "repeat last notification", a context menu opened by keyboard that keeps
# Orca in the menu and then in the field, and the error box with its text, in braille too.
# Each result is also heard as its value: what Orca sends speech-dispatcher for it, rendered
# through espeak-ng's phonemes in the session's language, says every minus sign (of the number
# and of its exponent) as the word for minus, then the digits as shown, and a whole number as
# a cardinal (German "5." would be "fünfte"). Orca's role words and the names of the window
# and the controls follow the language; the captions, the results, "error" and the messages
# stay as they are. The lines of Orca's log with what it said and showed land in
# ARTIFACT_DIR/orca-LOCALE.txt, the screen with the error box up in orca-LOCALE.png.
# Usage: orca.sh X11_PROBE PROGRAM ARTIFACT_DIR LOCALE_DIR LOCALE
set -euo pipefail

# Orca refuses to start beside another Orca of the same user (the desktop's own, say), and
# speech-dispatcher outlives its clients: the test runs as the first process of a PID
# namespace of its own, where the only Orca is the test's and whatever still runs when the
# test ends, even when it is killed, is ended by the kernel; and in a network namespace of
# its own, where its X server's socket meets no other.
if [[ -z ${ORCA_TEST_NAMESPACE:-} ]]; then
  # shellcheck source=tools/shell/preconditions.sh
  source "$(dirname "${BASH_SOURCE[0]}")/../../tools/shell/preconditions.sh"
  require_preconditions namespaces
  ORCA_TEST_NAMESPACE=1 exec unshare --map-current-user --pid --net --mount --fork --kill-child \
    --mount-proc "$0" "$@"
fi
# Xvfb alone gets a /tmp and a keymap folder of its own, in a mount namespace where it is
# root (which mount wants); the test and its programs keep the machine's /tmp, a checkout
# there included. In this PID namespace Xvfb would take the process ids in other servers'
# lock files in /tmp for stale, and in this network namespace every Orca test's server takes
# display 0 and compiles its keymap into the same /var/lib/xkb/server-0.xkm.
# shellcheck disable=SC2034 # xserver.sh's
xserver_wrapper=(unshare --map-root-user --mount sh -c 'mount -t tmpfs -o mode=1777 tmpfs /tmp &&
  { [ ! -d /var/lib/xkb ] || mount -t tmpfs tmpfs /var/lib/xkb; } && exec "$@"' -)

here=$(dirname "${BASH_SOURCE[0]}")
# shellcheck source=tools/xserver/xserver.sh
source "$here/../../tools/xserver/xserver.sh"
# shellcheck source=tests/e2e/session.sh
source "$here/session.sh"
enter_private_session "$0" "$@"
# shellcheck source=tests/e2e/harness.sh
source "$here/harness.sh"

probe=$1 program=$2 artifacts=$3 locales=$4 locale=$5
[[ -x "$program" ]] || fail "$program is not built"
mkdir -p "$artifacts"
log=$work/orca.log spoken=$artifacts/orca-$locale.txt
heard=0 shown=0
utterances() { sed -n "s/^[0-9:.]* - SPEECH OUTPUT: '\(.*\)' *{.*}$/\1/p" "$log" 2>/dev/null; }
braille_lines() { sed -n "s/^[0-9:.]* - BRAILLE LINE:  '\(.*\)'$/\1/p" "$log" 2>/dev/null; }
save_utterances() {
  grep -a '^[0-9:.]* - \(SPEECH OUTPUT: \|SPEECH DISPATCHER: Speaking \|BRAILLE LINE: \)' \
    "$log" >"$spoken" 2>/dev/null
}
report_orca() {
  echo "Orca said, after the last check held:" >&2
  utterances | tail -n +$((heard + 1)) >&2
  echo "Orca's braille lines, after the last check held:" >&2
  braille_lines | tail -n +$((shown + 1)) >&2
  cp "$log" "$artifacts/orca-failure-$locale.log" 2>/dev/null &&
    echo "Orca's debug log saved in $artifacts/orca-failure-$locale.log" >&2
}
on_failure report_orca
# Orca's speech-dispatcher, by the pid it left in the session's runtime folder.
stop_speech_server() {
  stop_process "$(cat "$XDG_RUNTIME_DIR/speech-dispatcher/pid/speech-dispatcher.pid" 2>/dev/null)"
}

# What Orca says in the session's language: its role words, the words with which it tells of
# a field's selected text, and the calculator's names of the window, Label1, Edit1, Edit2 and
# Button1 to Button6; and the language's decimal separator, espeak-ng's voice for it and the
# word a listener hears for the minus sign.
case $locale in
de_*)
  frame=Rahmen text=Text button=Druckknopf notification=Benachrichtigung alert=Alarm
  selected=ausgewählt window=Rechner
  names=(Ergebnis "erste Zahl" "zweite Zahl" plus minus mal "geteilt durch" gleich löschen)
  separator=, voice=de minus_word=minus
  ;;
ru_*)
  frame=рамка text=текст button="нажимаемая кнопка" notification=уведомление alert=тревога
  selected=выделен window=Калькулятор
  names=(результат "первое число" "второе число" плюс минус умножить разделить равно очистить)
  separator=, voice=ru minus_word=минус
  ;;
*)
  frame=frame text=text button="push button" notification=notification alert=alert
  selected=selected window=Calculator
  names=(result "first number" "second number" plus minus multiply divide equals clear)
  separator=. voice=en minus_word=minus
  ;;
esac
result="$notification ${names[0]}." first="${names[1]} $text." second="${names[2]} $text."
plus="${names[3]} $button." minus="${names[4]} $button." times="${names[5]} $button."
divide="${names[6]} $button." equals="${names[7]} $button." clear="${names[8]} $button."

# expect TEXT...: waits until Orca has said each TEXT, in this order, after what the checks
# before matched; what it says in between is left alone.
said_next() {
  local line
  line=$(utterances | tail -n +$((heard + 1)) | grep -nxF -m1 -- "$1" | cut -d: -f1)
  [[ -n "$line" ]] && heard=$((heard + line))
}
expect() {
  local text
  for text in "$@"; do
    wait_until 30 said_next "$text" || fail "Orca did not say \"$text\""
  done
}
# expect_braille LINE: waits until Orca has shown LINE, the whole braille line, after what the
# braille checks before matched. expect_braille_with TEXT: a line that holds TEXT.
shown_next() {
  local line
  line=$(braille_lines | tail -n +$((shown + 1)) | grep -n -m1 "$@" | cut -d: -f1)
  [[ -n "$line" ]] && shown=$((shown + line))
}
expect_braille() {
  wait_until 30 shown_next -xF -- "$1" || fail "Orca did not show the braille line \"$1\""
}
expect_braille_with() {
  wait_until 30 shown_next -F -- "$1" || fail "Orca did not show \"$1\" in braille"
}
key() { xdotool key "$1"; }
# step KEY TEXT...: one key, and what Orca says for it. Orca leaves a focus unsaid that has
# moved on before it got to it, so the next key waits for this one's words.
step() {
  key "$1"
  shift
  expect "$@"
}

# What Orca sends speech-dispatcher for its utterance number N: the SSML of the first
# "Speaking" line after that utterance and before the next (none yet while it is empty).
ssml_of() {
  awk -v n="$1" "
    /^[0-9:.]* - SPEECH OUTPUT: / { count++; next }
    count == n && /^[0-9:.]* - SPEECH DISPATCHER: Speaking '/ {
      sub(/^[^']*'/, \"\"); sub(/' *$/, \"\"); print; exit
    }" "$log"
}
# phonemes TEXT: espeak-ng's phonemes for TEXT (SSML) in the session's voice, without audio,
# on one line.
phonemes() {
  espeak-ng -m -v "$voice" -q -x -- "$1" | tr -s ' \n' '  ' | sed 's/^ //; s/ $//'
}
minus_sound=$(phonemes "<speak>$minus_word</speak>")
# next_sound: waits for Orca's next utterance and sets sound to espeak-ng's phonemes of what
# Orca sent speech-dispatcher for it.
has_ssml() { [[ -n $(ssml_of "$1") ]]; }
next_sound() {
  local next=$((heard + 1))
  wait_until 30 has_ssml "$next" || fail "Orca said nothing after \"$result\""
  heard=$next
  sound=$(phonemes "$(ssml_of "$next")")
}
# expect_value SHOWN: Orca says SHOWN in a notification and, after the earlier braille lines,
# shows it in braille exactly as shown. What it sends speech-dispatcher for it (left in
# sound) is heard as the value: every "-" as the word for minus, each before the digits after
# it as espeak-ng reads them shown alone ("-0,5" as minus and then 0,5, the exponent of
# "...E-101" as minus and then 101).
expect_value() {
  local value=$1 mantissa=${1%%E*} exponent=''
  [[ $value == *E* ]] && exponent=${value#*E}
  expect "$result"
  next_sound
  expect_braille "$value"
  if [[ $mantissa == -* && $sound != "$minus_sound "* ]]; then
    fail "$value was heard as $sound: not $minus_word ($minus_sound) first"
  fi
  if [[ -z $exponent && $mantissa == -* ]] &&
    [[ $sound != "$minus_sound $(phonemes "<speak>${mantissa#-}</speak>")" ]]; then
    fail "$value was heard as $sound, not as $minus_word and then ${mantissa#-}"
  fi
  if [[ $exponent == -* ]] &&
    [[ $sound != *" $minus_sound $(phonemes "<speak>${exponent#-}</speak>")" ]]; then
    fail "$value was heard as $sound: its exponent not as $minus_word and then ${exponent#-}"
  fi
  echo "$value heard as: $sound"
}
said_more() { ((heard < $(utterances | wc -l))); }

# Orca's settings, its speech server's and libao's, all in the test's folder.
export HOME=$work/home XDG_DATA_HOME=$work/home/.local/share XDG_CACHE_HOME=$work/home/.cache
mkdir -p "$HOME" "$XDG_DATA_HOME" "$XDG_CACHE_HOME" "$XDG_CONFIG_HOME/speech-dispatcher" \
  "$work/orca/app-settings"
printf 'default_driver=null\n' >"$HOME/.libao"
cat >"$XDG_CONFIG_HOME/speech-dispatcher/speechd.conf" <<'EOF'
AudioOutputMethod "libao"
AddModule "espeak-ng" "sd_espeak-ng" "espeak-ng.conf"
DefaultModule espeak-ng
EOF
# Orca writes its debug log in blocks; line by line, the test can wait for each utterance.
# Without key echo, the log holds what the calculator gives Orca to say.
cat >"$work/orca/orca-customizations.py" <<'EOF'
from orca import debug, settings
debug.debugFile.reconfigure(line_buffering=True)
settings.enableKeyEcho = False
EOF
# Orca has "repeat last notification" on no key; in the calculator it is Orca+N (Orca's key
# is Insert).
cat >"$work/orca/app-settings/calculator.conf" <<'EOF'
{"profiles": {"default": {"general": {}, "pronunciations": {}, "keybindings": {
  "repeatLastNotificationMessageHandler": [["n", "365", "256", "1"]]}}}}
EOF
# Orca writes every braille line to its log, and to a display that BrlAPI finds: the one
# looked for is on the namespace's own loopback, where none listens.
export BRLAPI_HOST=127.0.0.1:0

xserver_start_in_session
save_screen_on_failure "$artifacts/orca-failure-$locale.png" "$probe" shot
unset LANGUAGE
export LOCPATH=$locales LC_ALL=$locale
start_screen_reader_session || fail "the accessibility bus did not start"
at_exit stop_speech_server
orca --user-prefs "$work/orca" --enable braille --disable braille-monitor --debug-file "$log" \
  >"$work/orca.out" 2>&1 &
orca_pid=$!
# Orca's own shutdown, which talks to the buses and its speech server on the way out, is no
# part of what is checked: nothing waits on it.
at_exit stop_process "$orca_pid" KILL
at_exit save_utterances
listening() { grep -q '^[0-9:.]* - ORCA: Startup complete' "$log" 2>/dev/null; }
wait_until 60 listening || { cat "$work/orca.out" >&2; fail "Orca did not start"; }

start_program "$program"
window_id=$("$probe" find "Калькулятор" 30000) || fail "no window titled Калькулятор mapped"
# What a window manager does for a new window: it gets the keyboard focus.
timeout 30 xdotool windowfocus --sync "$window_id" ||
  fail "the calculator's window did not take the keyboard focus"
expect "$window $frame." "$first"

xdotool type 2
step Tab "$second"
xdotool type 3
step Tab "$plus"
key space
step Tab "$minus"
step Tab "$times"
step Tab "$divide"
step Tab "$equals"
key space
expect_value 5
# German reads "5." as the ordinal, fünfte.
if [[ $voice == de && $sound != "$(phonemes '<speak>fünf</speak>')" ]]; then
  fail "5 was heard as $sound, not as fünf"
fi
key space
expect_value 5
# Orca+N, "repeat last notification": the last result again, as shown, spoken and in braille.
key Insert+n
expect 5
expect_braille 5
step Tab "$clear"
echo "2 + 3 = said 5, = again 5 again, and Orca repeated it; each button said its name"

# Back in a field, Orca reads its whole text.
step Tab "$first" "2 $selected."
xdotool type "2${separator}5"
step Tab "$second" "3 $selected."
xdotool type -- -3
step shift+Tab "$first" "2${separator}5 $selected."
step Tab "$second" "-3 $selected."
step Tab "$plus"
key space
step Tab "$minus"
step Tab "$times"
step Tab "$divide"
step Tab "$equals"
key space
expect_value "-0${separator}5"
echo "each field said its whole text; 2${separator}5 + -3 = said -0${separator}5"

step Tab "$clear"
step Tab "$first" "2${separator}5 $selected."
xdotool type -- -1
step Tab "$second" "-3 $selected."
xdotool type 3E100
step Tab "$plus"
step Tab "$minus"
step Tab "$times"
step Tab "$divide"
key space
step Tab "$equals"
key space
expect_value "-3${separator}33333333333333E-101"

step shift+Tab "$divide"
step shift+Tab "$times"
step shift+Tab "$minus"
step shift+Tab "$plus"
step shift+Tab "$second"
xdotool type 0
step Tab "$plus"
step Tab "$minus"
step Tab "$times"
step Tab "$divide"
key space
expect "$result" "error."
expect_braille error
key space
expect "$result" "error."
expect_braille error
echo "-1 / 3E100 = said -3${separator}33333333333333E-101; 2 / 0 said error, / again error again"

# A context menu opened by keyboard: Orca reads its first item and the next, and no window
# in between; after Escape it is back in the field, also for Where Am I.
step shift+Tab "$times"
step shift+Tab "$minus"
step shift+Tab "$plus"
step shift+Tab "$second"
step shift+Tab "$first" "-1 $selected."
menu_opened=$heard
key shift+F10
wait_until 30 said_more || fail "Orca said nothing of the menu"
heard=$((heard + 1))
key Down
wait_until 30 said_more || fail "Orca said nothing of Down in the menu"
step Escape "$first"
step KP_Enter "$first"
if utterances | tail -n +$((menu_opened + 1)) | head -n $((heard - menu_opened)) |
  grep -qxF -- "$window $frame."; then
  fail "Orca went to the window from the menu"
fi
echo "the keyboard's context menu kept Orca in the menu, and Escape in the field"

xdotool type x
step Tab "$second"
step Tab "$plus"
step space "$alert 'x' is not a valid floating point value." "OK $button."
expect_braille_with "'x' is not a valid floating point value."
"$probe" shot "$artifacts/orca-$locale.png"
step Return "$plus"
echo "the error box said its text and showed it in braille; what Orca said is in $spoken"

"$probe" close "$window_id"
program_ends "the close request"
