#!/usr/bin/env bash
# Builds everything (installing what is missing) and runs every test: in the
# normal build, again with AddressSanitizer and UndefinedBehaviorSanitizer,
# then the fuzzers of the file readers for a bounded time each.  All three
# always run; the closing lines say what passed and which of them failed.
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
  # A test that fails is run once more, so that one that fails now and then
  # (a hang in a system library under load, say) does not hide the rest; the
  # closing lines name it all the same.
  run "$preset" -j"$(nproc)" --repeat until-pass:2
  # The long random play's figures.
  log="build/$preset/Testing/Temporary/LastTest.log"
  [[ -f $log ]] && { grep -h -A30 "random events:" "$log" | grep -E "random events|^ +[^ ].*: [0-9]+$" || true; }
done
run fuzz

# What failed, last, where a reader of only the closing lines sees it: each
# failed test's name and the lines of its output that say what went wrong.
tell() { # preset, test name: what its first run said
  local out
  out=$(awk -v t="$2" '$0 ~ "Testing: " t "$" {on = 1} on && /^Test (Passed|Failed)/ {exit}
    on' "build/$1/Testing/Temporary/LastTest.log" | grep -v -E "^(ALSA|AL) lib")
  grep -E "FAIL|QFATAL|Loc: |Actual|Expected|ERROR|SUMMARY|Timeout|Error|error:" <<<"$out" | head -12
  # A test that hung says none of that: the frames the main thread was in
  # when the test's watchdog stopped it, or else the last lines it wrote.
  if grep -q "=== Stack trace ===" <<<"$out"; then
    awk '/^Thread 1 / {on = 1} on {print} /=== End of stack trace ===/ && on {exit}' <<<"$out" |
      cut -c1-160 | head -30
  elif ! grep -q -E "FAIL|ERROR|SUMMARY" <<<"$out"; then
    tail -n 12 <<<"$out" | cut -c1-160
  fi
}
for preset in default sanitize fuzz; do
  failed_log=build/$preset/Testing/Temporary/LastTestsFailed.log
  [[ -f build/$preset/ctest.log ]] || continue
  # A test run twice failed its first run; it is named even when its second
  # run passed, so that a test that fails now and then is seen.
  for name in $(sed -n -E 's/^ +Start +[0-9]+: //p' "build/$preset/ctest.log" | sort | uniq -d); do
    grep -q -x "[0-9]*:$name" "$failed_log" 2>/dev/null && continue
    echo "== $preset: $name failed once, and passed when run again"
    tell "$preset" "$name"
  done
  [[ -s $failed_log ]] || continue
  while IFS=: read -r _ name; do
    echo "== $preset: $name failed"
    tell "$preset" "$name"
  done <"$failed_log"
done

echo "$passed passed, $failed failed"
if [[ ${#broken[@]} -gt 0 ]]; then
  echo "FAILED: ${broken[*]}"
  exit 1
fi
