#!/usr/bin/env bash
# Usage: expect_exit.sh CODE RUNS COMMAND...  Runs COMMAND RUNS times; each run must end with
# exit code CODE and must not report an abort from a C++ runtime.
set -u
code=$1 runs=$2
shift 2
for run in $(seq "$runs"); do
  err=$("$@" 2>&1 >/dev/null)
  got=$?
  if [ "$got" != "$code" ]; then
    echo "run $run: exit code $got, expected $code"; echo "$err"; exit 1
  fi
  if grep -q "terminate called" <<<"$err"; then
    echo "run $run: $err"; exit 1
  fi
done
echo "$runs runs ended with $code"
