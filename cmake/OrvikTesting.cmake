# orvik_add_gtest(<name> SOURCES <files...> [LIBRARIES <libs...>] [LABELS <labels...>] [XVFB])
# One GoogleTest executable that links the shared code; each test case is its own CTest entry, so a
# failure names its test. XVFB runs the executable (for the listing and for every case) on an X display
# of its own (tests/support/with-display.sh), for components that need one.
include(GoogleTest)
if(CMAKE_CROSSCOMPILING)
    # No GoogleTest is installed for the target system: it is built from the sources Debian's googletest
    # package installs, with the same compiler (it defines GTest::gtest and GTest::gtest_main).
    set(BUILD_GMOCK OFF CACHE BOOL "" FORCE)
    set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
    add_subdirectory(/usr/src/googletest "${CMAKE_BINARY_DIR}/googletest" EXCLUDE_FROM_ALL)
else()
    find_package(GTest REQUIRED)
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
    target_link_libraries(${name} PRIVATE orvik_shared GTest::gtest GTest::gtest_main ${ARG_LIBRARIES})
    # The support headers.
    target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR}/tests/support)
    if(ARG_XVFB)
        orvik_run_with_display(${name})
    endif()
    gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 PROPERTIES LABELS "${ARG_LABELS}")
endfunction()
