#!/usr/bin/env bash
# Installs what is missing, builds Nembra and runs every test through ctest.
# Usage: scripts/test.sh [build-dir]   (NEMBRA_SANITIZE=address|thread for a sanitizer build)
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$top/build${NEMBRA_SANITIZE:+-$NEMBRA_SANITIZE}}
NEMBRA_CMAKE_ARGS="-DNEMBRA_SANITIZE=${NEMBRA_SANITIZE:-}" "$top/scripts/build.sh" "$build"
# Every runtime test process listens on the inspector's port, so tests run one at a time. As root
# the suite gets a network namespace of its own, so that it shares that port with nothing else on
# the machine (a running demo, another suite); tests talk to 127.0.0.1 only.
run=(ctest --test-dir "$build" --output-on-failure --timeout 600)
if [ "$(id -u)" = 0 ] && [ -z "${NEMBRA_IN_NETNS:-}" ] && unshare -n true 2>/dev/null; then
  exec unshare -n env NEMBRA_IN_NETNS=1 sh -c 'ip link set lo up && exec "$@"' sh "${run[@]}"
fi
exec "${run[@]}"
