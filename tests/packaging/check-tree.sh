# SPDX-License-Identifier: MIT
# Shared by install-check.sh and package-check.sh (sourced, not run).

fail() {
  echo "FAIL: $*" >&2
  exit 1
}

# check_tree ROOT EXPECTED_FILES WORK [PACKAGE]: ROOT/usr holds exactly the
# listed files (of PACKAGE alone, when given), none of them writable by
# others, the programs executable, the compressed files good. Its variables
# start with tree_, as sh has no local ones.
check_tree() {
  tree_root=$1 tree_expected=$2 tree_work=$3 tree_package=${4:-}
  [ -d "$tree_root/usr" ] || fail "nothing was installed under $tree_root/usr"
  grep -v -e '^#' -e '^$' "$tree_expected" |
    awk -v package="$tree_package" 'package == "" || $1 == package { print $2 }' |
    LC_ALL=C sort > "$tree_work/expected-files"
  [ -s "$tree_work/expected-files" ] || fail "$tree_expected lists no file of ${tree_package:-any package}"
  (cd "$tree_root/usr" && find . ! -type d | sed 's|^\./||' | LC_ALL=C sort) > "$tree_work/installed-files"
  diff -u "$tree_work/expected-files" "$tree_work/installed-files" ||
    fail "the installed files (+) differ from those of ${tree_package:-every package} in $tree_expected (-)"
  tree_writable=$(find "$tree_root" -perm -o+w ! -type l)
  [ -z "$tree_writable" ] || fail "writable by others: $tree_writable"
  for tree_program in $(grep '^bin/' "$tree_work/expected-files"); do
    [ -x "$tree_root/usr/$tree_program" ] || fail "usr/$tree_program is not executable"
  done
  for tree_compressed in $(grep '\.gz$' "$tree_work/expected-files"); do
    gzip -t "$tree_root/usr/$tree_compressed" || fail "$tree_compressed is not a good gzip file"
  done
}
