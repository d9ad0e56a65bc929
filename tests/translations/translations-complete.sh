#!/bin/sh
# SPDX-License-Identifier: MIT
# Fails while a text of the window has no finished translation: lupdate
# brings a copy of each .ts file up to date with the code, and every message
# it then holds unfinished (new or changed in the code), vanished (gone from
# the code) or with an empty translation is named.
# Usage: translations-complete.sh LUPDATE SOURCES.lst TS_FILE...
set -eu
lupdate=$1
sources=$2
shift 2

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
status=0
for ts in "$@"; do
  copy=$work/$(basename "$ts")
  cp "$ts" "$copy"
  "$lupdate" -silent -locations none "@$sources" -ts "$copy"
  # The source text of each message whose translation is not finished.
  awk -v file="$(basename "$ts")" '
    /<source>/ { source = $0; sub(/^ *<source>/, "", source); sub(/<\/source>.*/, "", source) }
    /<translation[^>]*type="(unfinished|vanished|obsolete)"/ ||
    /<translation><\/translation>/ || /<translation\/>/ || /<numerusform><\/numerusform>/ {
      print file ": no finished translation for: " source; found = 1
    }
    END { exit found }' "$copy" || status=1
done
exit $status
