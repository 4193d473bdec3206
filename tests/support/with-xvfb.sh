#!/usr/bin/env bash
# Runs a command with DISPLAY set to a private Xvfb; reuses $DISPLAY only when NEMBRA_USE_DISPLAY=1.
set -u
if [ "${NEMBRA_USE_DISPLAY:-0}" = 1 ] && [ -n "${DISPLAY:-}" ]; then exec "$@"; fi
for n in $(seq 90 190); do
  [ -e /tmp/.X11-unix/X$n ] || [ -e /tmp/.X$n-lock ] && continue
  Xvfb :$n -noreset -nolisten tcp -screen 0 1600x1000x24 >/dev/null 2>&1 &
  xvfb=$!
  for _ in $(seq 100); do [ -e /tmp/.X11-unix/X$n ] && break; kill -0 $xvfb 2>/dev/null || break; sleep 0.05; done
  if [ -e /tmp/.X11-unix/X$n ] && kill -0 $xvfb 2>/dev/null; then
    DISPLAY=:$n "$@"
    code=$?
    kill $xvfb 2>/dev/null; wait $xvfb 2>/dev/null
    exit $code
  fi
  kill $xvfb 2>/dev/null; wait $xvfb 2>/dev/null
done
echo "with-xvfb: no free display" >&2
exit 1
