# The launch benchmark's programs: a bare one-button dialog as the baseline, beside the launcher
# and the stand-ins, and the console driver that times both under Wine. Included at the end of
# windows.cmake, whose variables and stand-in targets it uses.

# Built exactly like the launcher, so the two differ only in what their code does.
add_executable(bare_dialog WIN32 tools/bench/bare_dialog.cpp tools/bench/bare_dialog.rc)
target_include_directories(bare_dialog PRIVATE res)
target_compile_definitions(bare_dialog PRIVATE ${WINDOWS_DEFINES})
target_compile_options(bare_dialog PRIVATE ${STRICT_WARNINGS} -Os -ffunction-sections
                       -fdata-sections -fno-exceptions -fno-rtti ${REPRODUCIBLE})
target_link_options(bare_dialog PRIVATE ${STATIC_RUNTIME} ${REPRODUCIBLE} -s
                    -Wl,--gc-sections -Wl,--dynamicbase -Wl,--nxcompat)
target_link_libraries(bare_dialog PRIVATE shell32)
set_target_properties(bare_dialog PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${BIN_DIR})
set_source_files_properties(tools/bench/bare_dialog.rc PROPERTIES OBJECT_DEPENDS
  "${CMAKE_SOURCE_DIR}/res/resource.h")
# It starts the Direct3D 9 stand-in from its own folder.
add_dependencies(bare_dialog Quorvel_D3D9)

add_executable(bench_driver tools/bench/bench_driver.cpp)
target_compile_definitions(bench_driver PRIVATE ${WINDOWS_DEFINES})
target_compile_options(bench_driver PRIVATE ${STRICT_WARNINGS})
target_link_options(bench_driver PRIVATE ${STATIC_RUNTIME} -municode)
set_target_properties(bench_driver PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${WINTEST_DIR})
