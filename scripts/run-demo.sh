#!/usr/bin/env bash
# Installs what is missing, builds Nembra and runs the demo. Arguments go to the demo:
#   scripts/run-demo.sh [--url URL] [--seconds N] [--screenshot FILE]
# Without a display the demo runs on a private Xvfb for a few seconds and saves a screenshot.
# NEMBRA_BUILD_DIR picks the build folder (default: build).
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
build=${NEMBRA_BUILD_DIR:-$top/build}

"$top/scripts/build.sh" "$build" nembra NembraHost nembra_jar nembra_demo_jar

out=$build/out
demo=(java -Djava.library.path="/usr/lib/jni:$out"
      -cp "/usr/share/java/lwjgl.jar:$out/nembra.jar:$out/nembra-demo.jar"
      marlune.vistan.demo.Demo)

if [ -n "${DISPLAY:-}" ]; then
  exec "${demo[@]}" "$@"
fi

shot=$build/demo-screenshot.png
echo "No DISPLAY: running the demo on Xvfb for 8 seconds."
# NEMBRA_USE_DISPLAY=0: the helper starts its own Xvfb whatever the caller's environment says.
NEMBRA_USE_DISPLAY=0 "$top/tests/support/with-xvfb.sh" "${demo[@]}" --seconds 8 --screenshot "$shot" "$@"
echo "The demo's last frame: $shot"
