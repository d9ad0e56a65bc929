#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Builds Notepack and starts it; arguments (files and folders to list) go to
# the program, which starts in the caller's folder so that relative paths
# name the caller's files.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/install-deps.sh" run

cmake -S "$root" -B "$root/build/release" -G Ninja -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF \
  -DNOTEPACK_BUILD_BENCH=OFF
cmake --build "$root/build/release" -j "$(nproc)"
exec "$root/build/release/shell/notepack" "$@"
