#pragma once

// The names every layer of Orvik shares: the heads, the 41 host parameters (IDs, order, ranges and
// defaults) and the shift's limits. The engine, the programs, the processor, the panel and the tools
// all read them from here; nothing here knows of hosts or graphics.

#include <juce_core/juce_core.h>

#include <array>

namespace ov
{

//==============================================================================
// The four heads, A to D.
constexpr int numHeads = 4;
constexpr std::array<char, numHeads> headLetters { 'A', 'B', 'C', 'D' };

// "A" for head 0; any head outside 0..3 is clamped into it.
inline juce::String headLetter (int head)
{
    return juce::String::charToString ((juce::juce_wchar) headLetters[(size_t) juce::jlimit (0, numHeads - 1, head)]);
}

//==============================================================================
// The score: sixteen steps, and a song chain of eight slots.
constexpr int numSteps = 16;
constexpr int numSongSlots = 8;

//==============================================================================
// The shift, in scale steps: the "shift" parameter, a song slot's shift and the KEYS shift each lie in
// -maxShift..maxShift; the shift the heads play with (KEYS plus "shift") in -maxPendingShift..maxPendingShift.
constexpr int maxShift = 14;
constexpr int maxPendingShift = 2 * maxShift;

//==============================================================================
// IDs of the thirteen global parameters, in host order.
namespace paramIds
{
constexpr const char* root = "root";
constexpr const char* scale = "scale";
constexpr const char* registerNote = "register";
constexpr const char* rate = "rate";
constexpr const char* steps = "steps";
constexpr const char* swing = "swing";
constexpr const char* gate = "gate";
constexpr const char* glide = "glide";
constexpr const char* shift = "shift";
constexpr const char* shiftAt = "shiftAt";
constexpr const char* keys = "keys";
constexpr const char* song = "song";
constexpr const char* songEnd = "songEnd";

// Suffixes of the six parameters of each head, in host order.
constexpr const char* headOn = "on";
constexpr const char* headSpeed = "speed";
constexpr const char* headDir = "dir";
constexpr const char* headOct = "oct";
constexpr const char* headChance = "chance";
constexpr const char* headVel = "vel";

// Each head's MIDI output channel: added after the first 37 parameters, so its four parameters follow
// all of them in host order ("h1_ch" ... "h4_ch") and every earlier parameter keeps its place.
constexpr const char* headChannel = "ch";
} // namespace paramIds

constexpr int numGlobalParameters = 13;
constexpr int numHeadParameters = 6;
constexpr int numFirstParameters = numGlobalParameters + numHeads * numHeadParameters; // 37
constexpr int numParameters = numFirstParameters + numHeads;                            // 41, with the channels

constexpr std::array<const char*, numGlobalParameters> globalParameterIds {
    paramIds::root,  paramIds::scale, paramIds::registerNote, paramIds::rate,    paramIds::steps,
    paramIds::swing, paramIds::gate,  paramIds::glide,        paramIds::shift,   paramIds::shiftAt,
    paramIds::keys,  paramIds::song,  paramIds::songEnd
};

constexpr std::array<const char*, numHeadParameters> headParameterSuffixes {
    paramIds::headOn, paramIds::headSpeed, paramIds::headDir, paramIds::headOct, paramIds::headChance, paramIds::headVel
};

// "h" + (head + 1) + "_" + suffix: head 0 and "on" give "h1_on".
inline juce::String headParamId (int head, const char* suffix)
{
    return "h" + juce::String (head + 1) + "_" + suffix;
}

// Every parameter ID in host order: the globals, then heads A to D, then the heads' channels A to D.
juce::StringArray allParameterIds();

//==============================================================================
// Ranges and defaults, in the parameters' own units (a choice's value is its index).
struct IntRange
{
    int minimum, maximum, defaultValue;
};

struct FractionRange
{
    float minimum, maximum, defaultValue;
};

namespace ranges
{
constexpr IntRange root { 0, 11, 0 };
constexpr IntRange scale { 0, 8, 2 };
constexpr IntRange registerNote { 0, 5, 2 };
constexpr IntRange rate { 0, 5, 3 };
constexpr IntRange steps { 1, 16, 16 };
constexpr FractionRange swing { 0.0f, 1.0f, 0.0f };
constexpr FractionRange gate { 0.05f, 1.0f, 0.85f };
constexpr FractionRange glide { 0.0f, 1.0f, 0.0f };
constexpr IntRange shift { -maxShift, maxShift, 0 };
constexpr IntRange shiftAt { 0, 1, 0 };
constexpr bool keysDefault = false;
constexpr bool songDefault = false;
constexpr IntRange songEnd { 0, 1, 0 };

// Each head's own defaults, A to D.
constexpr std::array<int, numHeads> headSpeedDefaults { 3, 4, 2, 5 };
constexpr std::array<int, numHeads> headDirDefaults { 0, 0, 1, 2 };
constexpr std::array<int, numHeads> headOctDefaults { 0, 1, -1, 0 };
constexpr std::array<int, numHeads> headVelDefaults { 100, 84, 96, 76 };

// A head's ranges; their defaults are head A's.
constexpr bool headOnDefault = true;
constexpr IntRange headSpeed { 0, 6, headSpeedDefaults[0] };
constexpr IntRange headDir { 0, 3, headDirDefaults[0] };
constexpr IntRange headOct { -2, 2, headOctDefaults[0] };
constexpr FractionRange headChance { 0.0f, 1.0f, 1.0f };
constexpr IntRange headVel { 1, 127, headVelDefaults[0] };

// MIDI channels 1 to 16; every head plays on channel 1 unless told otherwise.
constexpr IntRange headChannel { 1, 16, 1 };
} // namespace ranges

//==============================================================================
// Values of the choice parameters the layers act on.
enum Direction : int
{
    dirForward = 0,
    dirBackward = 1,
    dirPingPong = 2,
    dirRandom = 3
};

enum ShiftAt : int
{
    shiftAtNextStep = 0,
    shiftAtNextBar = 1
};

enum SongEnd : int
{
    songEndLoop = 0,
    songEndHoldLast = 1
};

} // namespace ov
