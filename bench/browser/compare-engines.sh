#!/usr/bin/env bash
# The frame-rate bench on this machine's WebKit and on WebKit 2.48 in a fresh Debian 13 root,
# side by side: frames per second, web-process CPU per frame and the web process's memory per
# tab, for a colour page and a canvas page at 1280x720 and 1920x1080.
#   bench/browser/compare-engines.sh [SECONDS]    (default 5 s per figure)
# As root, from the project's checkout, with ../shared/fresh-check beside it; the Debian 13 run
# builds the committed state there (a few minutes).
set -euo pipefail
top=$(cd "$(dirname "$0")/../.." && pwd)
seconds=${1:-5}
cd "$top"
bench="scripts/build.sh build browser_frame_rate_bench >&2 && unshare -n sh -c 'ip link set lo up && exec build/bench/browser/browser_frame_rate_bench $seconds'"
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

sh -c "$bench" >"$scratch/here"
../shared/fresh-check --suite trixie -- sh -c "$bench" >"$scratch/raw" 2>"$scratch/log" \
  || { tail -n 20 "$scratch/log" >&2; exit 1; }
grep -P '^[^\t]+\t[^\t]+$' "$scratch/raw" >"$scratch/debian13"

# Rows in the bench's order, this machine's figure, then Debian 13's.
awk -F'\t' 'NR == FNR { there[$1] = $2; next } { printf "%-52s %18s %18s\n", $1, $2, there[$1] }' \
  "$scratch/debian13" "$scratch/here"
