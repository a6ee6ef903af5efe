# Copyright (c) 2026 The Quorvel developers
# SPDX-License-Identifier: MIT
# How the 32-bit Windows programs are built: the launcher, the sample renderers, the stand-ins,
# the tools and the tests that run under Wine.
enable_language(RC)

set(BIN_DIR ${QUORVEL_OUTPUT_DIR}/bin)
set(WINTEST_DIR ${QUORVEL_OUTPUT_DIR}/wintests)
set(WINDOWS_DEFINES UNICODE _UNICODE NOMINMAX WIN32_LEAN_AND_MEAN)
# tools/static-checks.sh compiles and analyses the launcher with the same defines.
list(TRANSFORM WINDOWS_DEFINES PREPEND -D OUTPUT_VARIABLE define_flags)
list(JOIN define_flags "\n" define_flags)
file(CONFIGURE OUTPUT ${CMAKE_BINARY_DIR}/windows-defines.txt CONTENT "${define_flags}\n" @ONLY)

# The options below are GCC's and Clang's (MinGW-w64 targets, with GNU ld or lld); where the two
# spell one differently, each gets its own spelling.
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
  set(QUORVEL_CLANG OFF)
elseif(CMAKE_CXX_COMPILER_ID STREQUAL "Clang"
       AND NOT CMAKE_CXX_COMPILER_FRONTEND_VARIANT STREQUAL "MSVC")
  set(QUORVEL_CLANG ON)
else()
  message(FATAL_ERROR "The Windows programs are built with MinGW-w64's GCC or with Clang for "
                      "MinGW-w64 (cmake/mingw-i686.cmake, cmake/mingw-i686-clang.cmake), not with "
                      "${CMAKE_CXX_COMPILER_ID} ${CMAKE_CXX_COMPILER_FRONTEND_VARIANT}")
endif()

# Nothing of the toolchain's runtime may become a DLL the launcher needs, and no build path or
# time stamp may end up in the file: the path is mapped when compiling, and again when linking
# (GCC's link-time optimisation compiles again), the time stamp left out when linking.
set(STATIC_RUNTIME -static -static-libgcc -static-libstdc++)
set(REPRODUCIBLE_COMPILE -ffile-prefix-map=${CMAKE_SOURCE_DIR}=.)
set(REPRODUCIBLE_LINK ${REPRODUCIBLE_COMPILE} -Wl,--no-insert-timestamp)

# The launcher's code is built small (the MinSizeRel build type gives -Os, also to the link-time
# optimisation): no exceptions, no run-time type information, no unwind tables, every function
# and datum in a section of its own for the linker to drop.
set(SMALL_CODE -ffunction-sections -fdata-sections -fno-exceptions -fno-rtti
    -fno-asynchronous-unwind-tables -fno-unwind-tables ${REPRODUCIBLE_COMPILE})
# No function of the launcher may take more than 16 KiB of stack: long texts live on the heap.
# With -Werror a larger frame fails the build. GCC's check also fails a frame of unbounded size;
# Clang's counts the fixed frame only (a variable-length array already fails -Wpedantic).
# Link lines take it too, for the link-time optimisation's code; lld only warns of a larger frame
# found then, unless its warnings are errors.
if(QUORVEL_CLANG)
  set(STACK_LIMIT -Wframe-larger-than=16384)
  set(STACK_LIMIT_LINK ${STACK_LIMIT} -Werror -Wl,--fatal-warnings)
else()
  set(STACK_LIMIT -Wstack-usage=16384)
  set(STACK_LIMIT_LINK ${STACK_LIMIT} -Werror)
endif()
