# ORVIK_SANITIZE builds every target, JUCE's modules included, with clang's sanitizers:
#   address  AddressSanitizer and UndefinedBehaviorSanitizer (any report ends the program); the
#            libFuzzer targets (ORVIK_BUILD_FUZZERS) are built in such a build
#   thread   ThreadSanitizer
# Configure a build directory of its own with CC=clang CXX=clang++ and CMAKE_BUILD_TYPE=RelWithDebInfo
# (see scripts/test-sanitizers.sh): JUCE adds -O3 to Release builds, which would undo the -O1 below.
set(ORVIK_SANITIZE "" CACHE STRING "Sanitizers for every target: address (with undefined behaviour) or thread")
set_property(CACHE ORVIK_SANITIZE PROPERTY STRINGS "" address thread)

if(ORVIK_SANITIZE)
    if(NOT CMAKE_CXX_COMPILER_ID MATCHES "Clang")
        message(FATAL_ERROR "ORVIK_SANITIZE needs clang: configure with CC=clang CXX=clang++")
    endif()

    if(ORVIK_SANITIZE STREQUAL "address")
        set(ORVIK_SANITIZER_FLAGS -fsanitize=address,undefined -fno-sanitize-recover=all)
    elseif(ORVIK_SANITIZE STREQUAL "thread")
        set(ORVIK_SANITIZER_FLAGS -fsanitize=thread)
    else()
        message(FATAL_ERROR "ORVIK_SANITIZE must be address or thread, not '${ORVIK_SANITIZE}'")
    endif()

    # Light optimisation and line tables only: quick to compile, still readable stack traces.
    add_compile_options(${ORVIK_SANITIZER_FLAGS} -fno-omit-frame-pointer -O1 -gline-tables-only)
    add_link_options(${ORVIK_SANITIZER_FLAGS})
endif()

# The plug-in bundles are linked with --no-undefined, but a shared module takes the sanitizer's runtime
# from the program that loads it; in a sanitizer build they may leave those symbols to the host.
function(orvik_let_sanitized_module_load_runtime target)
    if(ORVIK_SANITIZE)
        target_link_options(${target} PRIVATE -Wl,-z,undefs)
    endif()
endfunction()
