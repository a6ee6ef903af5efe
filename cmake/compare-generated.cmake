# Copyright (c) 2026 The Quorvel developers
# SPDX-License-Identifier: MIT
# Runs GENERATOR SCRATCH and fails unless SCRATCH equals COMMITTED byte for byte.
execute_process(COMMAND ${GENERATOR} ${SCRATCH} RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "${GENERATOR} failed: ${result}")
endif()
execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files ${SCRATCH} ${COMMITTED} RESULT_VARIABLE differ)
if(NOT differ EQUAL 0)
  message(FATAL_ERROR "${COMMITTED} is not what the generator writes; regenerate it with: ${GENERATOR} ${COMMITTED}")
endif()
