#!/usr/bin/env bash
# Sets up a Debian 12 machine (as root), builds, and runs every test:
#   1. all tests (no display, offscreen, and X11 tests each on their own Xvfb with openbox);
#   2. the display-free unit tests again, built with AddressSanitizer and UndefinedBehaviorSanitizer;
#   3. the libFuzzer targets, built with clang, each for a bounded time.
# QC_FUZZ_SECONDS sets the time of each fuzz run (default 60).
set -uo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
jobs=$(nproc 2>/dev/null || echo 2)
fail=0
passed=0
failed=0

# Runs ctest in a build folder with the given arguments, echoing its output and adding its
# counts to the totals printed at the end.
run_ctest() {
  local dir=$1; shift
  local log rc
  log=$(mktemp)
  (cd "$dir" && ctest --output-on-failure "$@") 2>&1 | tee "$log"
  rc=${PIPESTATUS[0]}
  local line total bad
  line=$(grep -E 'tests passed, [0-9]+ tests? failed out of [0-9]+' "$log" | tail -n 1)
  if [ -n "$line" ]; then
    total=$(sed -E 's/.* out of ([0-9]+).*/\1/' <<<"$line")
    bad=$(sed -E 's/.*passed, ([0-9]+) tests? failed.*/\1/' <<<"$line")
    passed=$((passed + total - bad))
    failed=$((failed + bad))
  elif [ "$rc" -ne 0 ]; then
    failed=$((failed + 1))
  fi
  rm -f "$log"
  return "$rc"
}

"$here/scripts/setup.sh" "$here/build" || exit 1

echo "== tests"
run_ctest "$here/build" -j"$jobs" || fail=1

echo "== unit tests with AddressSanitizer and UndefinedBehaviorSanitizer"
san="$here/build-sanitize"
if cmake -S "$here" -B "$san" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DQC_SANITIZE=ON -DQC_ONLY_CORE=ON \
     -DQC_BUILD_BENCH=OFF >/dev/null && cmake --build "$san"; then
  ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
    run_ctest "$san" -j"$jobs" -L unit || fail=1
else
  echo "test: the sanitizer build failed" >&2; fail=1; failed=$((failed + 1))
fi

echo "== fuzzing"
fz="$here/build-fuzz"
if CC=clang CXX=clang++ cmake -S "$here" -B "$fz" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
     -DQC_BUILD_FUZZ=ON -DQC_BUILD_TESTS=OFF -DQC_BUILD_BENCH=OFF -DQC_ONLY_CORE=ON >/dev/null \
   && cmake --build "$fz"; then
  if "$here/fuzz/run-all.sh" "$fz" "${QC_FUZZ_SECONDS:-60}"; then
    passed=$((passed + $(find "$fz/fuzz" -maxdepth 1 -type f -name 'fuzz_*' -perm -u+x | wc -l)))
  else
    fail=1; failed=$((failed + 1))
  fi
else
  echo "test: the fuzz build failed" >&2; fail=1; failed=$((failed + 1))
fi

echo "total: $passed passed, $failed failed"
if [ $fail -ne 0 ]; then
  echo "test: FAILED" >&2
  exit 1
fi
