# Copyright (c) 2026 The Quorvel developers
# SPDX-License-Identifier: MIT
# The libFuzzer targets: the launch rules and the renderers' argument reader. Included from
# tests/CMakeLists.txt only with -DQUORVEL_FUZZ=ON in a clang build, so the ordinary native build
# needs no compiler-rt.
if(NOT CMAKE_CXX_COMPILER_ID MATCHES "Clang")
  message(FATAL_ERROR "QUORVEL_FUZZ needs clang: configure with -DCMAKE_CXX_COMPILER=clang++")
endif()

set(FUZZ_SANITIZERS -fsanitize=fuzzer,address,undefined -fno-sanitize-recover=undefined)
# The rules are compiled into the target so that they carry the fuzzer's coverage instrumentation.
add_executable(fuzz_rules ${PROJECT_SOURCE_DIR}/tests/fuzz/fuzz_rules.cpp
               ${PROJECT_SOURCE_DIR}/launch/renderer_rules.cpp)
target_include_directories(fuzz_rules PRIVATE ${PROJECT_SOURCE_DIR}/launch)
target_compile_options(fuzz_rules PRIVATE ${STRICT_WARNINGS} ${FUZZ_SANITIZERS} -g -O1)
target_link_options(fuzz_rules PRIVATE ${FUZZ_SANITIZERS})

# Every fuzzer is a test labelled fuzz, built by the target fuzzers: `make test` runs each for
# QUORVEL_FUZZ_SECONDS, `make fuzz` for FUZZ_SECONDS from the environment. New inputs go to the
# first corpus folder, in the build folder, so the committed seeds stay as they are.
set(QUORVEL_FUZZ_SECONDS 20 CACHE STRING "How long each fuzzer runs when FUZZ_SECONDS is not set")
set(FUZZ_ARTIFACTS ${CMAKE_BINARY_DIR}/fuzz-artifacts)
file(MAKE_DIRECTORY ${FUZZ_ARTIFACTS})
add_custom_target(fuzzers)
function(add_fuzz_test target corpus seeds)
  set(corpus_dir ${CMAKE_BINARY_DIR}/${corpus})
  file(MAKE_DIRECTORY ${corpus_dir})
  add_test(NAME ${target}_short
    COMMAND sh -c [[seconds=$1; shift; exec "$0" -max_total_time="${FUZZ_SECONDS:-$seconds}" "$@"]]
            $<TARGET_FILE:${target}> ${QUORVEL_FUZZ_SECONDS} -rss_limit_mb=2048 -timeout=10
            -artifact_prefix=${FUZZ_ARTIFACTS}/ ${corpus_dir} ${seeds})
  set_tests_properties(${target}_short PROPERTIES LABELS fuzz)
  add_dependencies(fuzzers ${target})
endfunction()

add_fuzz_test(fuzz_rules fuzz-corpus ${PROJECT_SOURCE_DIR}/tests/fuzz/corpus)

# The launcher's formatter is the reference for what a renderer must accept.
add_executable(fuzz_argument_reader ${PROJECT_SOURCE_DIR}/tests/fuzz/fuzz_argument_reader.cpp
               ${PROJECT_SOURCE_DIR}/renderers/common/argument_reader.cpp
               ${PROJECT_SOURCE_DIR}/launch/renderer_rules.cpp)
target_include_directories(fuzz_argument_reader PRIVATE ${PROJECT_SOURCE_DIR}/renderers/common
                           ${PROJECT_SOURCE_DIR}/launch)
target_compile_options(fuzz_argument_reader PRIVATE ${STRICT_WARNINGS} ${FUZZ_SANITIZERS} -g -O1)
target_link_options(fuzz_argument_reader PRIVATE ${FUZZ_SANITIZERS})
add_fuzz_test(fuzz_argument_reader fuzz-argument-corpus
              ${PROJECT_SOURCE_DIR}/tests/fuzz/arguments-corpus)
