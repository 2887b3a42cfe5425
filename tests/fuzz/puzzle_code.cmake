# The puzzle code fuzzer, on the puzzle library alone; include()d from this
# folder's CMakeLists.txt, after PITAMO_FUZZ_SECONDS is set.  It needs no
# seeds: each input is also read as changes to a shipped puzzle's code.
add_executable(fuzz_puzzle_code ${CMAKE_CURRENT_LIST_DIR}/fuzz_puzzle_code.cpp)
target_link_libraries(fuzz_puzzle_code PRIVATE pitamo_puzzle)
target_link_options(fuzz_puzzle_code PRIVATE -fsanitize=fuzzer)

if(NOT DEFINED PITAMO_FUZZ_SECONDS)
  set(PITAMO_FUZZ_SECONDS 20)
endif()
# A code is at most kPuzzleCodeTextLimit (64) bytes read; a little past it
# reaches the refusal by length.
add_test(NAME fuzz_puzzle_code
  COMMAND ${CMAKE_COMMAND} -E env
    "UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1"
    "ASAN_OPTIONS=max_malloc_fill_size=0:quarantine_size_mb=16"
    $<TARGET_FILE:fuzz_puzzle_code> -max_total_time=${PITAMO_FUZZ_SECONDS} -print_final_stats=1
    -timeout=10 -rss_limit_mb=2048 -max_len=80
    -artifact_prefix=${CMAKE_CURRENT_BINARY_DIR}/puzzle-code-
    ${CMAKE_CURRENT_BINARY_DIR}/puzzle_code_corpus)
set_tests_properties(fuzz_puzzle_code PROPERTIES TIMEOUT 300)
file(MAKE_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR}/puzzle_code_corpus)
