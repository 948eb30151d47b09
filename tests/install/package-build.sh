# shellcheck shell=bash
# The Debian package built from the committed HEAD of a source tree, as an archive would
# build it, for the package tests (check-deb.sh, check-autopkgtest.sh). Source it:
#
#   source "$here/package-build.sh"
#   package_head "$source_dir"     # sets head; exits 77 (skipped) where there is no checkout
#   package_build DIR TZ LOCALE UMASK [PROFILE]
#
# package_head names the uncommitted changes of the work tree, which the package lacks.
# package_build clones HEAD into DIR/calculator and runs `dpkg-buildpackage -us -uc -b` there
# under the time zone, locale and umask given, with the build profile given (nocheck, say);
# the packages land in DIR, the build's log in DIR/build.log, of which a failed build shows
# the end. --shared borrows the objects of the source repository, so any HEAD, even a
# detached one, can be checked out without copying the history.

# shellcheck source=tools/shell/descriptor-path.sh
source "$(dirname "${BASH_SOURCE[0]}")/../../tools/shell/descriptor-path.sh"

package_source='' head=''

package_head() {
  package_source=$1
  head=$(git -C "$package_source" rev-parse --verify --quiet HEAD) ||
    { echo "SKIP: $package_source is no git checkout"; exit 77; }
  local changes
  changes=$(git -C "$package_source" status --porcelain --untracked-files=no)
  [[ -z "$changes" ]] ||
    printf 'NOTE: the package is built from HEAD %s, without these uncommitted changes:\n%s\n' \
      "${head:0:12}" "$changes"
}

package_build() {
  local dir=$1 tmp
  mkdir -p "$dir"
  git clone --quiet --shared --no-checkout "$package_source" "$dir/calculator"
  git -C "$dir/calculator" -c advice.detachedHead=false checkout --quiet "$head"
  # The compiler names its temporary files (in TMPDIR) unquoted in what it prints of its
  # link, and CMake's first look at the compiler reads that line as a shell would: a quote
  # in the folder's path ended the line there, CMake missed the library folders and the
  # architecture's, and found no Qt. The build takes its temporary folder by a name of
  # digits.
  descriptor_path tmp "$TMPDIR"
  (cd "$dir/calculator" && umask "$4" && TZ=$2 LC_ALL=$3 DEB_BUILD_OPTIONS="parallel=$(nproc)" \
    TMPDIR=$tmp dpkg-buildpackage -us -uc -b ${5:+"--build-profiles=$5"}) >"$dir/build.log" 2>&1 ||
    { tail -n 40 "$dir/build.log" >&2; echo "FAIL: dpkg-buildpackage in $dir" >&2; return 1; }
}
