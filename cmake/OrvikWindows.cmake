# The Windows build (cross-compiled with MinGW-w64, cmake/toolchains/mingw-w64-x86_64.cmake): the VST3
# only, image libraries of the project's own (scripts/windows/build-image-libraries.sh), and the version
# resource the plug-in DLL carries.
enable_language(RC)

set(ORVIK_PLUGIN_FORMATS VST3)

# JUCE's image decoding uses the system's libpng and libjpeg in Debian's JUCE; on Linux it finds them
# through pkg-config, on Windows they are the static builds in ORVIK_WINDOWS_DEPS, with MinGW's zlib.
find_library(ORVIK_PNG_LIBRARY NAMES png16 REQUIRED)
find_library(ORVIK_JPEG_LIBRARY NAMES jpeg REQUIRED)
find_library(ORVIK_ZLIB_LIBRARY NAMES libz.a z REQUIRED)
find_path(ORVIK_PNG_INCLUDE_DIR png.h REQUIRED)

add_library(orvik_windows_image_libraries INTERFACE)
target_link_libraries(orvik_windows_image_libraries INTERFACE
    ${ORVIK_PNG_LIBRARY} ${ORVIK_JPEG_LIBRARY} ${ORVIK_ZLIB_LIBRARY})
target_include_directories(orvik_windows_image_libraries SYSTEM INTERFACE ${ORVIK_PNG_INCLUDE_DIR})
# JUCE hands zlib const input buffers.
target_compile_definitions(orvik_windows_image_libraries INTERFACE ZLIB_CONST)
set(ORVIK_IMAGE_LIBRARIES orvik_windows_image_libraries)

# A version resource for a binary (VERSIONINFO: what Explorer's Details tab and installers read).
#   orvik_add_version_resource(<target> <file description> <original file name>)
function(orvik_add_version_resource target description file_name)
    set(ORVIK_RC_DESCRIPTION "${description}")
    set(ORVIK_RC_FILE_NAME "${file_name}")
    set(ORVIK_RC_VERSION_COMMAS "${PROJECT_VERSION_MAJOR},${PROJECT_VERSION_MINOR},${PROJECT_VERSION_PATCH},0")
    get_target_property(type ${target} TYPE)
    if(type STREQUAL "EXECUTABLE")
        set(ORVIK_RC_FILE_TYPE VFT_APP)
    else()
        set(ORVIK_RC_FILE_TYPE VFT_DLL)
    endif()
    set(rc "${CMAKE_CURRENT_BINARY_DIR}/${target}-version.rc")
    configure_file("${PROJECT_SOURCE_DIR}/cmake/version.rc.in" "${rc}" @ONLY)
    target_sources(${target} PRIVATE "${rc}")
endfunction()
