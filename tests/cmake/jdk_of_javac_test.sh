#!/usr/bin/env bash
# Every JDK on the machine, named by PATH and then by JAVA_HOME, gives CMake its own headers and
# JVM, whatever other JDKs lie beside it.
#   jdk_of_javac_test.sh JdkOfJavac.cmake WORK_DIR
set -euo pipefail
module=$1
work=$2
rm -rf "$work"
mkdir -p "$work/project"
cat >"$work/project/CMakeLists.txt" <<CMAKE
cmake_minimum_required(VERSION 3.25)
project(probe NONE)
include($module)
file(WRITE \${CMAKE_BINARY_DIR}/found "\${Java_JAVAC_EXECUTABLE}\n\${JNI_INCLUDE_DIRS}\n\${JNI_LIBRARIES}\n")
CMAKE

# found JDK_HOME ENV...: configures with the environment given and checks every path found.
found() {
  local jdk=$1
  shift
  rm -rf "$work/build"
  env "$@" cmake -S "$work/project" -B "$work/build" >"$work/log" 2>&1 || { cat "$work/log"; return 1; }
  local path
  for path in $(cat "$work/build/found"); do
    case $(readlink -f "$path") in
      "$jdk"/*) ;;
      *) echo "with $* CMake found $path outside $jdk" >&2; return 1 ;;
    esac
  done
}

jdks=$(for javac in /usr/lib/jvm/*/bin/javac; do dirname "$(dirname "$(readlink -f "$javac")")"; done | sort -u)
[ -n "$jdks" ] || { echo "no JDK under /usr/lib/jvm" >&2; exit 1; }
status=0
for jdk in $jdks; do
  found "$jdk" -u JAVA_HOME PATH="$jdk/bin:$PATH" || status=1
  found "$jdk" JAVA_HOME="$jdk" || status=1
  echo "$jdk: found by PATH and by JAVA_HOME"
done
exit $status
