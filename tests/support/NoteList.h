#pragma once

#include "MidiEvent.h"

#include <cstdint>
#include <cstdlib>
#include <deque>
#include <map>
#include <ostream>
#include <vector>

namespace ov::test
{

// A note as a receiving instrument hears it: from a note-on to the next note-off of its pitch.
struct Note
{
    int64_t onset = 0;
    int pitch = 0;
    int64_t length = 0;
};

inline std::ostream& operator<< (std::ostream& os, const Note& n)
{
    return os << "{pitch " << n.pitch << " at " << n.onset << " for " << n.length << "}";
}

// Pairs note-ons with note-offs per pitch, in order. Notes never ended are left out.
inline std::vector<Note> notesFrom (const MidiEvents& events)
{
    std::map<int, std::deque<int64_t>> open;
    std::vector<Note> notes;
    for (const auto& e : events)
    {
        if (e.isNoteOn())
        {
            open[e.data1].push_back (e.sample);
        }
        else if (e.isNoteOff() && ! open[e.data1].empty())
        {
            const auto onset = open[e.data1].front();
            open[e.data1].pop_front();
            notes.push_back ({ onset, e.data1, e.sample - onset });
        }
    }
    return notes;
}

// How one run's notes compare with a reference run's: each reference note is matched with an unmatched
// note of the same pitch whose onset lies within the tolerance.
struct NoteComparison
{
    std::vector<Note> missing; // in the reference, not in the run
    std::vector<Note> extra;   // in the run, not in the reference (a step played twice shows here)
    int matched = 0;
    int64_t maxOnsetError = 0;
    int64_t maxLengthError = 0;
};

inline NoteComparison compareNotes (const std::vector<Note>& reference, const std::vector<Note>& run, int64_t tolerance)
{
    NoteComparison result;
    std::vector<bool> used (run.size(), false);

    for (const auto& want : reference)
    {
        bool found = false;
        for (size_t i = 0; i < run.size() && ! found; ++i)
        {
            const auto& got = run[i];
            if (used[i] || got.pitch != want.pitch || std::llabs (got.onset - want.onset) > tolerance)
                continue;
            used[i] = found = true;
            ++result.matched;
            result.maxOnsetError = std::max<int64_t> (result.maxOnsetError, std::llabs (got.onset - want.onset));
            result.maxLengthError = std::max<int64_t> (result.maxLengthError, std::llabs (got.length - want.length));
        }
        if (! found)
            result.missing.push_back (want);
    }

    for (size_t i = 0; i < run.size(); ++i)
        if (! used[i])
            result.extra.push_back (run[i]);

    return result;
}

} // namespace ov::test
