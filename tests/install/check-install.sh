#!/usr/bin/env bash
# Installs the build tree into a scratch DESTDIR and checks what a desktop finds there: the
# program, a valid desktop entry and AppStream metadata, and the icon in the hicolor theme.
# Usage: check-install.sh BUILD_DIR PROGRAM
set -euo pipefail
build_dir=$1 program=$2
[[ -x "$program" ]] || { echo "FAIL: $program is not built" >&2; exit 1; }

root=$(mktemp -d)
trap 'rm -rf "$root"' EXIT
DESTDIR="$root" cmake --install "$build_dir" --prefix /usr >/dev/null

failures=0
fail() { echo "FAIL: $*" >&2; failures=$((failures + 1)); }
has() { [[ -f "$root/usr/$1" ]] || fail "missing /usr/$1"; }

id=org.twonumbers.Calculator
for path in bin/calculator share/applications/$id.desktop share/metainfo/$id.metainfo.xml \
            share/icons/hicolor/32x32/apps/$id.png share/icons/hicolor/scalable/apps/$id.svg; do
  has "$path"
done
[[ -x "$root/usr/bin/calculator" ]] || fail "bin/calculator is not executable"
file -b "$root/usr/bin/calculator" | grep -q '^ELF 64-bit' || fail "bin/calculator is not an ELF program"

desktop=$root/usr/share/applications/$id.desktop
desktop-file-validate "$desktop" || fail "desktop entry does not validate"
# The entry must start the installed program and name the installed icon.
grep -qx 'Exec=calculator' "$desktop" || fail "Exec is not the installed program"
grep -qx "Icon=$id" "$desktop" || fail "Icon does not name the installed icon"

appstreamcli validate --no-net "$root/usr/share/metainfo/$id.metainfo.xml" >/dev/null ||
  fail "AppStream metadata does not validate"
# validate-tree also checks that the metadata's launchable finds the installed desktop entry.
appstreamcli validate-tree --no-net "$root/usr" >/dev/null || fail "installed tree does not validate"

png=$(file -b "$root/usr/share/icons/hicolor/32x32/apps/$id.png")
[[ "$png" == "PNG image data, 32 x 32, 4-bit colormap"* ]] || fail "32x32 icon is '$png'"
grep -q '<svg' "$root/usr/share/icons/hicolor/scalable/apps/$id.svg" || fail "scalable icon is no SVG"

[[ $failures -eq 0 ]] && echo "install tree checked: $(find "$root" -type f | wc -l) files"
exit $((failures > 0))
