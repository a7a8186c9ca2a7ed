#!/usr/bin/env bash
# Builds (after the usual set-up) and runs every benchmark, printing its figures.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
"$here/scripts/setup.sh" "$here/build"
shopt -s nullglob
for b in "$here"/build/bench/bench_*; do
  echo "== $(basename "$b")"
  QT_QPA_PLATFORM=offscreen "$b" "$@"
done
