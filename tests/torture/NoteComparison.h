#pragma once

#include "NoteChecker.h"

#include <vector>

namespace ov::torture
{

struct NoteMismatch
{
    juce::String what;    // empty when the runs agree
    juce::int64 sample = 0; // where in the run it shows
};

// Compares the notes of a run with those of a reference run of the same music: every note must have a
// partner of the same pitch and velocity starting within `tolerance` samples, and must end within
// `tolerance` samples of it; a note that ends earlier was cut short, one that ends later was held on.
// The runs were stopped at sample `end`; a note that starts within twice the tolerance before it may
// fall on either side of the stop in one run, so such a note needs no partner; notes from the stop on
// (after a jump) pair only with notes from the stop on.
NoteMismatch compareNotes (std::vector<HeardNote> run, std::vector<HeardNote> reference, juce::int64 tolerance, juce::int64 end);

} // namespace ov::torture
