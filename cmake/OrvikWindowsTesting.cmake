# The test suite in the Windows build: cross-compiled like the plug-in and run under Wine by CTest.
#
# Wine runs every test program in the Wine prefix of the Windows checks (scripts/windows/wine-run.sh),
# on the X display the caller provides (scripts/test-windows.sh runs CTest under one): all programs of
# one Wine session must use the same display. Each test program is one CTest entry, since each start of
# a program under Wine costs a good part of a second. They share one lock: they share one Windows user
# (its registry, where a test points the Documents folder, and its desktop, where the editor tests put
# windows and move the pointer).

# No GoogleTest is installed for the target system: it is built from the sources Debian's googletest
# package installs, with the same compiler (it defines GTest::gtest and GTest::gtest_main).
set(BUILD_GMOCK OFF CACHE BOOL "" FORCE)
set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
add_subdirectory(/usr/src/googletest "${CMAKE_BINARY_DIR}/googletest" EXCLUDE_FROM_ALL)

set(CMAKE_CROSSCOMPILING_EMULATOR "${PROJECT_SOURCE_DIR}/scripts/windows/wine-run.sh")

# A path of the build machine as a Windows program under Wine reads it: Wine's drive Z: is the root of
# the file system (JUCE takes either slash on Windows).
function(orvik_wine_path out_var path)
    set(${out_var} "Z:${path}" PARENT_SCOPE)
endfunction()

# One CTest entry that runs the whole test program under Wine, without the cases left out by name.
function(orvik_add_wine_test target)
    add_test(NAME ${target}
        COMMAND ${target} "--gtest_filter=-$<JOIN:$<TARGET_PROPERTY:${target},ORVIK_LEFT_OUT_UNDER_WINE>,:>")
    set_tests_properties(${target} PROPERTIES LABELS "windows;${ARGN}" RESOURCE_LOCK wine_user TIMEOUT 900)
endfunction()
