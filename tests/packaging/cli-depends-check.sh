#!/bin/sh
# SPDX-License-Identifier: MIT
# The packer needs no GUI: its package, which package-check.sh has made and
# checked against what the program links, depends on no Qt library.
# Usage: cli-depends-check.sh PACKAGE_WORK_DIR
set -eu
depends=$1/notepack-cli/depends
[ -s "$depends" ] || { echo "FAIL: no dependencies recorded in $depends" >&2; exit 1; }
if grep '^libqt6' "$depends"; then
  echo "FAIL: notepack-cli depends on the Qt libraries above" >&2
  exit 1
fi
echo "PASS: notepack-cli depends on $(tr '\n' ' ' < "$depends")"
