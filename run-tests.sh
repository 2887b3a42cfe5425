#!/usr/bin/env bash
# Builds everything (installing what is missing) and runs every test.
set -euo pipefail
cd "$(dirname "$0")"
scripts/install-deps.sh
# Every test in the normal build, then again with AddressSanitizer and
# UndefinedBehaviorSanitizer, then the step file fuzzer for a bounded time.
for preset in default sanitize; do
  echo "== $preset build"
  cmake --preset "$preset" >/dev/null
  cmake --build --preset "$preset" -j"$(nproc)"
  ctest --preset "$preset" -j"$(nproc)"
  # The long random play's figures.
  grep -h -A30 "random events:" "build/$preset/Testing/Temporary/LastTest.log" | grep -E "random events|^ +[^ ].*: [0-9]+$" || true
done
echo "== fuzz"
cmake --preset fuzz >/dev/null
cmake --build --preset fuzz -j"$(nproc)"
ctest --preset fuzz
