#!/usr/bin/env bash
# Java call -> DOM event latency of GLTab's page input, and key presses per second without loss.
#   bench/input/run-page-input.sh [EVENTS]      NEMBRA_BUILD_DIR picks the build folder (default: build).
# Without a DISPLAY it runs on a private Xvfb. As root it gets a network namespace of its own, so
# that its inspector port is shared with nothing else.
set -euo pipefail
top=$(cd "$(dirname "$0")/../.." && pwd)
build=${NEMBRA_BUILD_DIR:-$top/build}
"$top/scripts/build.sh" "$build" nembra NembraHost nembra_jar nembra_page_input_bench
out=$build/out
bench=(java -Djava.library.path="/usr/lib/jni:$out" -cp "$out/nembra-page-input-bench.jar:$out/nembra.jar:/usr/share/java/lwjgl.jar"
       PageInputBench "$@")
[ -n "${DISPLAY:-}" ] || bench=("$top/tests/support/with-xvfb.sh" "${bench[@]}")
if [ "$(id -u)" = 0 ] && unshare -n true 2>/dev/null; then
  exec unshare -n sh -c 'ip link set lo up && exec "$@"' sh "${bench[@]}"
fi
exec "${bench[@]}"
