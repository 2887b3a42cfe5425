#!/usr/bin/env bash
# Builds everything (installing what is missing) and runs every test: in the
# normal build, again with AddressSanitizer and UndefinedBehaviorSanitizer,
# then the step file fuzzer for a bounded time.  All three always run; the
# closing lines say what passed and which of them failed.
set -uo pipefail
cd "$(dirname "$0")"
scripts/install-deps.sh || exit 1

passed=0 failed=0
broken=() # the presets whose build or tests failed
count() { # adds up ctest's closing line "… failed out of N"
  local line
  line=$(grep -E "tests passed, [0-9]+ tests failed out of [0-9]+" "$1" | tail -1)
  [[ -n $line ]] || return 0
  local f=${line#*passed, } t=${line##*out of }
  f=${f%% tests failed*}
  failed=$((failed + f))
  passed=$((passed + t - f))
}

run() { # preset, ctest arguments...
  local preset=$1
  shift
  echo "== $preset build"
  mkdir -p "build/$preset"
  if ! cmake --preset "$preset" >/dev/null || ! cmake --build --preset "$preset" -j"$(nproc)"; then
    echo "== $preset: the build failed"
    broken+=("$preset (build)")
    return
  fi
  rm -f "build/$preset/Testing/Temporary/LastTestsFailed.log"
  ctest --preset "$preset" "$@" 2>&1 | tee "build/$preset/ctest.log"
  [[ ${PIPESTATUS[0]} -eq 0 ]] || broken+=("$preset (tests)")
  count "build/$preset/ctest.log"
}

for preset in default sanitize; do
  run "$preset" -j"$(nproc)"
  # The long random play's figures.
  log="build/$preset/Testing/Temporary/LastTest.log"
  [[ -f $log ]] && { grep -h -A30 "random events:" "$log" | grep -E "random events|^ +[^ ].*: [0-9]+$" || true; }
done
run fuzz

# What failed, last, where a reader of only the closing lines sees it: each
# failed test's name and the lines of its output that say what went wrong.
for preset in default sanitize fuzz; do
  dir=build/$preset/Testing/Temporary
  [[ -s $dir/LastTestsFailed.log ]] || continue
  while IFS=: read -r _ name; do
    echo "== $preset: $name failed"
    awk -v t="$name" '$0 ~ "Testing: " t "$" {on = 1} on && /^Test (Passed|Failed)/ {on = 0}
      on' "$dir/LastTest.log" |
      grep -E "FAIL|Loc: |Actual|Expected|ERROR|SUMMARY|Timeout|Error|error:" | head -12
  done <"$dir/LastTestsFailed.log"
done

echo "$passed passed, $failed failed"
if [[ ${#broken[@]} -gt 0 ]]; then
  echo "FAILED: ${broken[*]}"
  exit 1
fi
