# Native tools and checks that need no Windows.
add_test(NAME rules_test COMMAND rules_test)

# The committed icon file is exactly what its generator writes.
add_executable(make_icon tools/icon/make_icon.cpp)
target_compile_options(make_icon PRIVATE ${STRICT_WARNINGS})
add_test(NAME icon_is_generated
  COMMAND ${CMAKE_COMMAND} -DGENERATOR=$<TARGET_FILE:make_icon>
          -DCOMMITTED=${CMAKE_SOURCE_DIR}/res/launcher.ico -DSCRATCH=${CMAKE_BINARY_DIR}/launcher.ico
          -P ${CMAKE_SOURCE_DIR}/cmake/compare-generated.cmake)
