#!/usr/bin/env bash
# Starts a real GL application with the runtime and a tab COUNT times (default 300), one after
# another on one private Xvfb, and counts the starts that did not end with the tab's first frame.
#   scripts/startup-stress.sh [COUNT] [BUILD_DIR] [JAVA COMMAND...]
# Each start listens on the inspector's port: run it where nothing else does (as root it takes a
# network namespace of its own).
set -u
top=$(cd "$(dirname "$0")/.." && pwd)
count=${1:-300}
build=${2:-$top/build}
shift $(($# < 2 ? $# : 2))
java=("$@")
[ ${#java[@]} -gt 0 ] || java=(java)
if [ "$(id -u)" = 0 ] && [ -z "${NEMBRA_IN_NETNS:-}" ] && unshare -n true 2>/dev/null; then
  exec unshare -n env NEMBRA_IN_NETNS=1 sh -c 'ip link set lo up && exec "$@"' sh "$0" "$count" "$build" "${java[@]}"
fi
if [ -z "${NEMBRA_STRESS_DISPLAY:-}" ]; then
  exec env NEMBRA_STRESS_DISPLAY=1 "$top/tests/support/with-xvfb.sh" "$0" "$count" "$build" "${java[@]}"
fi
program=("${java[@]}" -Djava.library.path=/usr/lib/jni:"$build/out"
  -cp "$build/out/nembra.jar:$build/tests/runtime/runtime_java_tests.jar:/usr/share/java/lwjgl.jar" StartupProgram)
failed=0
for run in $(seq "$count"); do
  output=$("${program[@]}" 2>&1)
  code=$?
  if [ "$code" != 0 ]; then
    failed=$((failed + 1))
    echo "start $run: exit code $code"
    { grep -m 6 -E 'SIGSEGV|SIGBUS|SIGABRT|Problematic frame|^# C ' <<<"$output"; grep -v '^#' <<<"$output" | tail -n 6; }
  fi
done
echo "$count starts, $failed failed"
[ "$failed" = 0 ]
