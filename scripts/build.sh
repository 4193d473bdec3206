#!/usr/bin/env bash
# Installs what is missing, then configures and builds Nembra.
#   scripts/build.sh BUILD_DIR [TARGET...]   (no target: everything; extra cmake -D options in
#   NEMBRA_CMAKE_ARGS). The build's output goes to BUILD_DIR/build.log, shown when it fails.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
build=$1
shift

"$top/scripts/install-deps.sh"
targets=()
for target in "$@"; do targets+=(--target "$target"); done
mkdir -p "$build"
log=$build/build.log
# shellcheck disable=SC2086
if ! { cmake -S "$top" -B "$build" ${NEMBRA_CMAKE_ARGS:-} && cmake --build "$build" -j"$(nproc)" "${targets[@]}"; } >"$log" 2>&1; then
  tail -n 40 "$log"
  echo "The build failed; its whole output is in $log" >&2
  exit 1
fi
