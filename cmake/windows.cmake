# The 32-bit Windows programs: the launcher, the stand-in renderers and the tests run under Wine.
enable_language(RC)

set(BIN_DIR ${QUORVEL_OUTPUT_DIR}/bin)
set(WINTEST_DIR ${QUORVEL_OUTPUT_DIR}/wintests)
set(WINDOWS_DEFINES UNICODE _UNICODE NOMINMAX WIN32_LEAN_AND_MEAN)
# tools/static-checks.sh compiles and analyses the launcher with the same defines.
list(TRANSFORM WINDOWS_DEFINES PREPEND -D OUTPUT_VARIABLE define_flags)
list(JOIN define_flags "\n" define_flags)
file(CONFIGURE OUTPUT ${CMAKE_BINARY_DIR}/windows-defines.txt CONTENT "${define_flags}\n" @ONLY)

# Nothing of the toolchain's runtime may become a DLL the launcher needs, and no build path or
# time stamp may end up in the file.
set(STATIC_RUNTIME -static -static-libgcc -static-libstdc++)
set(REPRODUCIBLE -ffile-prefix-map=${CMAKE_SOURCE_DIR}=. -Wl,--no-insert-timestamp)

# The launcher's code is built small (the MinSizeRel build type gives -Os, also to the link-time
# optimisation): no exceptions, no run-time type information, no unwind tables, every function
# and datum in a section of its own for the linker to drop.
set(SMALL_CODE -ffunction-sections -fdata-sections -fno-exceptions -fno-rtti
    -fno-asynchronous-unwind-tables -fno-unwind-tables ${REPRODUCIBLE})
# No function of the launcher may take more than 16 KiB of stack: long texts live on the heap.
# With -Werror a larger or unbounded frame fails the build.
set(STACK_LIMIT -Wstack-usage=16384)

target_compile_definitions(renderer_rules PRIVATE ${WINDOWS_DEFINES})
target_compile_options(renderer_rules PRIVATE ${SMALL_CODE})

add_library(launch_renderer STATIC launch/launch_renderer.cpp)
target_include_directories(launch_renderer PUBLIC launch res)
target_compile_definitions(launch_renderer PUBLIC ${WINDOWS_DEFINES})
target_compile_options(launch_renderer PRIVATE ${STRICT_WARNINGS} ${SMALL_CODE} ${STACK_LIMIT})
target_link_libraries(launch_renderer PUBLIC renderer_rules shell32)

# The launcher must fit in 36 KiB. It compiles the launch code itself, optimised as one program
# with its own (link-time optimisation), so shared inline helpers and tables exist once; the two
# libraries stay as they are for the tests, whose objects could not be mixed with these.
add_executable(Quorvel_Launcher WIN32 ui/main.cpp ui/launcher_dialog.cpp
               launch/launch_renderer.cpp launch/renderer_rules.cpp res/launcher.rc)
target_include_directories(Quorvel_Launcher PRIVATE ui res launch)
target_compile_definitions(Quorvel_Launcher PRIVATE ${WINDOWS_DEFINES})
# Switches become compare chains instead of address tables (less .rdata and .reloc); static
# arrays keep their ABI alignment instead of 32-byte padding.
target_compile_options(Quorvel_Launcher PRIVATE ${STRICT_WARNINGS} ${SMALL_CODE} ${STACK_LIMIT}
                       -fno-jump-tables -malign-data=abi)
set_property(TARGET Quorvel_Launcher PROPERTY INTERPROCEDURAL_OPTIMIZATION ON)
# Windows 2000 is the oldest system supported: every function the launcher imports is there.
# ASLR and DEP stay. The toolchain's own linker script lays the file out; the map tells what of
# it is ours and what the C runtime's (tools/size-report.py).
target_link_options(Quorvel_Launcher PRIVATE ${STATIC_RUNTIME} ${REPRODUCIBLE} -s
                    ${STACK_LIMIT} -Werror
                    -Wl,--major-subsystem-version,5,--minor-subsystem-version,0
                    -Wl,--major-os-version,5,--minor-os-version,0
                    -Wl,--gc-sections -Wl,--dynamicbase -Wl,--nxcompat
                    -Wl,-Map=${CMAKE_BINARY_DIR}/$<TARGET_PROPERTY:NAME>.map)
target_link_libraries(Quorvel_Launcher PRIVATE shell32)
set_target_properties(Quorvel_Launcher PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${BIN_DIR})
set_source_files_properties(res/launcher.rc PROPERTIES OBJECT_DEPENDS
  "${CMAKE_SOURCE_DIR}/res/launcher.ico;${CMAKE_SOURCE_DIR}/res/launcher.manifest;${CMAKE_SOURCE_DIR}/res/resource.h")

# The rest is what tests and drives the programs under Wine.
if(NOT QUORVEL_TESTS)
  return()
endif()

# One fast stand-in renderer under the three names the launcher looks for, for the launcher's
# own tests; it is not shipped, so it stays out of bin/.
set(STANDIN_DIR ${WINTEST_DIR}/standin)
set(STANDIN_NAMES standin_OGL standin_D3D9 standin_D3D10)
foreach(name IN LISTS STANDIN_NAMES)
  add_executable(${name} WIN32 tools/standin/standin_renderer.cpp)
  target_compile_definitions(${name} PRIVATE ${WINDOWS_DEFINES})
  target_compile_options(${name} PRIVATE ${STRICT_WARNINGS})
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR}/renderers/common)
  target_link_options(${name} PRIVATE ${STATIC_RUNTIME} -municode)
  string(REPLACE standin_ Quorvel_ exe ${name})
  set_target_properties(${name} PROPERTIES OUTPUT_NAME ${exe} RUNTIME_OUTPUT_DIRECTORY ${STANDIN_DIR})
