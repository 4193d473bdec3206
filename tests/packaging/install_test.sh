#!/usr/bin/env bash
# cmake --install lays out the libraries side by side and the jar; the shortest program runs
# from the installed files, loading the libraries from java.library.path, not from the jar.
#   install_test.sh BUILD_DIR JAVAC JAVA Hello.java WORK_DIR
set -euo pipefail
build=$1 javac=$2 java=$3 source=$4 work=$5
rm -rf "$work"
mkdir -p "$work/classes" "$work/cache"
cmake --install "$build" --prefix "$work/prefix" >"$work/install.log"
for file in lib/nembra/libnembra.so lib/nembra/NembraHost.so share/java/nembra.jar; do
  [ -f "$work/prefix/$file" ] || { echo "not installed: $file"; cat "$work/install.log"; exit 1; }
done
jar=$work/prefix/share/java/nembra.jar
"$javac" -d "$work/classes" -cp "$jar" "$source"
out=$(XDG_CACHE_HOME="$work/cache" "$java" -Djava.library.path="$work/prefix/lib/nembra" -cp "$jar:$work/classes" Hello 2>&1) \
  || { echo "$out"; exit 1; }
grep -q "opened a tab" <<<"$out" || { echo "$out"; exit 1; }
[ ! -e "$work/cache/nembra" ] || { echo "the jar unpacked its libraries although java.library.path held them"; exit 1; }
echo "installed under $work/prefix and opened a tab from there"
