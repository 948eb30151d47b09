#!/usr/bin/env bash
# Builds the Debian package with CPack into a scratch directory and inspects it: its control
# fields (name, dependencies found by dpkg-shlibdeps plus the platform plugin) and its files.
# Usage: check-deb.sh BUILD_DIR PROGRAM
set -euo pipefail
build_dir=$1 program=$2
[[ -x "$program" ]] || { echo "FAIL: $program is not built" >&2; exit 1; }

out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
cpack --config "$build_dir/CPackConfig.cmake" -G DEB -B "$out" >"$out/cpack.log" ||
  { cat "$out/cpack.log" >&2; exit 1; }
shopt -s nullglob
debs=("$out"/*.deb)
[[ ${#debs[@]} -eq 1 ]] || { echo "FAIL: expected one .deb, got ${#debs[@]}" >&2; exit 1; }
deb=${debs[0]}

failures=0
fail() { echo "FAIL: $*" >&2; failures=$((failures + 1)); }

[[ "$(dpkg-deb -f "$deb" Package)" == calculator ]] || fail "package name"
[[ "$(dpkg-deb -f "$deb" Architecture)" == amd64 ]] || fail "architecture"
depends=$(dpkg-deb -f "$deb" Depends)
for needed in libqt6widgets6 libqt6gui6 libqt6core6 libc6 libstdc++6 qt6-qpa-plugins fonts-dejavu-core; do
  [[ ",$depends," == *[\ ,]"$needed"[\ ,\(]* ]] || fail "Depends lacks $needed: $depends"
done

contents=$(dpkg-deb -c "$deb" | awk '{print $6}')
id=org.twonumbers.Calculator
for path in ./usr/bin/calculator ./usr/share/applications/$id.desktop \
            ./usr/share/metainfo/$id.metainfo.xml ./usr/share/icons/hicolor/32x32/apps/$id.png \
            ./usr/share/icons/hicolor/scalable/apps/$id.svg; do
  grep -qxF "$path" <<<"$contents" || fail "package lacks $path"
done
# Nothing outside /usr: no build-tree paths, no stray test files.
stray=$(grep -v '^\./usr/' <<<"$contents" | grep -vx '\./' || true)
[[ -z "$stray" ]] || fail "files outside /usr: $stray"

dpkg-deb -x "$deb" "$out/root"
file -b "$out/root/usr/bin/calculator" | grep -q ', stripped' || fail "packaged program is not stripped"
! readelf -d "$out/root/usr/bin/calculator" | grep -qE 'R(UN)?PATH' || fail "packaged program has a run path"

[[ $failures -eq 0 ]] && echo "$(basename "$deb"): $(wc -l <<<"$contents") entries, Depends: $depends"
exit $((failures > 0))
