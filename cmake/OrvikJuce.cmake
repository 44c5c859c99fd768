# Compile definitions every JUCE module copy of this project is built with. Debian's JUCE repack ships
# no VST2 headers and uses the system codecs; the project is GPL-3.0, so no splash screen.
set(ORVIK_JUCE_DEFINITIONS
    JUCE_VST3_CAN_REPLACE_VST2=0
    JUCE_WEB_BROWSER=0
    JUCE_USE_CURL=0
    JUCE_USE_FLAC=0
    JUCE_USE_OGGVORBIS=0
    JUCE_VST3_EMULATE_MIDI_CC_WITH_PARAMETERS=0
    JUCE_DISPLAY_SPLASH_SCREEN=0
    JUCE_MODAL_LOOPS_PERMITTED=1
    JUCE_STRICT_REFCOUNTEDPOINTER=1)

# The plug-in formats built, and the image libraries JUCE's graphics module links (Debian's JUCE uses the
# system's libpng and libjpeg); cmake/OrvikWindows.cmake sets both for Windows.
set(ORVIK_PLUGIN_FORMATS VST3 LV2)
set(ORVIK_IMAGE_LIBRARIES juce::pkgconfig_JUCE_IMG_LINUX_DEPS)

# Lets a plain target compile against the JUCE headers of the plug-in's shared code (which holds the one
# compiled copy of JUCE's modules) with exactly the same definitions, without compiling modules again.
# Only JUCE's folders come through here, never the project's: a layer sees only the folders of the layers
# it links (see orvik_add_layer). They are system headers, so warnings are about the project's own code.
function(orvik_use_shared_code_headers target visibility)
    set(folders "$<TARGET_PROPERTY:Orvik,JUCE_GENERATED_SOURCES_DIRECTORY>")
    foreach(juceTarget IN ITEMS juce::juce_audio_processors juce::juce_audio_plugin_client_utils
                                ${ORVIK_IMAGE_LIBRARIES})
        list(APPEND folders "$<TARGET_PROPERTY:${juceTarget},INTERFACE_INCLUDE_DIRECTORIES>")
    endforeach()
    target_include_directories(${target} SYSTEM ${visibility} ${folders})
    target_compile_definitions(${target} ${visibility} $<TARGET_PROPERTY:Orvik,COMPILE_DEFINITIONS>)
endfunction()

# One layer of the plug-in's code: a static library of the folder's sources that sees its own folder and
# those of the layers it links, as "<folder>/<file>.h", and never a layer above it. Each layer's include
# path holds one folder with a single link, named like the layer's folder, to that folder.
function(orvik_add_layer target folder)
    set(view "${PROJECT_BINARY_DIR}/layers/${folder}")
    file(MAKE_DIRECTORY "${view}")
    file(CREATE_LINK "${PROJECT_SOURCE_DIR}/${folder}" "${view}/${folder}" SYMBOLIC)
    target_include_directories(${target} PUBLIC "${view}")
    orvik_use_shared_code_headers(${target} PRIVATE)
    target_link_libraries(${target} PRIVATE juce::juce_recommended_warning_flags juce::juce_recommended_config_flags)
    target_compile_options(${target} PRIVATE -Wall -Wextra)
    set_target_properties(${target} PROPERTIES POSITION_INDEPENDENT_CODE TRUE)
endfunction()

# JUCE's module sources are third-party code: whatever compiles a copy of them compiles it with warnings
# off, as a system library would be, so that a build shows only what concerns Orvik's own code (which
# keeps -Wall -Wextra and JUCE's recommended set). Source properties belong to a directory, so this marks
# them for every target of the directory `target` is defined in (a plug-in's format targets and its LV2
# helper included).
function(orvik_compile_juce_modules_quietly target)
    file(GLOB moduleSources LIST_DIRECTORIES false
        "${JUCE_MODULES_DIR}/*/*.cpp" "${JUCE_MODULES_DIR}/*/*.mm"
        "${JUCE_MODULES_DIR}/juce_audio_plugin_client/*/*.cpp")
    set_source_files_properties(${moduleSources} TARGET_DIRECTORY ${target} PROPERTIES COMPILE_OPTIONS -w)
endfunction()
