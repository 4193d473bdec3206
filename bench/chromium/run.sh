#!/usr/bin/env bash
# Side-by-side benchmark: the same animated page into a GL texture through Nembra and through
# headless Chromium (DevTools screencast), then both systems' figures and their ratios.
#   bench/chromium/run.sh [--seconds N] [--warmup N] [--poll-hz N]
# Installs Chromium when it is missing (it is big, so the project's installer leaves it out).
# NEMBRA_BUILD_DIR picks the build folder (default: build).
set -euo pipefail
top=$(cd "$(dirname "$0")/../.." && pwd)
build=${NEMBRA_BUILD_DIR:-$top/build}

"$top/scripts/install-deps.sh"
if ! command -v chromium >/dev/null; then
  echo "installing chromium"
  sudo=""
  [ "$(id -u)" = 0 ] || sudo="sudo"
  export DEBIAN_FRONTEND=noninteractive
  $sudo apt-get -o DPkg::Lock::Timeout=600 update -qq
  $sudo apt-get -o DPkg::Lock::Timeout=600 install -y -qq --no-install-recommends chromium >/dev/null
fi
# CMake's JNI search can settle on another JDK on the machine; point it at the javac in use.
[ -n "${JAVA_HOME:-}" ] || export JAVA_HOME=$(dirname "$(dirname "$(readlink -f "$(command -v javac)")")")
# The build's output goes to a log, shown only when the build fails.
mkdir -p "$build"
log=$build/build.log
if ! { cmake -S "$top" -B "$build" && cmake --build "$build" -j"$(nproc)" --target nembra NembraHost nembra_jar nembra_texture_bench_jar; } >"$log" 2>&1; then
  tail -n 40 "$log"
  echo "The build failed; its whole output is in $log" >&2
  exit 1
fi

out=$build/out
bench=(java -Djava.library.path="/usr/lib/jni:$out"
       -cp "$out/nembra-texture-bench.jar:$out/nembra.jar:/usr/share/java/lwjgl.jar:/usr/share/java/gson.jar"
       marlune.vistan.bench.TextureBench "$@")
# The GL context needs an X display; without one the bench uses a private Xvfb.
if [ -n "${DISPLAY:-}" ]; then
  exec "${bench[@]}"
fi
NEMBRA_USE_DISPLAY=0 exec "$top/tests/support/with-xvfb.sh" "${bench[@]}"
