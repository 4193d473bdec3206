#!/usr/bin/env bash
# Side-by-side benchmark: the same animated page into a GL texture through Nembra and through
# headless Chromium (DevTools screencast), in interleaved rounds at 1280x720 and 1920x1080, then
# every variant's medians and their ratios.
#   bench/chromium/run.sh [--rounds N] [--sizes WxH,...] [--variants V,...] [--seconds N] [--warmup N] [--poll-hz N]
# A variant is nembra or chromium with optional environment values, such as nembra+LP_NUM_THREADS=4.
# Run it as a whole under `taskset -c 0,1` to see a 2-core machine.
# Installs Chromium when it is missing (it is big, so the project's installer leaves it out).
# NEMBRA_BUILD_DIR picks the build folder (default: build).
set -euo pipefail
top=$(cd "$(dirname "$0")/../.." && pwd)
build=${NEMBRA_BUILD_DIR:-$top/build}

"$top/scripts/install-deps.sh" chromium
"$top/scripts/build.sh" "$build" nembra NembraHost nembra_jar nembra_texture_bench_jar

out=$build/out
bench=(java -Djava.library.path="/usr/lib/jni:$out"
       -cp "$out/nembra-texture-bench.jar:$out/nembra.jar:/usr/share/java/lwjgl.jar:/usr/share/java/gson.jar"
       marlune.vistan.bench.TextureBench "$@")
# The GL context needs an X display; without one the bench uses a private Xvfb.
if [ -n "${DISPLAY:-}" ]; then
  exec "${bench[@]}"
fi
NEMBRA_USE_DISPLAY=0 exec "$top/tests/support/with-xvfb.sh" "${bench[@]}"
