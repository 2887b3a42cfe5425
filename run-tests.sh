#!/usr/bin/env bash
# Builds everything (installing what is missing) and runs every test: in the
# normal build, again with AddressSanitizer and UndefinedBehaviorSanitizer,
# then the step file fuzzer for a bounded time.
set -euo pipefail
cd "$(dirname "$0")"
scripts/install-deps.sh

passed=0 failed=0
count() { # adds up ctest's closing line "… failed out of N"
  local line
  line=$(grep -E "tests passed, [0-9]+ tests failed out of [0-9]+" "$1" | tail -1)
  local f=${line#*passed, } t=${line##*out of }
  f=${f%% tests failed*}
  failed=$((failed + f))
  passed=$((passed + t - f))
}

for preset in default sanitize; do
  echo "== $preset build"
  cmake --preset "$preset" >/dev/null
  cmake --build --preset "$preset" -j"$(nproc)"
  ctest --preset "$preset" -j"$(nproc)" 2>&1 | tee "build/$preset/ctest.log"
  count "build/$preset/ctest.log"
  # The long random play's figures.
  grep -h -A30 "random events:" "build/$preset/Testing/Temporary/LastTest.log" | grep -E "random events|^ +[^ ].*: [0-9]+$" || true
done
echo "== fuzz"
cmake --preset fuzz >/dev/null
cmake --build --preset fuzz -j"$(nproc)"
ctest --preset fuzz 2>&1 | tee build/fuzz/ctest.log
count build/fuzz/ctest.log

echo "$passed passed, $failed failed"
