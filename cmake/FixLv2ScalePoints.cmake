# Run as a script after JUCE has written the LV2 bundle's dsp.ttl:
#   cmake -DTTL=<bundle>/dsp.ttl -P FixLv2ScalePoints.cmake
#
# JUCE 7.0.5 writes the scale points of a choice or switch parameter with normalised values (0, 1/11,
# ... 1) while it gives the parameter's range in the parameter's own units (0 to 11). A host then
# offers labels at the wrong values and shows the wrong label for a value. This rewrites the k-th scale
# point of each such parameter to minimum + k, which is its value in the parameter's own units; every
# enumerated parameter here has one scale point per whole number of its range, which is checked.
if(NOT EXISTS "${TTL}")
    message(FATAL_ERROR "FixLv2ScalePoints: no file ${TTL}")
endif()

file(READ "${TTL}" text)
# CMake lists are separated by semicolons and do not split inside square brackets; Turtle uses both, so
# they are protected while the text is split into lines.
string(REPLACE ";" "<SEMICOLON>" text "${text}")
string(REPLACE "[" "<OPEN>" text "${text}")
string(REPLACE "]" "<CLOSE>" text "${text}")
string(REPLACE "\n" ";" lines "${text}")

set(result "")
set(minimum "")
set(maximum "")
set(point -1)
set(changed 0)

macro(check_block_end)
    if(point GREATER_EQUAL 0)
        math(EXPR span "${maximum} - ${minimum}")
        if(NOT point EQUAL span)
            message(FATAL_ERROR "FixLv2ScalePoints: ${point} + 1 scale points for a range of ${minimum} to ${maximum}")
        endif()
    endif()
    set(point -1)
endmacro()

foreach(line IN LISTS lines)
    if(line MATCHES "^plug:")
        check_block_end()
    elseif(line MATCHES "^\tlv2:minimum (-?[0-9.e+]+)")
        set(minimum "${CMAKE_MATCH_1}")
    elseif(line MATCHES "^\tlv2:maximum (-?[0-9.e+]+)")
        set(maximum "${CMAKE_MATCH_1}")
    elseif(line MATCHES "^(\t\trdf:value )(-?[0-9.e+]+)( .*)$")
        set(head "${CMAKE_MATCH_1}")
        set(tail "${CMAKE_MATCH_3}")
        if(NOT minimum MATCHES "^-?[0-9]+$" OR NOT maximum MATCHES "^-?[0-9]+$")
            message(FATAL_ERROR "FixLv2ScalePoints: enumerated range ${minimum} to ${maximum} is not whole numbers")
        endif()
        math(EXPR point "${point} + 1")
        math(EXPR value "${minimum} + ${point}")
        set(line "${head}${value}${tail}")
        math(EXPR changed "${changed} + 1")
    endif()
    list(APPEND result "${line}")
endforeach()
check_block_end()

string(REPLACE ";" "\n" text "${result}")
string(REPLACE "<SEMICOLON>" ";" text "${text}")
string(REPLACE "<OPEN>" "[" text "${text}")
string(REPLACE "<CLOSE>" "]" text "${text}")
file(WRITE "${TTL}" "${text}")
message(STATUS "FixLv2ScalePoints: ${changed} scale points in ${TTL}")
