# Copyright (c) 2026 The Quorvel developers
# SPDX-License-Identifier: MIT
# Cross build for 32-bit Windows with Clang and lld, on MinGW-w64's headers and C runtime and the
# C++ library of MinGW-w64's GCC (Debian ships no other for this target); tests run through Wine.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR i686)
set(QUORVEL_MINGW_TARGET i686-w64-mingw32)
set(CMAKE_C_COMPILER clang)
set(CMAKE_CXX_COMPILER clang++)
set(CMAKE_C_COMPILER_TARGET ${QUORVEL_MINGW_TARGET})
set(CMAKE_CXX_COMPILER_TARGET ${QUORVEL_MINGW_TARGET})
set(CMAKE_RC_COMPILER ${QUORVEL_MINGW_TARGET}-windres)
set(CMAKE_SYSROOT /usr/${QUORVEL_MINGW_TARGET})
set(CMAKE_FIND_ROOT_PATH /usr/${QUORVEL_MINGW_TARGET})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_CROSSCOMPILING_EMULATOR wine)

# Clang does not find GCC's folder by itself (Debian's is /usr/lib/gcc/i686-w64-mingw32/12-posix),
# so the cross g++ is asked for its folders instead of naming a version: its libstdc++ headers,
# and the folder of libgcc, which also holds libstdc++, libgcc_eh and GCC's crtbegin.o and crtend.o.
set(QUORVEL_MINGW_GXX ${QUORVEL_MINGW_TARGET}-g++-posix CACHE STRING
    "The MinGW-w64 g++ whose C++ library and run-time libraries Clang uses")
execute_process(COMMAND ${QUORVEL_MINGW_GXX} -print-libgcc-file-name
                OUTPUT_VARIABLE libgcc OUTPUT_STRIP_TRAILING_WHITESPACE RESULT_VARIABLE status)
if(NOT status EQUAL 0 OR NOT EXISTS "${libgcc}")
  message(FATAL_ERROR "${QUORVEL_MINGW_GXX} did not name its libgcc: install "
                      "g++-mingw-w64-i686-posix (tools/install-deps.sh)")
endif()
get_filename_component(QUORVEL_MINGW_GCC_DIR ${libgcc} DIRECTORY)
# The C++ headers are the folders of g++'s own include search list that hold "c++".
execute_process(COMMAND ${QUORVEL_MINGW_GXX} -x c++ -E -v -o /dev/null /dev/null
                ERROR_VARIABLE search OUTPUT_QUIET)
string(REGEX MATCH "#include <\\.\\.\\.> search starts here:\n(.*)End of search list" search
       "${search}")
string(REGEX MATCHALL "[^ \n][^\n]*/c\\+\\+[^\n]*" QUORVEL_MINGW_CXX_INCLUDES "${CMAKE_MATCH_1}")
if(NOT QUORVEL_MINGW_CXX_INCLUDES)
  message(FATAL_ERROR "${QUORVEL_MINGW_GXX} named no C++ header folders")
endif()
# With the sysroot, Clang's own guesses of C++ header folders do not exist, so these are the only
# ones; they come before the C headers, as libstdc++'s wrappers of those need.
foreach(dir IN LISTS QUORVEL_MINGW_CXX_INCLUDES)
  get_filename_component(dir ${dir} REALPATH)
  list(APPEND CMAKE_CXX_STANDARD_INCLUDE_DIRECTORIES ${dir})
endforeach()
# -B: GCC's crtbegin.o, which registers the frames that unwinding reads (with the sysroot's own,
# a thrown exception ends the program); -lpthread: what g++'s specs add for its thread model,
# which libgcc_eh's thread-local storage needs.
set(CMAKE_EXE_LINKER_FLAGS_INIT
    "-fuse-ld=lld -B${QUORVEL_MINGW_GCC_DIR} -L${QUORVEL_MINGW_GCC_DIR} -lpthread")
