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

# Lets a plain target compile against the headers of the plug-in's shared code (which holds the one
# compiled copy of JUCE's modules) with exactly the same definitions, without compiling modules again.
function(orvik_use_shared_code_headers target visibility)
    target_include_directories(${target} ${visibility} $<TARGET_PROPERTY:Orvik,INCLUDE_DIRECTORIES>)
    target_compile_definitions(${target} ${visibility} $<TARGET_PROPERTY:Orvik,COMPILE_DEFINITIONS>)
endfunction()