endforeach()

# Test programs run under Wine; each links statically so it needs no DLL beside it. The folders
# are absolute, so a test added from renderers/ finds them too.
function(add_wine_test name)
  add_executable(${name} ${ARGN})
  target_compile_definitions(${name} PRIVATE ${WINDOWS_DEFINES})
  target_compile_options(${name} PRIVATE ${STRICT_WARNINGS})
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR}/tests
                             ${PROJECT_SOURCE_DIR}/tools/harness ${PROJECT_SOURCE_DIR}/res
                             ${PROJECT_SOURCE_DIR}/launch ${PROJECT_SOURCE_DIR}/ui)
  target_link_options(${name} PRIVATE ${STATIC_RUNTIME})
  target_link_libraries(${name} PRIVATE GTest::gtest_main)
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${WINTEST_DIR})
  add_test(NAME ${name} COMMAND ${name})
  set_tests_properties(${name} PROPERTIES TIMEOUT 300)
endfunction()

target_link_options(rules_test PRIVATE ${STATIC_RUNTIME})
set_target_properties(rules_test PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${WINTEST_DIR})
add_test(NAME rules_test_wine COMMAND rules_test)

# LaunchRenderer runs inside the test program, so the stand-ins stand beside it.
add_wine_test(launch_test tests/launch_test.cpp)
target_link_libraries(launch_test PRIVATE launch_renderer)
add_dependencies(launch_test ${STANDIN_NAMES})
foreach(name IN LISTS STANDIN_NAMES)
  add_custom_command(TARGET launch_test POST_BUILD
    COMMAND ${CMAKE_COMMAND} -E copy_if_different $<TARGET_FILE:${name}> ${WINTEST_DIR}/)
endforeach()

# The real launcher, started from folders of the test's making and driven by messages.
add_wine_test(launcher_e2e_test tests/launcher_e2e_test.cpp)
add_dependencies(launcher_e2e_test Quorvel_Launcher ${STANDIN_NAMES})

# The launcher's file as the loader and the shell see it: headers, imports, every resource.
# The check reads the file with pefile, so it takes the first python3 that can import it (Debian's
# python3-pefile belongs to the system's interpreter, which another one on PATH may hide).
function(python_has_pefile result candidate)
  execute_process(COMMAND ${candidate} -c "import pefile" RESULT_VARIABLE status
                  OUTPUT_QUIET ERROR_QUIET)
  if(NOT status EQUAL 0)
    set(${result} FALSE PARENT_SCOPE)
  endif()
endfunction()
find_program(QUORVEL_PYTHON NAMES python3 NAMES_PER_DIR VALIDATOR python_has_pefile
             DOC "A python3 that can import pefile, for the launcher's PE check")
if(NOT QUORVEL_PYTHON)
  message(FATAL_ERROR "No python3 on PATH can import pefile: install python3-pefile "
                      "(tools/install-deps.sh) or configure with -DQUORVEL_PYTHON=<interpreter>")
endif()
add_test(NAME launcher_pe_check
  COMMAND ${QUORVEL_PYTHON} ${CMAKE_SOURCE_DIR}/tests/check_pe.py $<TARGET_FILE:Quorvel_Launcher>
          --manifest ${CMAKE_SOURCE_DIR}/res/launcher.manifest --icon ${CMAKE_SOURCE_DIR}/res/launcher.ico
          --max-size 36864)

# What the launcher's file is made of, section by section: `make size`.
add_custom_target(size_report
  COMMAND ${QUORVEL_PYTHON} ${CMAKE_SOURCE_DIR}/tools/size-report.py
          $<TARGET_FILE:Quorvel_Launcher> ${CMAKE_BINARY_DIR}/Quorvel_Launcher.map
  DEPENDS Quorvel_Launcher VERBATIM)

# The same launcher under real mouse and keyboard input from the X server.
add_wine_test(launcher_input_test tests/launcher_input_test.cpp)
add_dependencies(launcher_input_test Quorvel_Launcher ${STANDIN_NAMES})

# The same launcher under faults: expandable and long folders, missing and broken renderers,
# planted programs, floods of Launch commands.
add_wine_test(launcher_faults_test tests/launcher_faults_test.cpp)
add_dependencies(launcher_faults_test Quorvel_Launcher ${STANDIN_NAMES})

# Console programs that drive the launcher under Wine with the harness but are no test: the
# soak, the screenshot and the bench's driver.
function(add_wine_driver name source)
  add_executable(${name} ${source})
  target_compile_definitions(${name} PRIVATE ${WINDOWS_DEFINES})
  target_compile_options(${name} PRIVATE ${STRICT_WARNINGS})
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR}/tools/harness
                             ${PROJECT_SOURCE_DIR}/res ${PROJECT_SOURCE_DIR}/renderers/common)
  target_link_options(${name} PRIVATE ${STATIC_RUNTIME} -municode)
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${WINTEST_DIR})
  add_dependencies(${name} Quorvel_Launcher ${STANDIN_NAMES})
endfunction()

# Run by `make soak` and `make screenshot` rather than by the tests: launch cycles in a row, and
# the pictures that the README shows.
add_wine_driver(soak tools/soak/soak.cpp)
target_link_libraries(soak PRIVATE psapi)
add_wine_driver(screenshot tools/screenshot/screenshot.cpp)
# `make run` on a real display: the launcher, then the renderer it started.
add_wine_driver(run_launcher tools/run/run_launcher.cpp)
add_wine_test(run_launcher_test tests/run_launcher_test.cpp)
add_dependencies(run_launcher_test run_launcher)

include(cmake/bench.cmake)
