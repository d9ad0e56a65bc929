#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# scripts/run.sh must start Notepack in the caller's folder, so that relative
# paths name the caller's files. The script runs from a copy of the tree in
# which installing, configuring and building are stand-ins that do nothing,
# and the built program is a stand-in that tells its folder and arguments.
# Usage: run-sh-check.sh SOURCE_DIR
set -euo pipefail
source_dir=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

tree="$work/tree with space"
mkdir -p "$tree/scripts" "$tree/build/release/shell" "$work/bin" "$work/caller/notes"
cp "$source_dir/scripts/run.sh" "$tree/scripts/run.sh"
printf '#!/bin/sh\nexit 0\n' > "$tree/scripts/install-deps.sh"
printf '#!/bin/sh\nexit 0\n' > "$work/bin/cmake"
cat > "$tree/build/release/shell/notepack" <<'PROGRAM'
#!/bin/sh
pwd
for argument in "$@"; do
  if [ -e "$argument" ]; then echo "found $argument"; else echo "missing $argument"; fi
done
PROGRAM
chmod +x "$tree/scripts/run.sh" "$tree/scripts/install-deps.sh" "$work/bin/cmake" \
  "$tree/build/release/shell/notepack"
echo text > "$work/caller/notes/a.txt"

output=$(cd "$work/caller" && PATH="$work/bin:$PATH" "$tree/scripts/run.sh" notes/a.txt notes) ||
  fail "run.sh exited with $?: $output"
expected="$work/caller
found notes/a.txt
found notes"
[ "$output" = "$expected" ] || fail "run.sh started the program as
$output
instead of
$expected"
echo "run.sh keeps the caller's folder"
