#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include <array>

namespace ov
{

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
} // namespace paramIds

constexpr int numGlobalParameters = 13;
constexpr int numHeadParameters = 6;
constexpr int numParameters = numGlobalParameters + 4 * numHeadParameters; // 37

extern const std::array<const char*, numGlobalParameters> globalParameterIds;
extern const std::array<const char*, numHeadParameters> headParameterSuffixes;

// Every parameter ID in host order: the globals, then heads A to D.
juce::StringArray allParameterIds();

// The flat layout of the 37 host parameters.
juce::AudioProcessorValueTreeState::ParameterLayout createParameterLayout();

// Value texts shared by the layout and the panel.
juce::String percentText (float value);
juce::String shiftStepsText (int value);
juce::String octaveText (int value);

} // namespace ov
