#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# folder-cycles.sh must pass a layered tree and fail, naming the folders, on
# one whose folders include each other. Each case is a small tree of files,
# written as "path: the files it includes", outside any git checkout.
# Usage: folder-cycles-check.sh FOLDER_CYCLES_SCRIPT
set -euo pipefail
checker=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0

# make_tree FOLDER "path: include include" ...
make_tree() {
  local folder=$1 line path include
  shift
  for line in "$@"; do
    path=${line%%:*}
    mkdir -p "$folder/$(dirname "$path")"
    : > "$folder/$path"
    for include in ${line#*:}; do
      printf '#include "%s"\n' "$include" >> "$folder/$path"
    done
  done
}

# expect NAME pass|cycle "EXPECTED EDGE"... -- TREE LINES...
expect() {
  local name=$1 outcome=$2 edges=() output status=0 edge
  shift 2
  while [ "$1" != -- ]; do edges+=("$1"); shift; done
  shift
  local tree="$work/$name"
  make_tree "$tree" "$@"
  output=$(bash "$checker" "$tree" 2>&1) || status=$?
  if [ "$outcome" = pass ] && [ $status -ne 0 ]; then
    echo "FAIL $name: a cycle was reported in a layered tree:" >&2
    echo "$output" >&2
    failures=$((failures + 1))
    return
  fi
  if [ "$outcome" = cycle ] && [ $status -ne 1 ]; then
    echo "FAIL $name: exit status $status instead of 1 for a cycle:" >&2
    echo "$output" >&2
    failures=$((failures + 1))
    return
  fi
  for edge in "${edges[@]}"; do
    if ! grep -qF -- "$edge" <<< "$output"; then
      echo "FAIL $name: \"$edge\" is missing from:" >&2
      echo "$output" >&2
      failures=$((failures + 1))
    fi
  done
}

expect layered pass "kit -> core" "window -> kit" -- \
  "core/format.h:" "core/format.cpp: format.h <vector>" \
  "kit/menu.h: format.h" "window/main.cpp: menu.h format.h QWidget"
expect two_folders_in_a_loop cycle "kit -> window (as kit/menu.cpp:1)" \
  "window -> kit (as window/main.cpp:1)" -- \
  "kit/menu.h:" "kit/menu.cpp: main.h" "window/main.h:" "window/main.cpp: menu.h"
expect three_folders_in_a_loop cycle "a -> b" "b -> c" "c -> a" -- \
  "a/one.h: two.h" "b/two.h: three.h" "c/three.h: one.h"
expect own_folder_first pass "window -> kit" -- \
  "kit/common.h:" "kit/menu.h: common.h" "window/common.h:" "window/main.cpp: common.h menu.h"
expect path_beside_the_file cycle "kit -> window (as kit/menu.cpp:1)" -- \
  "kit/menu.h:" "kit/menu.cpp: ../window/main.h" "window/main.h:" "window/main.cpp: ../kit/menu.h"
expect configured_header cycle "core -> app (as core/format.cpp:1)" -- \
  "app/version.h.in: format.h" "core/format.h:" "core/format.cpp: version.h"
expect unknown_headers_left_out pass -- \
  "core/format.cpp: generated.h QString gtest/gtest.h"

if [ $failures -ne 0 ]; then
  exit 1
fi
echo "folder-cycles.sh tells layered trees from cyclic ones"
