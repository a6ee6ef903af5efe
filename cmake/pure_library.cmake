# Copyright (c) 2026 The Quorvel developers
# SPDX-License-Identifier: MIT
# A library of pure code (no window, no platform call) for both platforms, so the native tests and
# the fuzzers use the very code that ships; on Windows built small like the programs.
function(add_pure_library name)
  add_library(${name} STATIC ${ARGN})
  target_compile_options(${name} PRIVATE ${STRICT_WARNINGS})
  if(WIN32)
    target_compile_definitions(${name} PRIVATE ${WINDOWS_DEFINES})
    target_compile_options(${name} PRIVATE ${SMALL_CODE})
  endif()
endfunction()
