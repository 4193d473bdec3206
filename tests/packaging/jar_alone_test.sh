#!/usr/bin/env bash
# A program compiled against nembra.jar alone opens a tab without java.library.path: the jar
# unpacks its libraries into a private cache folder, and a second run uses them as they are.
#   jar_alone_test.sh JAVAC JAVA NEMBRA_JAR Hello.java WORK_DIR
set -euo pipefail
javac=$1 java=$2 jar=$3 source=$4 work=$5
rm -rf "$work"
mkdir -p "$work/classes" "$work/cache"
"$javac" -d "$work/classes" -cp "$jar" "$source"
for run in first second; do
  out=$(env -u LD_LIBRARY_PATH XDG_CACHE_HOME="$work/cache" "$java" -cp "$jar:$work/classes" Hello 2>&1) || { echo "$out"; exit 1; }
  grep -q "opened a tab" <<<"$out" || { echo "$run run: $out"; exit 1; }
done
libraries=$(find "$work/cache/nembra" -name '*.so' | sort)
[ "$(echo "$libraries" | wc -l)" = 2 ] || { echo "cache holds: $libraries"; exit 1; }
[ "$(stat -c %a "$work/cache/nembra")" = 700 ] || { echo "cache folder mode $(stat -c %a "$work/cache/nembra")"; exit 1; }
# A cache folder that others may write is refused, not used.
chmod 777 "$work/cache/nembra"
if env XDG_CACHE_HOME="$work/cache" "$java" -cp "$jar:$work/classes" Hello >"$work/refused" 2>&1; then
  echo "a world-writable cache folder was used"; exit 1
fi
grep -q "no one else can write" "$work/refused" || { cat "$work/refused"; exit 1; }
echo "opened from the jar alone; cache: $libraries"
