#!/usr/bin/env bash
# Checks an installed tree (a DESTDIR, an unpacked package or the system itself) as a user
# on a terminal, a desktop and a software centre see it: the program's answers on its command
# line and its start without a display, a valid launcher entry, AppStream metadata without a
# single remark even in pedantic mode, the icon in every hicolor size, and a manual page that
# man renders without a warning in every locale.
# Usage: check-tree.sh ROOT VERSION [EMULATOR...]
#   ROOT holds usr/; VERSION: what --version names; EMULATOR: the command that runs a program
#   of the tree's architecture where the build machine's is another (qemu-user, its options).
set -euo pipefail
root=$1 version=$2 emulator=("${@:3}")

failures=0
fail() { echo "FAIL: $*" >&2; failures=$((failures + 1)); }
has() { [[ -f "$root/usr/$1" ]] || fail "missing /usr/$1"; }

id=org.twonumbers.Calculator
component=org.twonumbers.calculator
sizes=(16 22 24 32 48 64 128 256)
has bin/calculator
has share/applications/$id.desktop
has share/metainfo/$component.metainfo.xml
has share/icons/hicolor/scalable/apps/$id.svg
for size in "${sizes[@]}"; do has "share/icons/hicolor/${size}x$size/apps/$id.png"; done
[[ -x "$root/usr/bin/calculator" ]] || fail "bin/calculator is not executable"
file -b "$root/usr/bin/calculator" | grep -q '^ELF ' || fail "bin/calculator is not an ELF program"
# A 32-bit program calls none of the file interfaces that lack large-file support (lintian's
# list of them): those fail on files and file systems beyond 32-bit sizes and inode numbers.
if file -b "$root/usr/bin/calculator" | grep -q '^ELF 32-bit'; then
  without_lfs=$(readelf --dyn-syms -W "$root/usr/bin/calculator" |
    awk '$7 == "UND" { sub(/@.*/, "", $8); print $8 }' | sort -u |
    comm -12 - <(grep -v '^#' /usr/share/lintian/data/binaries/lfs-symbols | sort -u))
  [[ -z "$without_lfs" ]] ||
    fail "bin/calculator is built without large-file support: ${without_lfs//$'\n'/ }"
fi

# The command line, as typed on a terminal without a display: what each command line prints
# on standard output (its first line here) and on standard error, and its exit code. Qt's
# own options before --version are Qt's, not unknown ones.
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -m 700 "$work/runtime"
no_display=(env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM -u XDG_SESSION_TYPE
  XDG_RUNTIME_DIR="$work/runtime" "${emulator[@]}")
unknown="calculator: unknown option '--frobnicate'; 'calculator --help' lists the options"
missing="calculator: cannot open the display: no X server (DISPLAY is not set) and no Wayland"
missing+=" compositor (WAYLAND_DISPLAY is not set)"
rows=(
  "--version|0|calculator $version|"
  "--help|0|Usage: calculator [OPTION]...|"
  "-platform offscreen -style Fusion -reverse --version|0|calculator $version|"
  "--frobnicate|2||$unknown"
  "|1||$missing"
)
for row in "${rows[@]}"; do
  IFS='|' read -r arguments code first_line errors <<<"$row"
  status=0
  # shellcheck disable=SC2086 # the arguments are words
  "${no_display[@]}" "$root/usr/bin/calculator" $arguments >"$work/out" 2>"$work/errors" || status=$?
  [[ $status -eq $code ]] || fail "calculator $arguments: exit code $status, not $code"
  [[ "$(head -n 1 "$work/out")" == "$first_line" ]] ||
    fail "calculator $arguments printed '$(head -n 1 "$work/out")', not '$first_line'"
  [[ "$(cat "$work/errors")" == "$errors" ]] ||
    fail "calculator $arguments wrote '$(cat "$work/errors")' on standard error, not '$errors'"
done
"${no_display[@]}" "$root/usr/bin/calculator" --help >"$work/help"
for option in --help --version; do
  grep -qe "^  $option " "$work/help" || fail "calculator --help does not list $option"
done

desktop=$root/usr/share/applications/$id.desktop
desktop-file-validate "$desktop" || fail "desktop entry does not validate"
# The entry starts the installed program, names the installed icon, asks for launch
# feedback, and is not named like the desktops' own calculators.
for line in 'Exec=calculator' "Icon=$id" 'StartupNotify=true' 'GenericName=Calculator'; do
  grep -qxF "$line" "$desktop" || fail "desktop entry lacks $line"
done
name=$(sed -n 's/^Name=//p' "$desktop")
[[ -n "$name" && "$name" != Calculator ]] || fail "desktop entry's Name is '$name'"
grep -q '^Name\[ru\]=' "$desktop" || fail "desktop entry has no Russian name"

# Not one remark of any severity: appstreamcli reports each as "X: component:line: tag".
metainfo=$root/usr/share/metainfo/$component.metainfo.xml
remarks=$(appstreamcli validate --pedantic --no-net "$metainfo" 2>&1) || fail "AppStream metadata does not validate"
grep -E '^[EWIP]: ' <<<"$remarks" && fail "AppStream metadata draws remarks"
# validate-tree also checks that the metadata's launchable finds the installed desktop entry.
remarks=$(appstreamcli validate-tree --pedantic --no-net "$root/usr" 2>&1) || fail "installed tree does not validate"
grep -E '^[EWIP]: ' <<<"$remarks" && fail "installed tree draws AppStream remarks"

for size in "${sizes[@]}"; do
  png=$(file -b "$root/usr/share/icons/hicolor/${size}x$size/apps/$id.png")
  [[ "$png" == "PNG image data, $size x $size, 8-bit/color RGBA"* ]] || fail "${size}x$size icon is '$png'"
done
grep -q '<svg' "$root/usr/share/icons/hicolor/scalable/apps/$id.svg" || fail "scalable icon is no SVG"

shopt -s nullglob
pages=("$root"/usr/share/man/man1/calculator.1*)
if [[ ${#pages[@]} -ne 1 ]]; then
  fail "expected one manual page calculator(1), found ${#pages[@]}"
else
  # Rendered in a UTF-8 locale, in the C locale and with no locale set at all: never a
  # warning, and the window's Russian caption in Cyrillic where the locale's character set
  # has it, in Latin letters where it has ASCII alone.
  render() {
    env -u LANG -u LANGUAGE -u LC_ALL -u LC_CTYPE -u LC_MESSAGES "${setting[@]}" MANWIDTH=80 \
      man "$@" -l "${pages[0]}"
  }
  for locale in C.UTF-8 C none; do
    setting=(LC_ALL="$locale") caption=Калькулятор
    [[ $locale == C.UTF-8 ]] || caption="Kal'kulyator"
    [[ $locale == none ]] && setting=()
    warnings=$(render --warnings 2>&1 >/dev/null)
    [[ -z "$warnings" ]] || fail "man warns about the manual page in locale $locale: $warnings"
    text=$(render 2>/dev/null)
    grep -q '^EXIT STATUS' <<<"$text" || fail "manual page in locale $locale lacks EXIT STATUS"
    grep -qF "titled \"$caption\"" <<<"$text" || fail "manual page in locale $locale shows no caption $caption"
    for option in --help --version; do
      grep -qe "^ *$option\$" <<<"$text" || fail "manual page in locale $locale does not list $option"
    done
  done
fi

exit $((failures > 0))
