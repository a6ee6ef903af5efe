# libFuzzer target for the launch rules; included only with -DQUORVEL_FUZZ=ON in a clang build,
# so the ordinary native build needs no compiler-rt.
if(NOT CMAKE_CXX_COMPILER_ID MATCHES "Clang")
  message(FATAL_ERROR "QUORVEL_FUZZ needs clang: configure with -DCMAKE_CXX_COMPILER=clang++")
endif()

set(FUZZ_SANITIZERS -fsanitize=fuzzer,address,undefined -fno-sanitize-recover=undefined)
# The rules are compiled into the target so that they carry the fuzzer's coverage instrumentation.
add_executable(fuzz_rules tests/fuzz/fuzz_rules.cpp launch/renderer_rules.cpp)
target_include_directories(fuzz_rules PRIVATE launch)
target_compile_options(fuzz_rules PRIVATE ${STRICT_WARNINGS} ${FUZZ_SANITIZERS} -g -O1)
target_link_options(fuzz_rules PRIVATE ${FUZZ_SANITIZERS})

# New inputs go to the first corpus folder, so the committed seeds stay as they are.
set(QUORVEL_FUZZ_SECONDS 20 CACHE STRING "How long fuzz_rules_short fuzzes")
set(FUZZ_CORPUS ${CMAKE_BINARY_DIR}/fuzz-corpus)
set(FUZZ_ARTIFACTS ${CMAKE_BINARY_DIR}/fuzz-artifacts)
file(MAKE_DIRECTORY ${FUZZ_CORPUS} ${FUZZ_ARTIFACTS})
add_test(NAME fuzz_rules_short
  COMMAND fuzz_rules -max_total_time=${QUORVEL_FUZZ_SECONDS} -rss_limit_mb=2048 -timeout=10
          -artifact_prefix=${FUZZ_ARTIFACTS}/ ${FUZZ_CORPUS} ${CMAKE_SOURCE_DIR}/tests/fuzz/corpus)
set_tests_properties(fuzz_rules_short PROPERTIES LABELS fuzz TIMEOUT 300)
