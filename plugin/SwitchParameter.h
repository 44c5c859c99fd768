#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

namespace ov
{

// An on/off parameter. A host may write any normalised value into it (a fader at 0.538, say); the switch
// is on from one half up and reports exactly 0 or 1, the value the state tree stores. So a host that
// restores a state reads back what it read when it saved, even where the tree skips a parameter whose
// stored value already matches.
class SwitchParameter final : public juce::AudioParameterBool
{
public:
    using juce::AudioParameterBool::AudioParameterBool;

private:
    float getValue() const override { return get() ? 1.0f : 0.0f; }
};

} // namespace ov
