#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Installs the Debian packages that building and testing Notepack need, when
# some are missing: as root directly, otherwise through sudo.
# Usage: scripts/install-deps.sh run|test|bench|fuzz|screenshot
set -euo pipefail

# qt6-tools-dev and qt6-l10n-tools build the translations; Qt's own texts in
# the user's language come from qt6-translations-l10n.
packages=(cmake ninja-build g++ qt6-base-dev libgl-dev qt6-tools-dev qt6-l10n-tools
  qt6-translations-l10n)
case "${1:-run}" in
  run) ;;
  # The packaging tests validate the desktop files and manual pages, build the
  # .deb packages and check them with lintian; the packer's tests watch and
  # interrupt its system calls with strace; one window test starts the program
  # on a virtual display and drives it; clang-format checks the formatting.
  test) packages+=(libgtest-dev libgmock-dev desktop-file-utils appstream shared-mime-info
    groff-base mandoc dpkg-dev file xdg-utils lintian strace xvfb xauth xdotool clang-format) ;;
  bench) packages+=(libgtest-dev libgmock-dev) ;;
  fuzz) packages=(cmake ninja-build clang libclang-rt-14-dev libgtest-dev libgmock-dev) ;;
  screenshot) packages+=(xvfb xauth x11-apps xdotool imagemagick) ;;
  *) echo "usage: $0 run|test|bench|fuzz|screenshot" >&2; exit 2 ;;
esac

missing=()
for package in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed' ||
    missing+=("$package")
done
[ ${#missing[@]} -eq 0 ] && exit 0

as_root=()
if [ "$(id -u)" -ne 0 ]; then
  if ! command -v sudo > /dev/null; then
    echo "Missing Debian packages: ${missing[*]}; run this as root, or install them." >&2
    exit 1
  fi
  echo "Installing the missing Debian packages with sudo: ${missing[*]}" >&2
  as_root=(sudo)
fi
"${as_root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get update -q
"${as_root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -q --no-install-recommends "${missing[@]}"
