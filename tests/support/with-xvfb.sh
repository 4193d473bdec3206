#!/usr/bin/env bash
# Runs a command with DISPLAY set to a private Xvfb; reuses $DISPLAY only when NEMBRA_USE_DISPLAY=1.
set -u
if [ "${NEMBRA_USE_DISPLAY:-0}" = 1 ] && [ -n "${DISPLAY:-}" ]; then exec "$@"; fi
# Xvfb picks a free display itself and writes its number once it listens, so that two runs
# started at once never share one server (a display chosen here could be taken in between).
ready=$(mktemp)
Xvfb -displayfd 3 -noreset -nolisten tcp -screen 0 1600x1000x24 3>"$ready" >/dev/null 2>&1 &
xvfb=$!
for _ in $(seq 200); do
  grep -q . "$ready" && break
  kill -0 $xvfb 2>/dev/null || break
  sleep 0.05
done
display=$(head -n1 "$ready")
rm -f "$ready"
if [ -z "$display" ] || ! kill -0 $xvfb 2>/dev/null; then
  kill $xvfb 2>/dev/null; wait $xvfb 2>/dev/null
  echo "with-xvfb: Xvfb did not start" >&2
  exit 1
fi
DISPLAY=:$display "$@"
code=$?
kill $xvfb 2>/dev/null; wait $xvfb 2>/dev/null
exit $code
