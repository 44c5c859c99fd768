#pragma once

#include "engine/Names.h"
#include "engine/Score.h"
#include "ProcessorTestAccess.h"
#include "plugin/OrvikProcessor.h"

#include <gtest/gtest.h>

namespace ov::test
{

// Sets a parameter in its own units (choice index, whole number, float, 0/1) through the host's path.
inline bool setParameter (OrvikProcessor& processor, const juce::String& id, float value)
{
    auto* parameter = processor.findParameter (id);
    if (parameter == nullptr)
        return false;
    parameter->setValueNotifyingHost (parameter->convertTo0to1 (value));
    return true;
}

// As setParameter, for tests that only name parameters that exist: an unknown ID fails the test.
inline void setParameterOrFail (OrvikProcessor& processor, const juce::String& id, float value)
{
    if (! setParameter (processor, id, value))
        ADD_FAILURE() << "no parameter " << id;
}

// Notes read in C major from C2, without shift: degree d sounds the d-th white key counted from C2.
inline void useCMajorFromC2 (OrvikProcessor& processor)
{
    setParameter (processor, paramIds::root, 0);
    setParameter (processor, paramIds::scale, 0);
    setParameter (processor, paramIds::registerNote, 2);
    setParameter (processor, paramIds::shift, 0);
}

inline void setEveryHead (OrvikProcessor& processor, const char* suffix, float value)
{
    for (int head = 0; head < numHeads; ++head)
        setParameter (processor, headParamId (head, suffix), value);
}

// The busiest settings there are: four heads at "4x" in all four directions, rate "1/32", every step
// sounding and ratcheted four times (1024 note-ons a second at 120 bpm).
inline void useHeaviestSettings (OrvikProcessor& processor)
{
    setParameter (processor, "rate", 5); // "1/32"
    setParameter (processor, "steps", 16);
    setParameter (processor, "gate", 0.85f);
    setParameter (processor, "glide", 0.0f);
    setEveryHead (processor, "on", 1);
    setEveryHead (processor, "speed", 6); // "4x"
    setEveryHead (processor, "chance", 1.0f);
    for (int head = 0; head < numHeads; ++head)
        setParameter (processor, headParamId (head, "dir"), (float) head);

    auto& score = ProcessorTestAccess::score (processor);
    for (int step = 0; step < numSteps; ++step)
    {
        score.degree[(size_t) step].store (step % (maxDegree + 1));
        score.stepOn[(size_t) step].store (true);
        score.layer[layerChance][(size_t) step].store (1.0f);
        score.layer[layerRatchet][(size_t) step].store (1.0f);
    }
}

// Head A on channel 1, B on 2, C on 3, D on 4: four synths, one for each head.
inline void useFourChannels (OrvikProcessor& processor)
{
    for (int head = 0; head < numHeads; ++head)
        setParameter (processor, headParamId (head, paramIds::headChannel), (float) (head + 1));
}

} // namespace ov::test
