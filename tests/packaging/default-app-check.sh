#!/bin/sh
# SPDX-License-Identifier: MIT
# Installs the build into a scratch prefix and asks xdg-mime, as a desktop
# without a default for a type does, which application opens text files and
# which opens folders: Notepack may be offered for text, never for folders.
# Both before and after update-desktop-database has written its cache.
# Usage: default-app-check.sh BUILD_DIR WORK_DIR
set -eu
build=$1 work=$2
desktop_id=io.github.notepack.Notepack.desktop

fail() {
  echo "FAIL: $*" >&2
  exit 1
}

rm -rf "$work"
mkdir -p "$work/home" "$work/config" "$work/config-dirs"
"${CMAKE:-cmake}" --install "$build" --prefix "$work/prefix" > "$work/install.log" ||
  fail "cmake --install failed; see $work/install.log"
[ -f "$work/prefix/share/applications/$desktop_id" ] || fail "no $desktop_id was installed"

# Only the scratch prefix and empty configuration folders are searched, and
# no desktop environment is detected, so no default is set anywhere.
default_for() {
  env -i PATH="$PATH" HOME="$work/home" XDG_CURRENT_DESKTOP=X-Generic \
    XDG_CONFIG_HOME="$work/config" XDG_CONFIG_DIRS="$work/config-dirs" \
    XDG_DATA_HOME="$work/home/data" XDG_DATA_DIRS="$work/prefix/share" \
    xdg-mime query default "$1"
}

check_defaults() {
  state=$1
  # Text files: the desktop entry is found at all, so the folder check below
  # can tell something.
  text=$(default_for text/plain)
  [ "$text" = "$desktop_id" ] ||
    fail "$state: xdg-mime names \"$text\" for text/plain, not $desktop_id"
  folder=$(default_for inode/directory)
  case "$folder" in
    *notepack*|*Notepack*) fail "$state: Notepack is the default for folders ($folder)" ;;
  esac
}

check_defaults "without a desktop database"
if command -v update-desktop-database > /dev/null; then
  update-desktop-database "$work/prefix/share/applications"
  check_defaults "with the desktop database"
fi
echo "PASS: Notepack opens text/plain, and folders are left to other programs"
