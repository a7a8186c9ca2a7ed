#!/usr/bin/env bash
# Runs every built fuzz target for a bounded time. Usage: run-all.sh BUILD_DIR [SECONDS]
# Each target starts from the seed files in fuzz/seeds/<target>/ (if any) and the test fixtures.
set -uo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
build=$1
seconds=${2:-60}
fail=0
shopt -s nullglob
targets=("$build"/fuzz/fuzz_*)
if [ ${#targets[@]} -eq 0 ]; then
  echo "fuzz: no fuzz targets were built" >&2
  exit 1
fi
for t in "${targets[@]}"; do
  [ -f "$t" ] && [ -x "$t" ] || continue # skips the build's *_autogen folders
  name=$(basename "$t")
  work=$(mktemp -d)
  mkdir -p "$work/corpus" "$work/artifacts"
  cp -r "$here"/fuzz/seeds/"$name"/. "$work/corpus/" 2>/dev/null || true
  cp "$here"/tests/fixtures/* "$work/corpus/" 2>/dev/null || true
  echo "fuzz: $name for ${seconds}s"
  if ! QT_QPA_PLATFORM=offscreen "$t" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
        -max_len=65536 -print_final_stats=1 -artifact_prefix="$work/artifacts/" "$work/corpus" \
        >"$work/log" 2>&1; then
    echo "fuzz: $name FOUND A FAULT" >&2
    tail -n 60 "$work/log" >&2
    for a in "$work"/artifacts/*; do echo "fuzz: input $a:"; od -A x -t x1z "$a" | head -n 20; done >&2
    fail=1
  else
    grep -E '^stat::number_of_executed_units' "$work/log" || true
    rm -rf "$work"
  fi
done
exit $fail
