# The launch benchmark's programs: two baselines beside a copy of the launcher and the stand-ins,
# and the console driver that times them all under Wine. Included at the end of windows.cmake,
# whose variables and stand-in targets it uses.

# One baseline source, built with a one-button dialog (what the launcher's controls cost) and
# with the launcher's own resources (what its code costs). Compiled and linked like the launcher,
# with the options read from its target so they stay the same when those change.
get_target_property(LAUNCHER_COMPILE_OPTIONS Quorvel_Launcher COMPILE_OPTIONS)
get_target_property(LAUNCHER_LINK_OPTIONS Quorvel_Launcher LINK_OPTIONS)
get_target_property(LAUNCHER_IPO Quorvel_Launcher INTERPROCEDURAL_OPTIMIZATION)
function(add_bench_baseline name resource_script)
  add_executable(${name} WIN32 tools/bench/bare_dialog.cpp ${resource_script})
  target_include_directories(${name} PRIVATE res)
  target_compile_definitions(${name} PRIVATE ${WINDOWS_DEFINES})
  target_compile_options(${name} PRIVATE ${LAUNCHER_COMPILE_OPTIONS})
  target_link_options(${name} PRIVATE ${LAUNCHER_LINK_OPTIONS})
  target_link_libraries(${name} PRIVATE shell32)
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${STANDIN_DIR}
                        INTERPROCEDURAL_OPTIMIZATION ${LAUNCHER_IPO})
  # It starts the Direct3D 9 stand-in from its own folder, as the launcher's copy there does.
  add_dependencies(${name} standin_D3D9 Quorvel_Launcher)
endfunction()

add_bench_baseline(bare_dialog tools/bench/bare_dialog.rc)
set_source_files_properties(tools/bench/bare_dialog.rc PROPERTIES OBJECT_DEPENDS
  "${CMAKE_SOURCE_DIR}/res/resource.h")
add_bench_baseline(template_dialog res/launcher.rc)
add_custom_command(TARGET bare_dialog POST_BUILD
  COMMAND ${CMAKE_COMMAND} -E copy_if_different $<TARGET_FILE:Quorvel_Launcher> ${STANDIN_DIR}/)

add_wine_driver(bench_driver tools/bench/bench_driver.cpp)
