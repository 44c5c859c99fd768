# orvik_add_gtest(<name> SOURCES <files...> [LIBRARIES <libs...>] [LABELS <labels...>] [XVFB])
# One GoogleTest executable that links the shared code; each test case is its own CTest entry, so a
# failure names its test. XVFB runs the executable (for the listing and for every case) on an X display
# of its own (tests/support/with-display.sh), for components that need one. In the Windows build the
# executable is one CTest entry run under Wine (cmake/OrvikWindowsTesting.cmake).
include(GoogleTest)
if(WIN32)
    include(OrvikWindowsTesting)
    set(ORVIK_TEST_PLATFORM_SOURCE
        "${PROJECT_SOURCE_DIR}/tests/support/TestPlatformWindows.cpp"
        "${PROJECT_SOURCE_DIR}/tests/support/WindowSystemErrorsWindows.cpp")
else()
    find_package(GTest REQUIRED)
    set(ORVIK_TEST_PLATFORM_SOURCE
        "${PROJECT_SOURCE_DIR}/tests/support/TestPlatformPosix.cpp"
        "${PROJECT_SOURCE_DIR}/tests/support/WindowSystemErrorsX11.cpp")
endif()

set(ORVIK_WITH_DISPLAY "${PROJECT_SOURCE_DIR}/tests/support/with-display.sh")

# Runs every test of <target>, its listing included, on a display of its own.
function(orvik_run_with_display target)
    find_program(ORVIK_XVFB Xvfb REQUIRED)
    set_target_properties(${target} PROPERTIES CROSSCOMPILING_EMULATOR "${ORVIK_WITH_DISPLAY}")
endfunction()

function(orvik_add_gtest name)
    cmake_parse_arguments(ARG "XVFB" "" "SOURCES;LIBRARIES;LABELS" ${ARGN})
    add_executable(${name} ${ARG_SOURCES})
    target_link_libraries(${name} PRIVATE orvik_shared orvik_test_platform GTest::gtest GTest::gtest_main ${ARG_LIBRARIES})
    # The support headers.
    target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR}/tests/support)
    if(WIN32)
        orvik_add_wine_test(${name} ${ARG_LABELS})
        return()
    endif()
    if(ARG_XVFB)
        orvik_run_with_display(${name})
    endif()
    gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 PROPERTIES LABELS "${ARG_LABELS}")
endfunction()

# orvik_leave_out_under_wine(<target> <test pattern> <reason>)
# Leaves test cases (a GoogleTest filter pattern, "Suite.Case" or with wildcards) of <target> out of its
# run under Wine; <reason> says why, for the reader. Every other build runs them.
function(orvik_leave_out_under_wine target pattern reason)
    set_property(TARGET ${target} APPEND PROPERTY ORVIK_LEFT_OUT_UNDER_WINE "${pattern}")
endfunction()

# orvik_program_path(<out var> <target>)
# The path a test program starts another program of the build by: under Wine a Windows path, so that
# process creation is not left to parse a path of the build machine.
function(orvik_program_path out_var target)
    if(WIN32)
        orvik_wine_path(path "$<TARGET_FILE:${target}>")
    else()
        set(path "$<TARGET_FILE:${target}>")
    endif()
    set(${out_var} "${path}" PARENT_SCOPE)
endfunction()
