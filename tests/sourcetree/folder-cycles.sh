#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The top-level folders are layers: a file may include from its own folder
# and from the folders beneath it, never from one above. This derives the
# folder graph from the #include "..." lines of the tree's C++ files and fails
# when the graph has a cycle, naming the folders in it and an include line of
# each step.
# An include is looked up as the compiler does, beside the including file
# first; otherwise it is the file of that name elsewhere in the tree (in the
# including file's own folder when several share the name). A configured
# header (name.h.in) stands for the header it makes. Includes that name no
# file of the tree (the system's, Qt's, generated ones) are left out.
# Usage: folder-cycles.sh SOURCE_DIR
set -euo pipefail
source_dir=$(cd "$1" && pwd)
cd "$source_dir"

# The tree's files, without build folders or hidden ones.
if git rev-parse --is-inside-work-tree > /dev/null 2>&1; then
  mapfile -t files < <(git ls-files --cached --others --exclude-standard -- \
    '*.h' '*.hpp' '*.cpp' '*.cc' '*.h.in')
else
  mapfile -t files < <(find . -mindepth 1 \( -name 'build*' -o -name '.*' \) -prune -o -type f \
    \( -name '*.h' -o -name '*.hpp' -o -name '*.cpp' -o -name '*.cc' -o -name '*.h.in' \) \
    -print | sed 's|^\./||')
fi
# Deleted files that git still lists are gone from the tree.
for i in "${!files[@]}"; do
  [ -f "${files[$i]}" ] || unset 'files[i]'
done

if [ ${#files[@]} -eq 0 ]; then
  echo "No C++ files in $source_dir"
  exit 0
fi

edges=$(mktemp)
trap 'rm -f "$edges"' EXIT
# Each include as "file<TAB>line<TAB>target", after the list of the tree's files.
{
  printf '%s\n' "${files[@]}"
  echo
  grep -nHE '^[[:space:]]*#[[:space:]]*include[[:space:]]*"' -- "${files[@]}" |
    sed -E 's/^([^:]+):([0-9]+):[^"]*"([^"]+)".*/\1\t\2\t\3/'
} | awk -F'\t' '
  function top(path) { return index(path, "/") ? substr(path, 1, index(path, "/") - 1) : "." }
  function dir(path) { return index(path, "/") ? substr(path, 1, match(path, "/[^/]*$") - 1) : "." }
  function base(path) { return substr(path, match(path, "[^/]*$")) }
  function unconfigured(path) { sub(/\.in$/, "", path); return path }
  function edge(from, to, where) { if (from != to) print from, to, where }
  # The path without its "." and ".." steps.
  function normal(path,    parts, count, kept, i, result) {
    count = split(path, parts, "/"); kept = 0
    for (i = 1; i <= count; ++i) {
      if (parts[i] == "." || parts[i] == "") continue
      if (parts[i] == ".." && kept > 0 && parts[kept] != "..") { --kept; continue }
      parts[++kept] = parts[i]
    }
    result = kept ? parts[1] : "."
    for (i = 2; i <= kept; ++i) result = result "/" parts[i]
    return result
  }
  !listed && $0 == "" { listed = 1; next }
  !listed { name = unconfigured($0); exists[name] = 1; named[base(name)] = named[base(name)] SUBSEP name; next }
  {
    file = $1; target = $3; from = top(unconfigured(file)); where = file ":" $2
    beside = normal(dir(file) "/" target)
    if (beside in exists) { edge(from, top(beside), where); next }
    if (target in exists) { edge(from, top(target), where); next }
    count = split(substr(named[base(target)], 2), candidates, SUBSEP)
    own = 0
    for (i = 1; i <= count; ++i) {
      tail = "/" target
      if (candidates[i] != target && substr(candidates[i], length(candidates[i]) - length(tail) + 1) != tail)
        candidates[i] = ""
      else if (top(candidates[i]) == from)
        own = 1
    }
    # Several files of that name: the one in the including folder, else all.
    for (i = 1; i <= count; ++i)
      if (candidates[i] != "" && (!own || top(candidates[i]) == from))
        edge(from, top(candidates[i]), where)
  }
' | sort -u -k1,2 > "$edges"

if loop=$(cut -d' ' -f1,2 "$edges" | tsort 2>&1 > /dev/null) && [ -z "$loop" ]; then
  echo "No cycle among the folders:"
  cut -d' ' -f1,2 "$edges" | sed 's/ / -> /'
  exit 0
fi

# tsort names the folders of a cycle it meets, one a line.
members=$(printf '%s\n' "$loop" | sed -n 's/^tsort: //p' | grep -v ': input contains a loop' | sort -u)
echo "The folders include each other in a cycle:" >&2
while read -r from to where; do
  if grep -qxF "$from" <<< "$members" && grep -qxF "$to" <<< "$members"; then
    echo "  $from -> $to (as $where)" >&2
  fi
done < "$edges"
exit 1
