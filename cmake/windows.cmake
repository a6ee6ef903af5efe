# How the 32-bit Windows programs are built: the launcher, the sample renderers, the stand-ins,
# the tools and the tests that run under Wine.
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
