# Use ccache when it is installed, so rebuilds of JUCE's modules are cheap.
find_program(ORVIK_CCACHE ccache)
if(ORVIK_CCACHE)
    set(CMAKE_C_COMPILER_LAUNCHER "${ORVIK_CCACHE}")
    set(CMAKE_CXX_COMPILER_LAUNCHER "${ORVIK_CCACHE}")
endif()
