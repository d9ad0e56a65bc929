#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Fails when a C++ file of the tree is not formatted as .clang-format says,
# naming the file and the lines clang-format would change. Format a file with
# clang-format -i FILE (Debian's clang-format package).
# Usage: scripts/check-format.sh [SOURCE_DIR]
set -euo pipefail
cd "${1:-$(dirname "$0")/..}"
if ! command -v clang-format > /dev/null; then
  echo "clang-format is missing: scripts/install-deps.sh test installs it" >&2
  exit 1
fi
if git rev-parse --is-inside-work-tree > /dev/null 2>&1; then
  mapfile -t files < <(git ls-files --cached --others --exclude-standard -- '*.h' '*.cpp')
else
  mapfile -t files < <(find . -mindepth 1 \( -name 'build*' -o -name '.*' \) -prune -o -type f \
    \( -name '*.h' -o -name '*.cpp' \) -print)
fi
existing=()
for file in "${files[@]}"; do
  [ -f "$file" ] && existing+=("$file")
done
[ ${#existing[@]} -eq 0 ] && exit 0
clang-format --dry-run -Werror "${existing[@]}"
echo "${#existing[@]} C++ files formatted as .clang-format says"
