# Run as a script after JUCE has written the LV2 bundle's dsp.ttl:
#   cmake -DTTL=<bundle>/dsp.ttl -P DropEmptyLv2Iris.cmake
#
# JUCE 7.0.5 writes the vendor's web address and e-mail as IRIs even when they are empty
# (`foaf:homepage <> ;`). An empty IRI resolves to the .ttl file itself, so hosts and lv2info show the
# bundle's own file as the author's home page and mail. This leaves out every statement whose object is
# the empty IRI; any empty IRI written some other way stops the build.
if(NOT EXISTS "${TTL}")
    message(FATAL_ERROR "DropEmptyLv2Iris: no file ${TTL}")
endif()

file(READ "${TTL}" text)
string(REGEX MATCHALL "<>" empty "${text}")
list(LENGTH empty dropped)
string(REGEX REPLACE "\n[\t ]+[A-Za-z][A-Za-z0-9_-]*:[A-Za-z][A-Za-z0-9_-]* <> ;" "" text "${text}")

if(text MATCHES "<>")
    message(FATAL_ERROR "DropEmptyLv2Iris: ${TTL} holds an empty IRI that is not a statement of its own")
endif()

file(WRITE "${TTL}" "${text}")
message(STATUS "DropEmptyLv2Iris: ${dropped} statements with an empty IRI left out of ${TTL}")
