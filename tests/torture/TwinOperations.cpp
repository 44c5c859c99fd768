#include "TwinOperations.h"
#include "ProcessorTestAccess.h"

#include "ParameterLayout.h"
#include "engine/Names.h"
#include "programs/FactoryPrograms.h"
#include "programs/ScoreEditing.h"
#include "programs/UserPresets.h"

#include <cmath>

namespace ov::torture
{

namespace
{
constexpr int presetFileCount = 5;
constexpr int hostStateCount = 6;

// A host writes whatever it likes: ends of the range, values between the legal ones, anything.
float hostValue (juce::Random& rng)
{
    // One draw in four gives exactly 0 or 1, which nextFloat alone would hardly ever hit (0) or
    // never return (1).
    switch (rng.nextInt (4))
    {
        case 0:  return (float) rng.nextInt (2);
        default: return rng.nextFloat();
    }
}

void randomiseParameters (OrvikProcessor& p, juce::Random& rng)
{
    for (auto* param : p.getParameters())
        if (rng.nextInt (3) == 0)
            param->setValueNotifyingHost (hostValue (rng));
}

// A single score element set to a random value; now and then one the panel would never write.
void editElement (Score& score, juce::Random& rng)
{
    const auto step = (size_t) rng.nextInt (numSteps);
    switch (rng.nextInt (6))
    {
        case 0:
            // The range's end is exclusive, hence maxDegree + 1. One draw in fifty spans -20 to 99
            // instead, which can still land on a legal degree.
            score.degree[step].store (rng.nextInt (50) == 0 ? rng.nextInt ({ -20, 100 }) : rng.nextInt ({ restDegree, maxDegree + 1 }));
            break;
        case 1: score.stepOn[step].store (rng.nextBool()); break;
        case 2:
        {
            const int layer = rng.nextInt ({ layerVelocity, numLayers });
            float value = onSavedGrid (rng.nextFloat());
            // Replaces the gridded value in one edit out of fifty: half of these are NaN, the rest
            // run from -5 to just under 5.
            if (rng.nextInt (50) == 0)
                value = rng.nextBool() ? std::nanf ("") : rng.nextFloat() * 10.0f - 5.0f;
            score.layer[(size_t) layer][step].store (value);
            break;
        }
        case 3: score.songShift[(size_t) rng.nextInt (numSongSlots)].store (rng.nextInt ({ -maxShift, maxShift + 1 })); break;
        case 4: score.songBars[(size_t) rng.nextInt (numSongSlots)].store (rng.nextInt (maxSongBars + 1)); break;
        default: score.seed.store (rng.nextInt()); break;
    }
}
} // namespace

TwinOperations::TwinOperations (OrvikProcessor& subject, OrvikProcessor& twin, juce::Random& random)
    : a (subject), b (twin), rng (random)
{
    // Draws from the shared generator, so building the pool shifts all later draws; a repeated run
    // must construct this object at the same point.
    makeMaterial();
}

// Preset files and host states of random settings and scores, made by a third processor.
void TwinOperations::makeMaterial()
{
    OrvikProcessor scratch;
    for (int i = 0; i < presetFileCount + hostStateCount; ++i)
    {
        // The first five rounds end as preset files, the remaining six as host states.
        scratch.applyPreset (rng.nextInt (programs::count));
        randomiseParameters (scratch, rng);
        // Makes 0 to 11 edits: a draw of 3 runs the body three times, a draw of 0 skips it.
        for (int e = rng.nextInt (12); --e >= 0;)
            editElement (ProcessorTestAccess::score (scratch), rng);

        if (i < presetFileCount)
        {
            const auto name = "torture " + juce::String (i);
            if (scratch.saveUserPreset (name))
                presetFiles.push_back (presetFileIn (OrvikProcessor::getPresetsFolder(), name));
        }
        else
        {
            juce::MemoryBlock state;
            scratch.getStateInformation (state);
            hostStates.push_back (state);
        }
    }
    jassert (presetFiles.size() == (size_t) presetFileCount);
}

juce::String TwinOperations::applyOne (std::vector<InputMessage>& input)
{
    const int pick = rng.nextInt (100);
    if (pick < 40)
        writeParameter();
    else if (pick < 47)
        switchHead();
    else if (pick < 50)
        moveHead();
    else if (pick < 54)
        loadProgram();
    else if (pick < 56)
        loadPresetFile();
    else if (pick < 59)
        loadHostState();
    else if (pick < 75)
        editScoreElement();
    else if (pick < 81)
        editWholeScore();
    else if (pick < 95)
        playKeys (input);
    else
        return saveState();
    return {};
}

void TwinOperations::writeParameter()
{
    // Index and value are drawn before onBoth; drawn inside the lambda, they would differ between
    // the two processors.
    const int index = rng.nextInt (a.getParameters().size());
    const float value = hostValue (rng);
    onBoth ([&] (OrvikProcessor& p) { p.getParameters()[index]->setValueNotifyingHost (value); });
    ++counted.parameterWrites;
}

void TwinOperations::switchHead()
{
    const auto id = headParamId (rng.nextInt (numHeads), paramIds::headOn);
    // Only the subject is read, and the resulting value goes to both, so the twin is set rather
    // than toggled from its own state.
    const float value = a.getRawParameterValue (id)->load() > 0.5f ? 0.0f : 1.0f;
    onBoth ([&] (OrvikProcessor& p) { p.findParameter (id)->setValueNotifyingHost (value); });
    ++counted.headSwitches;
}

// A head to a random channel; now and then a value between two channels, as a host's fader writes.
void TwinOperations::moveHead()
{
    const auto id = headParamId (rng.nextInt (numHeads), paramIds::headChannel);
    const float value = rng.nextInt (4) == 0 ? rng.nextFloat() : (float) rng.nextInt (16) / 15.0f;
    onBoth ([&] (OrvikProcessor& p) { p.findParameter (id)->setValueNotifyingHost (value); });
    ++counted.headMoves;
}

void TwinOperations::loadProgram()
{
    // Now and then an index outside the table, which loads the nearest program.
    const int index = rng.nextInt (10) == 0 ? rng.nextInt ({ -5, 25 }) : rng.nextInt (programs::count);
    onBoth ([&] (OrvikProcessor& p) { p.applyPreset (index); });
    ++counted.programs;
}

void TwinOperations::loadPresetFile()
{
    // Now and then a file that is not there, which changes nothing.
    const auto file = rng.nextInt (8) == 0 ? OrvikProcessor::getPresetsFolder().getChildFile ("missing.orvik")
                                           : presetFiles[(size_t) rng.nextInt ((int) presetFiles.size())];
    onBoth ([&] (OrvikProcessor& p) { p.loadUserPreset (file); });
    ++counted.presetFiles;
}

void TwinOperations::loadHostState()
{
    // A copy, so that the cut below leaves the pooled state whole. A 1000-byte state would shrink
    // to between 0 and 999 bytes, always at least one short.
    auto state = hostStates[(size_t) rng.nextInt ((int) hostStates.size())];

    // Now and then the host hands over damaged data, which must change nothing.
    if (rng.nextInt (8) == 0)
        state.setSize ((size_t) rng.nextInt ((int) state.getSize()));

    onBoth ([&] (OrvikProcessor& p) { p.setStateInformation (state.getData(), (int) state.getSize()); });
    ++counted.hostStates;
}

void TwinOperations::editScoreElement()
{
    const auto seed = rng.nextInt64();
    onBoth ([&] (OrvikProcessor& p) {
        // editElement draws a varying number of values, so each processor gets a fresh generator
        // with the same seed. Passing rng itself would give the second one a different edit.
        juce::Random same (seed);
        editElement (ProcessorTestAccess::score (p), same);
        ProcessorTestAccess::presetIndex (p).store (-1);
    });
    ++counted.scoreEdits;
}

void TwinOperations::editWholeScore()
{
    // All four choices are drawn whatever the kind, though each kind uses only some of them.
    // diceLayer gets the seed so that both scores are rolled alike.
    const int kind = rng.nextInt (3);
    const int layer = rng.nextInt (numLayers);
    const auto seed = rng.nextInt64();
    const int direction = rng.nextBool() ? 1 : -1;

    onBoth ([&] (OrvikProcessor& p) {
        if (kind == 0)
            diceLayer (ProcessorTestAccess::score (p), layer, seed);
        else if (kind == 1)
            p.clearLayer (layer);
        else
            p.rotateScore (direction);
        ProcessorTestAccess::presetIndex (p).store (-1);
    });
    ++counted.wholeScoreEdits;
}

// Mostly note-ons on channel 1 for KEYS; also note-offs, note-ons with velocity 0, other channels and
// controllers, which KEYS ignores.
void TwinOperations::playKeys (std::vector<InputMessage>& input)
{
    for (int i = 1 + rng.nextInt (3); --i >= 0;)
    {
        InputMessage m;
        m.where = rng.nextFloat();
        // Kinds 0 to 5 are sounding note-ons, 6 a note-on with velocity 0, 7 and 8 note-offs, 9 a
        // controller. Only kind 0 leaves channel 1, and not always: a draw of 5 gives status 0x95,
        // a draw of 0 stays on channel 1.
        const int kind = rng.nextInt (10);
        const int channel = kind == 0 ? rng.nextInt (16) : 0;
        if (kind < 7)
            m.bytes[0] = (juce::uint8) (0x90 | channel), m.bytes[2] = (juce::uint8) (kind == 6 ? 0 : 1 + rng.nextInt (127));
        else if (kind < 9)
            m.bytes[0] = (juce::uint8) (0x80 | channel);
        else
            m.bytes[0] = 0xb0, m.bytes[2] = (juce::uint8) rng.nextInt (128);
        m.bytes[1] = (juce::uint8) rng.nextInt (128);
        input.push_back (m);
    }
    // Counts calls, not messages: one call adds one to three messages.
    ++counted.keysInputs;
}

// Both processors must hold the same state; the saved state joins the ones the host may restore.
juce::String TwinOperations::saveState()
{
    juce::MemoryBlock fromA, fromB;
    a.getStateInformation (fromA);
    b.getStateInformation (fromB);
    ++counted.stateSaves;

    if (! (fromA == fromB))
        return "the two processors saved different states after the same operations";

    // Overwrites a random entry instead of appending, so the pool keeps its size over a long run.
    // After a mismatch this is not reached and the pool stays as it was.
    hostStates[(size_t) rng.nextInt ((int) hostStates.size())] = fromA;
    return {};
}

} // namespace ov::torture
