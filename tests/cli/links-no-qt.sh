#!/bin/sh
# SPDX-License-Identifier: MIT
# Fails when the program links a Qt library, or when its libraries cannot be read.
# Usage: links-no-qt.sh READELF PROGRAM
set -eu
needed=$("$1" -d "$2" | grep NEEDED) || { echo "FAIL: no libraries listed for $2" >&2; exit 1; }
echo "$needed"
if echo "$needed" | grep -qi qt; then
  echo "FAIL: $2 links Qt" >&2
  exit 1
fi
