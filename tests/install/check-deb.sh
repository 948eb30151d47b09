#!/usr/bin/env bash
# Builds the Debian package the Debian way, `dpkg-buildpackage -us -uc -b` in a scratch clone
# of the source tree, and inspects it: lintian finds no error and no warning even when
# pedantic, the control fields name what the program needs, the hardening features are in
# the program, the copyright file, changelog and manual page are in the package, and the
# unpacked tree passes check-tree.sh.
#
# The package is reproducible: it is built twice at once, from two clones at paths of
# different lengths, under different time zones, locales and umasks, and each .deb of the
# one build (the program's and its -dbgsym) must be identical byte for byte to the other's.
# The first build runs the package's tests, which must all pass; the second is built with
# the nocheck profile, which builds none of them and must not change the packages.
#
# The package is built from the committed HEAD, as an archive would build it: what is not
# committed is not in it, and the test says so when the work tree holds such changes.
# Usage: check-deb.sh SOURCE_DIR          (exit code 77: skipped, no git checkout)
set -euo pipefail
source_dir=$1
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)

# shellcheck source=tests/install/package-build.sh
source "$here/package-build.sh"
package_head "$source_dir"

out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
# Lintian and the build tools keep their own scratch files (lintian's mldbm-elf-* caches
# among them) in TMPDIR, which thus goes with the rest.
export TMPDIR=$out/tmp
mkdir "$TMPDIR"
first=$out/first second=$out/the-second-build
package_build "$first" UTC C.UTF-8 0022 & first_pid=$!
package_build "$second" Pacific/Kiritimati C 0002 nocheck & second_pid=$!
builds=0
wait "$first_pid" && builds=$((builds + 1))
wait "$second_pid" && builds=$((builds + 1))
[[ $builds -eq 2 ]] || exit 1
version=$(dpkg-parsechangelog -l "$first/calculator/debian/changelog" -S Version)
arch=$(dpkg --print-architecture)
deb=$first/calculator_${version}_${arch}.deb
[[ -f "$deb" ]] || { echo "FAIL: no $(basename "$deb")" >&2; exit 1; }

failures=0
fail() { echo "FAIL: $*" >&2; failures=$((failures + 1)); }

# CTest's summary in the first build's log; in the second not one test program compiled.
tested=$(grep -E '^100% tests passed, 0 tests failed out of [1-9]' "$first/build.log" || true)
[[ -n "$tested" ]] || fail "the package build ran no tests, or not all passed"
echo "the package build's tests: $tested"
if grep -qE -- '-o tests/[^ ]+\.o ' "$second/build.log"; then
  fail "the build with the nocheck profile compiled tests"
else
  echo "the build with the nocheck profile: no test built, none run"
fi

debs=()
for built in "$first"/*.deb; do
  name=$(basename "$built")
  debs+=("$name")
  if cmp "$built" "$second/$name"; then
    echo "reproducible: $name, $(stat -c %s "$built") bytes, the same from both builds"
  else
    fail "$name differs between the two builds, in these files and entries:"
    mkdir -p "$out/differs/first" "$out/differs/second"
    dpkg-deb -R "$built" "$out/differs/first/$name"
    dpkg-deb -R "$second/$name" "$out/differs/second/$name"
    diff -rq "$out/differs/first/$name" "$out/differs/second/$name" >&2 || true
    diff <(dpkg-deb -c "$built") <(dpkg-deb -c "$second/$name") >&2 || true
  fi
done
[[ ${#debs[@]} -eq 2 ]] || fail "expected the program's package and its -dbgsym, got: ${debs[*]}"

# Lintian on the .changes checks the package and its build information together. Lintian
# garbles a path with letters outside ASCII, so the .changes is named from its own folder,
# and lintian's scratch folder by a name of digits.
lintian_tmp='' lintian_status=0
descriptor_path lintian_tmp "$TMPDIR"
(cd "$first" && TMPDIR=$lintian_tmp lintian --pedantic --display-info --fail-on error,warning \
  "calculator_${version}_${arch}.changes") >"$out/lintian.log" 2>&1 || lintian_status=$?
echo "lintian --pedantic --display-info: $(grep -vc '^running with root privileges' "$out/lintian.log") lines"
grep -v '^running with root privileges' "$out/lintian.log" || true
[[ $lintian_status -eq 0 ]] || fail "lintian reports errors or warnings (exit code $lintian_status)"

[[ "$(dpkg-deb -f "$deb" Package)" == calculator ]] || fail "package name"
depends=$(dpkg-deb -f "$deb" Depends)
recommends=$(dpkg-deb -f "$deb" Recommends)
# The Qt libraries come from dpkg-shlibdeps; libqt6gui6 also holds the X11 platform plugin.
for needed in libqt6widgets6 libqt6gui6 libqt6core6 libc6 libstdc++6 fonts-dejavu-core; do
  [[ ", $depends," == *", $needed"[\ ,]* ]] || fail "Depends lacks $needed: $depends"
done
for wanted in qt6-wayland qt6-gtk-platformtheme qt6-translations-l10n; do
  [[ ", $recommends," == *", $wanted"[\ ,]* ]] || fail "Recommends lacks $wanted: $recommends"
done

contents=$(dpkg-deb -c "$deb" | awk '{print $6}')
for path in ./usr/share/doc/calculator/copyright ./usr/share/doc/calculator/changelog.gz \
            ./usr/share/man/man1/calculator.1.gz; do
  grep -qxF "$path" <<<"$contents" || fail "package lacks $path"
done
stray=$(grep -v '^\./usr/' <<<"$contents" | grep -vx '\./' || true)
[[ -z "$stray" ]] || fail "files outside /usr: $stray"

dpkg-deb -x "$deb" "$out/root"
program=$out/root/usr/bin/calculator
file -b "$program" | grep -q ', stripped' || fail "packaged program is not stripped"
! readelf -d "$program" | grep -qE 'R(UN)?PATH' || fail "packaged program has a run path"
# The program's only protectable C library calls (memcpy, memmove, memset) have sizes known
# at run time alone, so Fortify Source leaves them unchecked; Debian 12's C start files lack
# the control-flow marking. The build flags themselves are checked in the build log: blhc
# holds every compile and link to Debian's hardening flags (--debian: as Debian's compiler
# has them by default), and main.cpp's line shows the stack clash protection, which blhc
# does not know. The compile line quotes a path with a space or an apostrophe in it.
echo "hardening-check:"
hardening-check --nofortify --nocfprotection "$program" || fail "hardening-check"
blhc --debian --all "$first/build.log" >&2 || fail "blhc finds build flags missing in the build log"
compile=$(grep -E -- "-c .*/app/main\.cpp'?\$" "$first/build.log" || true)
[[ -n "$compile" ]] || fail "the build log shows no compile of app/main.cpp"
for flag in -D_FORTIFY_SOURCE=2 -fstack-protector-strong -fstack-clash-protection -Werror=format-security; do
  [[ " $compile " == *" $flag "* ]] || fail "main.cpp was compiled without $flag"
done

# The program's --version names the package's version: the project's version in CMake and
# debian/changelog's are one.
"$here/check-tree.sh" "$out/root" "$version" || fail "the unpacked package fails the tree checks"

[[ $failures -eq 0 ]] && echo "$(basename "$deb") (HEAD ${head:0:12}): $(wc -l <<<"$contents") entries, Depends: $depends"
exit $((failures > 0))
