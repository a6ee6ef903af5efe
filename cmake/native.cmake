# Native tools and checks that need no Windows.
if(NOT QUORVEL_TESTS)
  return()
endif()

add_test(NAME rules_test COMMAND rules_test)

# The argument string reads back for extreme and pseudo-random values.
add_executable(format_property_test tests/format_property_test.cpp)
target_link_libraries(format_property_test PRIVATE renderer_rules GTest::gtest_main)
target_compile_options(format_property_test PRIVATE ${STRICT_WARNINGS})
add_test(NAME format_property_test COMMAND format_property_test)

# The committed icon file is exactly what its generator writes.
add_executable(make_icon tools/icon/make_icon.cpp)
target_compile_options(make_icon PRIVATE ${STRICT_WARNINGS})
add_test(NAME icon_is_generated
  COMMAND ${CMAKE_COMMAND} -DGENERATOR=$<TARGET_FILE:make_icon>
          -DCOMMITTED=${CMAKE_SOURCE_DIR}/res/launcher.ico -DSCRATCH=${CMAKE_BINARY_DIR}/launcher.ico
          -P ${CMAKE_SOURCE_DIR}/cmake/compare-generated.cmake)

# The fuzz target needs clang's libFuzzer, so it lives in a build of its own.
option(QUORVEL_FUZZ "Build the libFuzzer target (configure with clang++)" OFF)
if(QUORVEL_FUZZ)
  include(cmake/fuzz.cmake)
endif()
