#include "NoteComparison.h"

#include <algorithm>

namespace ov::torture
{

namespace
{
juce::String describe (const HeardNote& n)
{
    return "note " + juce::String (n.note) + (n.channel == 1 ? juce::String() : " on channel " + juce::String (n.channel))
           + " (velocity " + juce::String (n.velocity) + ") from sample " + juce::String (n.on) + " to " + juce::String (n.off);
}

bool byStart (const HeardNote& a, const HeardNote& b)
{
    if (a.on != b.on)
        return a.on < b.on;
    if (a.channel != b.channel)
        return a.channel < b.channel;
    return a.note != b.note ? a.note < b.note : a.off < b.off;
}

// The notes of both runs that start near `sample`, for the report.
juce::String neighbours (const std::vector<HeardNote>& run, const std::vector<HeardNote>& reference, juce::int64 sample,
                         juce::int64 tolerance)
{
    juce::String text;
    const auto window = 4 * tolerance + 2000;
    for (const auto* list : { &run, &reference })
    {
        text << (list == &run ? "\n  this run:" : "\n  exact host:");
        for (const auto& n : *list)
            if (std::abs (n.on - sample) <= window)
                text << " [" << n.note << (n.channel == 1 ? "" : "/" + juce::String (n.channel)) << " v" << n.velocity << " "
                     << n.on << "-" << n.off << "]";
    }
    return text;
}

// `run` and `reference` sorted by start.
NoteMismatch firstMismatch (const std::vector<HeardNote>& run, const std::vector<HeardNote>& reference, juce::int64 tolerance,
                            juce::int64 end)
{
    const auto unsure = end - 2 * tolerance;

    std::vector<bool> used (run.size(), false);

    for (const auto& expected : reference)
    {
        // Notes of one pitch on one channel never overlap, so both runs play them in the same order: the partner is the
        // earliest unused one within the tolerance, not the nearest, which may be the partner of the next.
        // The stop or jump at `end` silences both runs, so no note pairs with one across it.
        int best = -1;
        const bool beforeEnd = expected.on < end;
        auto lower = std::lower_bound (run.begin(), run.end(), HeardNote { expected.on - tolerance, 0, -1, 0, 0 }, byStart);
        for (auto it = lower; it != run.end() && it->on <= expected.on + tolerance && best < 0; ++it)
        {
            const auto index = (size_t) (it - run.begin());
            if (! used[index] && it->note == expected.note && it->channel == expected.channel && it->velocity == expected.velocity
                && (it->on < end) == beforeEnd)
                best = (int) index;
        }

        if (best < 0 && expected.on < unsure)
            return { "missing " + describe (expected) + " that the exact host hears", expected.on };

        if (best < 0)
            continue;

        used[(size_t) best] = true;
        const auto& heard = run[(size_t) best];
        if (heard.off < expected.off - tolerance)
            return { describe (heard) + " cut short: the exact host hears it until " + juce::String (expected.off), heard.off };
        if (heard.off > expected.off + tolerance)
            return { describe (heard) + " held on: the exact host hears it until " + juce::String (expected.off), expected.off };
    }

    for (size_t i = 0; i < run.size(); ++i)
        if (! used[i] && run[i].on < unsure)
            return { "extra " + describe (run[i]) + " that the exact host does not hear", run[i].on };

    return {};
}
} // namespace

NoteMismatch compareNotes (std::vector<HeardNote> run, std::vector<HeardNote> reference, juce::int64 tolerance, juce::int64 end)
{
    std::sort (run.begin(), run.end(), byStart);
    std::sort (reference.begin(), reference.end(), byStart);

    auto mismatch = firstMismatch (run, reference, tolerance, end);
    if (mismatch.what.isNotEmpty())
        mismatch.what << " (tolerance " << tolerance << " samples)" << neighbours (run, reference, mismatch.sample, tolerance);
    return mismatch;
}

} // namespace ov::torture
