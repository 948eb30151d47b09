#!/usr/bin/env bash
# Installs the build tree into a scratch DESTDIR, checks it as check-tree.sh does, and draws
# the installed icon at every size side by side, on a light and on a dark background, into
# ARTIFACT_DIR/icons.png.
# Usage: check-install.sh BUILD_DIR PROGRAM ARTIFACT_DIR VERSION [EMULATOR...]
#   VERSION: the project's; EMULATOR: the command that runs a cross build's programs
set -euo pipefail
build_dir=$1 program=$2 artifacts=$3 version=$4 emulator=("${@:5}")
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
[[ -x "$program" ]] || { echo "FAIL: $program is not built" >&2; exit 1; }

root=$(mktemp -d)
trap 'rm -rf "$root"' EXIT
DESTDIR="$root" cmake --install "$build_dir" --prefix /usr >/dev/null
"$here/check-tree.sh" "$root" "$version" "${emulator[@]}"

# The sheet is an SVG beside the icons that places each PNG at its own size, so
# rsvg-convert copies the pixels unscaled.
mkdir -p "$artifacts"
icons=$root/usr/share/icons/hicolor
mapfile -t sizes < <(find "$icons" -name org.twonumbers.Calculator.png -printf '%h\n' |
  sed -n 's|.*/\([0-9]*\)x\1/apps$|\1|p' | sort -n)
gap=16 width=16
for size in "${sizes[@]}"; do width=$((width + size + gap)); done
height=$((2 * (256 + 2 * gap)))
{
  echo "<svg xmlns='http://www.w3.org/2000/svg' xmlns:xlink='http://www.w3.org/1999/xlink'" \
    "width='$width' height='$height'>"
  echo "<rect width='$width' height='$((height / 2))' fill='#e8e8e7'/>"
  echo "<rect y='$((height / 2))' width='$width' height='$((height / 2))' fill='#2e3436'/>"
  for band in 0 $((height / 2)); do
    x=$gap
    for size in "${sizes[@]}"; do
      y=$((band + gap + 256 - size))
      echo "<image x='$x' y='$y' width='$size' height='$size'" \
        "xlink:href='${size}x$size/apps/org.twonumbers.Calculator.png'/>"
      x=$((x + size + gap))
    done
  done
  echo "</svg>"
} >"$icons/sheet.svg"
rsvg-convert --output "$artifacts/icons.png" "$icons/sheet.svg"
echo "install tree checked: $(find "$root/usr" -type f -not -name sheet.svg | wc -l) files;" \
  "icons side by side in $artifacts/icons.png"
