#!/bin/sh
# SPDX-License-Identifier: MIT
# Builds the Debian packages notepack and notepack-cli from the built tree
# with cpack and checks their control fields, their files, their
# dependencies (each package's come from its own program), the changelog,
# the hardening of the programs when the build used dpkg-buildflags, and
# what lintian says.
# Usage: package-check.sh BUILD_DIR EXPECTED_FILES WORK_DIR VERSION HARDENED(0|1)
set -eu
build=$1 expected=$2 work=$3 version=$4 hardened=$5
. "$(dirname "$0")/check-tree.sh"

rm -rf "$work"
mkdir -p "$work"
"${CPACK:-cpack}" --config "$build/CPackConfig.cmake" -G DEB -B "$work" > "$work/cpack.log" 2>&1 || {
  cat "$work/cpack.log"
  fail "cpack failed"
}
architecture=$(dpkg --print-architecture)
packages="notepack notepack-cli"
for package in $packages; do
  [ -f "$work/${package}_${version}_${architecture}.deb" ] ||
    fail "cpack wrote no ${package}_${version}_${architecture}.deb: $(ls "$work")"
done
extra=$(cd "$work" && ls *.deb | grep -v -x -e "notepack_${version}_${architecture}.deb" \
  -e "notepack-cli_${version}_${architecture}.deb" || true)
[ -z "$extra" ] || fail "cpack wrote packages nobody asked for: $extra"

# names: the package names of a Depends field, one a line, sorted.
names() {
  tr ',|' '\n\n' | sed 's/^ *//; s/[ (].*//' | sed '/^$/d' | LC_ALL=C sort -u
}

# The libraries a program links, as dpkg-shlibdeps names their packages.
linked_packages() {
  mkdir -p "$work/shlibdeps/debian"
  : > "$work/shlibdeps/debian/control"
  (cd "$work/shlibdeps" && dpkg-shlibdeps -O -e"$1" 2> "$work/shlibdeps.log") |
    sed -n 's/^shlibs:Depends=//p' | names
}

for package in $packages; do
  deb="$work/${package}_${version}_${architecture}.deb"
  root="$work/$package/root"
  mkdir -p "$work/$package"
  field() {
    dpkg-deb -f "$deb" "$1"
  }
  check_field() {
    [ "$(field "$1")" = "$2" ] || fail "$package: $1 is \"$(field "$1")\", not \"$2\""
  }
  check_field Package "$package"
  check_field Version "$version"
  check_field Architecture "$architecture"
  check_field Section utils
  check_field Priority optional
  check_field Homepage https://github.com/notepack/notepack
  field Maintainer | grep -q '^[^<]*<[^@>]*@[^>]*>$' ||
    fail "$package: Maintainer \"$(field Maintainer)\" has no address"
  [ "$(field Description | sed -n 2p)" != "" ] || fail "$package: the description has no long part"
  field Description | head -n 1 > "$work/$package/synopsis"

  # Every member owned by root; nothing but the data files and the sums.
  dpkg-deb -c "$deb" > "$work/$package/contents"
  if grep -v ' root/root ' "$work/$package/contents"; then
    fail "$package: the members above are not owned by root"
  fi
  dpkg-deb -x "$deb" "$root"
  check_tree "$root" "$expected" "$work/$package" "$package"
  dpkg-deb -e "$deb" "$work/$package/control"
  extra=$(ls "$work/$package/control" | grep -vx -e control -e md5sums || true)
  [ -z "$extra" ] || fail "$package: maintainer scripts it should not need: $extra"

  # The changelog belongs to this release.
  changelog="$root/usr/share/doc/$package/changelog.gz"
  for item in "Source notepack" "Version $version"; do
    found=$(zcat "$changelog" | dpkg-parsechangelog -l- -S "${item% *}")
    [ "$found" = "${item#* }" ] || fail "$package: the changelog's ${item% *} is $found, not ${item#* }"
  done

  binary="$root/usr/bin/$package"
  file "$binary" | grep -q ', stripped' || fail "$package is not stripped: $(file "$binary")"
  if readelf -d "$binary" | grep -E 'RPATH|RUNPATH'; then
    fail "$package has a run path"
  fi

  # Depends names what the program links, and for the window the platform
  # plugins that Qt only recommends; nothing else.
  linked=$(linked_packages "$binary") || fail "dpkg-shlibdeps failed: $(cat "$work/shlibdeps.log")"
  [ -n "$linked" ] || fail "$package: dpkg-shlibdeps found no library: $(cat "$work/shlibdeps.log")"
  wanted=$linked
  [ "$package" = notepack ] && wanted=$(printf '%s\nqt6-qpa-plugins\n' "$linked" | LC_ALL=C sort -u)
  depends=$(field Depends | names)
  [ "$depends" = "$wanted" ] ||
    fail "$package: Depends names $(echo $depends), but the program links $(echo $linked)"
  printf '%s\n' "$depends" > "$work/$package/depends"

  if [ "$hardened" = 1 ]; then
    readelf -hW "$binary" | grep -q 'Type: *DYN' || fail "$package is not position-independent"
    readelf -lW "$binary" | grep -q 'GNU_RELRO' || fail "$package has no read-only relocations (relro)"
    readelf -dW "$binary" | grep -q -E 'BIND_NOW|FLAGS_1.*NOW' || fail "$package is not bound at once (bindnow)"
    readelf --dyn-syms -W "$binary" > "$work/$package/symbols"
    grep -q '__stack_chk_fail' "$work/$package/symbols" || fail "$package has no stack protector"
    grep -q -E ' __[a-z_]+_chk(@|$)' "$work/$package/symbols" || fail "$package calls no fortified function"
  fi
done
grep -q -x 'libqt6widgets6' "$work/notepack/depends" || fail "notepack does not depend on Qt's widgets"
recommends=$(dpkg-deb -f "$work/notepack_${version}_${architecture}.deb" Recommends)
[ "$recommends" = qt6-translations-l10n ] ||
  fail "notepack recommends \"$recommends\", not Qt's translations (qt6-translations-l10n)"
cmp -s "$work/notepack/synopsis" "$work/notepack-cli/synopsis" &&
  fail "both packages have the synopsis \"$(cat "$work/notepack/synopsis")\""

if command -v lintian > /dev/null; then
  lintian --pedantic --fail-on error,warning "$work"/*.deb > "$work/lintian.log" 2>&1 || {
    cat "$work/lintian.log"
    fail "lintian found errors or warnings"
  }
  grep -v 'running with root privileges' "$work/lintian.log" || true
fi

# apt resolves the dependencies without installing anything; only where the
# package lists are there to resolve them with.
if [ "$(id -u)" -eq 0 ] && command -v apt-get > /dev/null &&
  ls /var/lib/apt/lists/*_Packages* > /dev/null 2>&1; then
  apt-get install --simulate --reinstall -q "$work"/*.deb > "$work/apt.log" 2>&1 || {
    cat "$work/apt.log"
    fail "apt-get cannot install the packages"
  }
  for package in $packages; do
    grep -q "^Inst $package " "$work/apt.log" || {
      cat "$work/apt.log"
      fail "apt-get would not install $package"
    }
  done
fi
echo "PASS: $packages $version; hardening $([ "$hardened" = 1 ] && echo checked || echo "not checked (build without dpkg-buildflags)")"
