/*
 * Turns the builders' shorthand into writes on a PresetTarget: settings go out by parameter ID
 * through set(), while notes go straight into the score's degrees.
 */
#include "ProgramWriter.h"

#include "engine/Names.h"
#include "engine/Vocabulary.h"

#include <algorithm>

namespace ov
{

void ProgramWriter::set (const char* parameterID, float value)
{
    target.set (parameterID, value);
}

void ProgramWriter::head (int head, int speed, int dir, int oct, float chance, int vel)
{
    target.set (headParamId (head, paramIds::headOn), 1.0f);
    target.set (headParamId (head, paramIds::headSpeed), (float) speed);
    target.set (headParamId (head, paramIds::headDir), (float) dir);
    target.set (headParamId (head, paramIds::headOct), (float) oct);
    target.set (headParamId (head, paramIds::headChance), chance);
    target.set (headParamId (head, paramIds::headVel), (float) vel);
}

// Only the switch is written; the head's speed, octave and other settings keep their values.
void ProgramWriter::headOff (int head)
{
    target.set (headParamId (head, paramIds::headOn), 0.0f);
}

void ProgramWriter::notes (std::initializer_list<int> oneBasedDegrees)
{
    // A target without a score still takes the parameters; only the notes are skipped.
    if (target.score == nullptr)
        return;

    auto entry = oneBasedDegrees.begin();
    for (int step = 0; step < numSteps; ++step)
    {
        int degree = restDegree;
        if (entry != oneBasedDegrees.end())
        {
            // Entry 3 gives degree 2; 0 leaves restDegree in place.
            if (*entry > 0)
                degree = std::min (*entry - 1, maxDegree);
            ++entry;
        }
        // The step keys are not touched, so a step that was switched off stays off.
        target.score->degree[(size_t) step].store (degree);
    }
}

} // namespace ov
