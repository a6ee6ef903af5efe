# The launch benchmark's programs: a bare one-button dialog as the baseline, beside a copy of the
# launcher and the stand-ins, and the console driver that times both under Wine. Included at the end of
# windows.cmake, whose variables and stand-in targets it uses.

# Compiled and linked with the launcher's own options, read from its target so they stay the
# same when those change; the two then differ only in their code and resources.
get_target_property(LAUNCHER_COMPILE_OPTIONS Quorvel_Launcher COMPILE_OPTIONS)
get_target_property(LAUNCHER_LINK_OPTIONS Quorvel_Launcher LINK_OPTIONS)
add_executable(bare_dialog WIN32 tools/bench/bare_dialog.cpp tools/bench/bare_dialog.rc)
target_include_directories(bare_dialog PRIVATE res)
target_compile_definitions(bare_dialog PRIVATE ${WINDOWS_DEFINES})
target_compile_options(bare_dialog PRIVATE ${LAUNCHER_COMPILE_OPTIONS})
target_link_options(bare_dialog PRIVATE ${LAUNCHER_LINK_OPTIONS})
target_link_libraries(bare_dialog PRIVATE shell32)
set_target_properties(bare_dialog PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${STANDIN_DIR})
set_source_files_properties(tools/bench/bare_dialog.rc PROPERTIES OBJECT_DEPENDS
  "${CMAKE_SOURCE_DIR}/res/resource.h")
# It starts the Direct3D 9 stand-in from its own folder, and so does the launcher's copy there.
add_dependencies(bare_dialog standin_D3D9 Quorvel_Launcher)
add_custom_command(TARGET bare_dialog POST_BUILD
  COMMAND ${CMAKE_COMMAND} -E copy_if_different $<TARGET_FILE:Quorvel_Launcher> ${STANDIN_DIR}/)

add_executable(bench_driver tools/bench/bench_driver.cpp)
target_include_directories(bench_driver PRIVATE tools/harness res)
target_compile_definitions(bench_driver PRIVATE ${WINDOWS_DEFINES})
target_compile_options(bench_driver PRIVATE ${STRICT_WARNINGS})
target_link_options(bench_driver PRIVATE ${STATIC_RUNTIME} -municode)
set_target_properties(bench_driver PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${WINTEST_DIR})
