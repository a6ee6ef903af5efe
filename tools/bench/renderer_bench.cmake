# Copyright (c) 2026 The Quorvel developers
# SPDX-License-Identifier: MIT
# The renderer bench: a minimal program per API, built with the same options as that API's
# sample renderer, and the driver that times each renderer against it under Wine. Built only for
# `make bench-renderers` (the renderer_bench_programs target), not by every build. Included from
# tools/CMakeLists.txt.
set(MINIMAL_DIR ${WINTEST_DIR}/minimal)
set(MINIMAL_APIS OGL D3D9 D3D10)
set(MINIMAL_SOURCE_OGL ${CMAKE_CURRENT_LIST_DIR}/minimal_opengl.cpp)
set(MINIMAL_SOURCE_D3D9 ${CMAKE_CURRENT_LIST_DIR}/minimal_d3d9.cpp)
set(MINIMAL_SOURCE_D3D10 ${CMAKE_CURRENT_LIST_DIR}/minimal_d3d10.cpp)
set(MINIMAL_LIBS_OGL opengl32)
set(MINIMAL_LIBS_D3D9 d3d9)
set(MINIMAL_LIBS_D3D10 d3d10)
set(MINIMAL_TARGETS)
foreach(api IN LISTS MINIMAL_APIS)
  set(target minimal_${api})
  add_executable(${target} WIN32 EXCLUDE_FROM_ALL ${MINIMAL_SOURCE_${api}}
                 ${CMAKE_CURRENT_LIST_DIR}/minimal_program.cpp)
  # The options are read from the renderer's target, so they stay the same when those change.
  get_target_property(compile_options renderer_${api} COMPILE_OPTIONS)
  get_target_property(link_options renderer_${api} LINK_OPTIONS)
  target_compile_definitions(${target} PRIVATE ${WINDOWS_DEFINES})
  target_compile_options(${target} PRIVATE ${compile_options})
  target_link_options(${target} PRIVATE ${link_options})
  target_include_directories(${target} PRIVATE ${CMAKE_CURRENT_LIST_DIR}
                             ${PROJECT_SOURCE_DIR}/renderers/common ${PROJECT_SOURCE_DIR}/launch)
  target_link_libraries(${target} PRIVATE user32 gdi32 ${MINIMAL_LIBS_${api}})
  set_target_properties(${target} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${MINIMAL_DIR})
  list(APPEND MINIMAL_TARGETS ${target})
endforeach()

add_wine_driver(renderer_bench bench/renderer_bench.cpp EXCLUDE_FROM_ALL)
target_link_libraries(renderer_bench PRIVATE psapi)

add_custom_target(renderer_bench_programs)
add_dependencies(renderer_bench_programs renderer_bench ${MINIMAL_TARGETS} renderer_OGL
                 renderer_D3D9 renderer_D3D10)
