#!/usr/bin/env bash
# Installs what is missing, builds Nembra and runs every test through ctest.
# Usage: scripts/test.sh [build-dir]   (NEMBRA_SANITIZE=address|thread for a sanitizer build)
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$top/build${NEMBRA_SANITIZE:+-$NEMBRA_SANITIZE}}
NEMBRA_CMAKE_ARGS="-DNEMBRA_SANITIZE=${NEMBRA_SANITIZE:-}" "$top/scripts/build.sh" "$build"
# Every runtime test process listens on the inspector port, so tests run one at a time.
ctest --test-dir "$build" --output-on-failure --timeout 600
