# Copyright (c) 2026 The Quorvel developers
# SPDX-License-Identifier: MIT
# The launch benchmark's programs: two baselines beside a copy of the launcher and the stand-ins,
# and the console driver that times them all under Wine; built by the target bench_programs
# (`make bench`) only. Included from tools/CMakeLists.txt, whose stand-in targets it uses.

# One baseline source, built with a one-button dialog (what the launcher's controls cost) and
# with the launcher's own resources (what its code costs). Compiled and linked like the launcher,
# with the options read from its target so they stay the same when those change.
get_target_property(LAUNCHER_COMPILE_OPTIONS Quorvel_Launcher COMPILE_OPTIONS)
get_target_property(LAUNCHER_LINK_OPTIONS Quorvel_Launcher LINK_OPTIONS)
get_target_property(LAUNCHER_IPO Quorvel_Launcher INTERPROCEDURAL_OPTIMIZATION)
function(add_bench_baseline name resource_script)
  add_executable(${name} WIN32 EXCLUDE_FROM_ALL ${CMAKE_CURRENT_LIST_DIR}/bare_dialog.cpp
                 ${resource_script})
  # The path capacity is the renderer contract's.
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR}/res
                             ${PROJECT_SOURCE_DIR}/launch)
  target_compile_definitions(${name} PRIVATE ${WINDOWS_DEFINES})
  target_compile_options(${name} PRIVATE ${LAUNCHER_COMPILE_OPTIONS})
  target_link_options(${name} PRIVATE ${LAUNCHER_LINK_OPTIONS})
  target_link_libraries(${name} PRIVATE shell32)
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${STANDIN_DIR}
                        INTERPROCEDURAL_OPTIMIZATION ${LAUNCHER_IPO})
  # It starts the Direct3D 9 stand-in from its own folder, as the launcher's copy there does.
  add_dependencies(${name} standin_D3D9 Quorvel_Launcher)
endfunction()

add_bench_baseline(bare_dialog ${CMAKE_CURRENT_LIST_DIR}/bare_dialog.rc)
set_source_files_properties(${CMAKE_CURRENT_LIST_DIR}/bare_dialog.rc PROPERTIES OBJECT_DEPENDS
  "${PROJECT_SOURCE_DIR}/res/resource.h")
add_bench_baseline(template_dialog ${PROJECT_SOURCE_DIR}/res/launcher.rc)
set_source_files_properties(${PROJECT_SOURCE_DIR}/res/launcher.rc PROPERTIES OBJECT_DEPENDS
  "${PROJECT_SOURCE_DIR}/res/launcher.ico;${PROJECT_SOURCE_DIR}/res/launcher.manifest;${PROJECT_SOURCE_DIR}/res/resource.h")
add_custom_command(TARGET bare_dialog POST_BUILD
  COMMAND ${CMAKE_COMMAND} -E copy_if_different $<TARGET_FILE:Quorvel_Launcher> ${STANDIN_DIR}/)

add_wine_driver(bench_driver bench/bench_driver.cpp EXCLUDE_FROM_ALL)
add_custom_target(bench_programs)
add_dependencies(bench_programs bench_driver bare_dialog template_dialog)
