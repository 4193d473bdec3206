#!/usr/bin/env bash
# Prints the page channel's figures. Usage: bench/channel/run.sh [build-dir]
set -euo pipefail
top=$(cd "$(dirname "$0")/../.." && pwd)
out=${1:-$top/build}/out
exec "$top/tests/support/with-xvfb.sh" java -Djava.library.path=/usr/lib/jni:"$out" \
  -cp "$out/nembra.jar:$out/nembra-channel-bench.jar:/usr/share/java/lwjgl.jar" marlune.vistan.bench.ChannelBench
