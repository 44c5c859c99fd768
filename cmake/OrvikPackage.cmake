# Install rules and the Debian package: the VST3 and LV2 bundles in the system plug-in folders,
# orvik-render with its manual page, and the licence. `scripts/package-deb.sh` builds the package.

# The bundles are whole folders that juce_add_plugin assembles after linking.
install(DIRECTORY "$<GENEX_EVAL:$<TARGET_PROPERTY:Orvik_VST3,JUCE_PLUGIN_ARTEFACT_FILE>>"
    DESTINATION lib/vst3 USE_SOURCE_PERMISSIONS COMPONENT orvik)
install(DIRECTORY "$<GENEX_EVAL:$<TARGET_PROPERTY:Orvik_LV2,JUCE_PLUGIN_ARTEFACT_FILE>>"
    DESTINATION lib/lv2 USE_SOURCE_PERMISSIONS COMPONENT orvik)
install(TARGETS orvik-render RUNTIME DESTINATION bin COMPONENT orvik)

# A stripping install (CPACK_STRIP_FILES below) strips the tool itself; the bundles are folders, so their
# libraries are stripped here.
install(CODE "set(ORVIK_STRIP \"${CMAKE_STRIP}\")" COMPONENT orvik)
install(CODE [[
    if(CMAKE_INSTALL_DO_STRIP AND ORVIK_STRIP)
        set(root "$ENV{DESTDIR}${CMAKE_INSTALL_PREFIX}")
        file(GLOB_RECURSE bundle_libraries "${root}/lib/vst3/Orvik.vst3/*.so" "${root}/lib/lv2/Orvik.lv2/*.so")
        foreach(library IN LISTS bundle_libraries)
            execute_process(COMMAND "${ORVIK_STRIP}" --strip-unneeded "${library}" COMMAND_ERROR_IS_FATAL ANY)
        endforeach()
    endif()
]] COMPONENT orvik)

# Debian keeps manual pages compressed, without a time stamp in the archive.
set(ORVIK_MAN_PAGE_GZ "${CMAKE_CURRENT_BINARY_DIR}/orvik-render.1.gz")
add_custom_command(OUTPUT "${ORVIK_MAN_PAGE_GZ}"
    COMMAND gzip -9 -n -c "${PROJECT_SOURCE_DIR}/tools/render/orvik-render.1" > "${ORVIK_MAN_PAGE_GZ}"
    DEPENDS "${PROJECT_SOURCE_DIR}/tools/render/orvik-render.1"
    VERBATIM)
add_custom_target(orvik-render-man ALL DEPENDS "${ORVIK_MAN_PAGE_GZ}")
install(FILES "${ORVIK_MAN_PAGE_GZ}" DESTINATION share/man/man1 COMPONENT orvik)
install(FILES "${PROJECT_SOURCE_DIR}/LICENSE" DESTINATION share/doc/orvik RENAME copyright COMPONENT orvik)

# The package installs what the targets above build; `cmake --install` does not build the rest of the tree.
set(CMAKE_SKIP_INSTALL_ALL_DEPENDENCY ON)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME orvik)
set(CPACK_PACKAGE_VERSION "${PROJECT_VERSION}")
set(CPACK_PACKAGE_VENDOR Quillmoss)
set(CPACK_PACKAGE_CONTACT "Quillmoss <orvik@quillmoss.invalid>")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "generative MIDI step sequencer plug-in (VST3 and LV2)")
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
"Orvik is a MIDI step sequencer for hosts that load VST3 or LV2 instrument
plug-ins. It makes no sound of its own: it writes MIDI notes for a
synthesizer placed after it. One 16-step score is read by four heads, each
with its own speed, direction, octave, chance and velocity, so the pattern
keeps evolving; timing follows the host transport, so loops replay exactly.
.
The package holds the VST3 and LV2 plug-ins and orvik-render, a command-line
tool that plays a program offline and exports it as a Standard MIDI File.")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION sound)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# Depends: the libraries the binaries link against, as dpkg-shlibdeps finds them.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The editor loads the X11 client libraries when it opens (JUCE looks them up at run time), so no
# linker dependency names them; hosts with a display have them.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "libx11-6, libxext6, libxcursor1, libxinerama1, libxrandr2, libxrender1")
set(CPACK_STRIP_FILES ON)
set(CPACK_OUTPUT_FILE_PREFIX "${CMAKE_BINARY_DIR}/package")
include(CPack)
