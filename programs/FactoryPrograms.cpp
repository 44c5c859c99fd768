/*
 * Holds the factory programs as builder functions and a table that pairs each with a name and a
 * category. A caller passes a row index; rowFor clamps it, and build runs that row's function,
 * which sends its settings to the target through the ProgramWriter. Nothing is reset beforehand,
 * so whatever a builder leaves unmentioned stays as the target held it. A caller that doesn't want
 * the previous sound to show through has to restore the defaults before calling build.
 */
#include "FactoryPrograms.h"

#include <algorithm>
#include <array>

namespace ov
{

namespace
{
// Scale, root and other globals first, then the heads 1 to 4, then the notes (one-based, 0 = rest).

void buildOrvik (ProgramWriter&) {}

// Writes no notes, scale or root, so the pattern already in the target plays on with a single
// head.
void buildOneHead (ProgramWriter& w)
{
    w.set ("gate", 0.6f);
    // The arguments run head, speed, direction, octave, chance, velocity: head 0 at speed 3,
    // direction 0, octave 0, chance 1.0, velocity 100.
    w.head (0, 3, 0, 0, 1.0f, 100);
    // The unused heads are switched off explicitly because the target may still have them on.
    w.headOff (1);
    w.headOff (2);
    w.headOff (3);
}

void buildMirror (ProgramWriter& w)
{
    w.set ("scale", 1);
    w.set ("root", 9);
    w.set ("gate", 0.7f);
    w.head (0, 3, 0, 0, 1.0f, 100);
    // Same speed as head 0, but with direction 1, one octave up and softer, 82 against 100.
    w.head (1, 3, 1, 1, 1.0f, 82);
    w.headOff (2);
    w.headOff (3);
    // The first four entries, 1, 3, 5, 0, are stored as degrees 0, 2, 4 and a rest.
    w.notes ({ 1, 3, 5, 0, 4, 6, 8, 0, 7, 5, 3, 0, 2, 4, 6, 0 });
}

void buildCanonInHalves (ProgramWriter& w)
{
    w.set ("scale", 0);
    w.set ("root", 2);
    w.set ("gate", 0.8f);
    w.head (0, 3, 0, 0, 1.0f, 100);
    // Heads 1 and 2 take the speed settings on either side of head 0's 3, with octaves -1 and +1.
    w.head (1, 2, 0, -1, 1.0f, 92);
    w.head (2, 4, 0, 1, 0.6f, 70);
    w.headOff (3);
    w.notes ({ 1, 2, 3, 5, 3, 2, 1, 0, 5, 6, 8, 6, 5, 3, 2, 0 });
}

void buildTwelveOverSixteen (ProgramWriter& w)
{
    w.set ("scale", 2);
    w.set ("root", 4);
    // The list below has twelve entries to match. The writer turns steps 13 to 16 into rests, so
    // raising the step count later adds silence, not old notes.
    w.set ("steps", 12);
    w.set ("gate", 0.55f);
    w.head (0, 3, 0, 0, 1.0f, 100);
    w.head (1, 1, 0, -1, 1.0f, 104);
    w.head (2, 4, 2, 1, 0.5f, 72);
    w.headOff (3);
    w.notes ({ 1, 0, 5, 4, 0, 3, 8, 0, 7, 5, 0, 4 });
}

void buildDubChordDrift (ProgramWriter& w)
{
    w.set ("scale", 1);
    w.set ("root", 9);
    w.set ("rate", 1);
    w.set ("gate", 0.5f);
    w.head (0, 2, 0, 0, 1.0f, 96);
    w.head (1, 1, 2, 0, 0.9f, 84);
    w.head (2, 0, 1, -1, 1.0f, 100);
    w.head (3, 3, 3, 1, 0.3f, 60);
    // A rest follows each note, so this pattern fills eight of the sixteen steps.
    w.notes ({ 1, 0, 3, 0, 5, 0, 7, 0, 3, 0, 5, 0, 8, 0, 5, 0 });
}

void buildDeepEchoSteps (ProgramWriter& w)
{
    w.set ("scale", 2);
    w.set ("root", 5);
    w.set ("rate", 2);
    w.set ("gate", 0.35f);
    w.set ("register", 2);
    w.head (0, 3, 0, 0, 0.9f, 92);
    w.head (1, 2, 1, 1, 0.6f, 70);
    w.headOff (2);
    // Head 2 is off while head 3 plays; the heads are independent, so a gap in the numbering is
    // fine.
    w.head (3, 1, 3, -1, 0.7f, 88);
    w.notes ({ 1, 0, 0, 5, 0, 3, 0, 0, 4, 0, 0, 7, 0, 5, 0, 0 });
}

void buildPentatonicRain (ProgramWriter& w)
{
    w.set ("scale", 8);
    w.set ("root", 2);
    w.set ("gate", 0.4f);
    w.set ("register", 3);
    w.head (0, 3, 3, 0, 0.6f, 90);
    w.head (1, 4, 3, 1, 0.35f, 66);
    w.head (2, 2, 0, -1, 1.0f, 96);
    w.head (3, 5, 2, 0, 0.2f, 60);
    // No rests here: thinning comes from the heads' chances, down to 0.2 for head 3.
    w.notes ({ 1, 3, 5, 2, 4, 6, 3, 8, 5, 7, 4, 9, 6, 8, 10, 11 });
}

void buildSparseBells (ProgramWriter& w)
{
    w.set ("scale", 7);
    w.set ("root", 7);
    w.set ("rate", 1);
    w.set ("gate", 0.3f);
    w.set ("register", 3);
    w.head (0, 1, 3, 0, 0.5f, 88);
    w.head (1, 2, 3, 1, 0.4f, 72);
    w.head (2, 3, 3, 0, 0.25f, 64);
    w.head (3, 4, 3, -1, 0.3f, 80);
    // The peak entry 15 becomes degree 14, the highest the writer lets through; a larger entry
    // would be lowered to the same degree.
    w.notes ({ 1, 3, 5, 6, 8, 10, 11, 13, 15, 13, 11, 10, 8, 6, 5, 3 });
}

void buildGlassArp (ProgramWriter& w)
{
    w.set ("scale", 4);
    w.set ("root", 5);
    w.set ("register", 3);
    w.set ("gate", 0.45f);
    w.head (0, 3, 2, 0, 1.0f, 92);
    w.head (1, 4, 2, 1, 0.7f, 70);
    w.headOff (2);
    w.head (3, 6, 0, 1, 0.25f, 58);
    w.notes ({ 1, 3, 5, 7, 9, 7, 5, 3, 2, 4, 6, 8, 10, 8, 6, 4 });
}

void buildAcidWalk (ProgramWriter& w)
{
    // Sets no gate, so the target's gate value stays in force.
    w.set ("scale", 3);
    w.set ("root", 4);
    w.set ("register", 1);
    w.set ("glide", 0.35f);
    w.set ("swing", 0.2f);
    w.head (0, 3, 0, 0, 1.0f, 104);
    w.headOff (1);
    w.headOff (2);
    w.headOff (3);
    w.notes ({ 1, 1, 8, 1, 0, 2, 1, 8, 1, 0, 3, 1, 8, 2, 1, 0 });
}

void buildGlideBass (ProgramWriter& w)
{
    w.set ("scale", 1);
    // Root 0 is written out rather than assumed, since the target may hold another root.
    w.set ("root", 0);
    w.set ("register", 1);
    w.set ("rate", 1);
    w.set ("glide", 0.5f);
    w.head (0, 3, 0, 0, 1.0f, 100);
    w.head (1, 2, 1, 1, 0.5f, 76);
    w.headOff (2);
    w.headOff (3);
    w.notes ({ 1, 0, 1, 3, 0, 5, 4, 0, 1, 0, 6, 5, 0, 3, 2, 0 });
}

void buildHypnoticSevens (ProgramWriter& w)
{
    w.set ("scale", 1);
    w.set ("root", 7);
    w.set ("steps", 7);
    w.set ("gate", 0.3f);
    w.head (0, 3, 0, 0, 1.0f, 100);
    w.head (1, 2, 0, -1, 1.0f, 92);
    w.head (2, 4, 1, 1, 0.45f, 64);
    w.headOff (3);
    // Seven entries for seven steps; the other nine steps become rests.
    w.notes ({ 1, 0, 5, 1, 0, 4, 3 });
}

void buildSwingHouse (ProgramWriter& w)
{
    w.set ("scale", 5);
    w.set ("root", 7);
    w.set ("swing", 0.45f);
    w.set ("gate", 0.4f);
    w.head (0, 3, 0, 0, 1.0f, 100);
    w.head (1, 4, 0, 1, 0.5f, 70);
    w.head (2, 2, 0, 0, 1.0f, 88);
    w.headOff (3);
    w.notes ({ 1, 0, 5, 0, 7, 5, 0, 4, 1, 0, 5, 0, 8, 7, 0, 5 });
}

void buildHarmonicLadder (ProgramWriter& w)
{
    w.set ("scale", 6);
    w.set ("root", 11);
    w.set ("gate", 0.5f);
    w.head (0, 3, 0, 0, 1.0f, 98);
    w.head (1, 3, 1, 0, 1.0f, 80);
    w.head (2, 4, 3, 1, 0.3f, 62);
    w.headOff (3);
    // Climbs from degree 0 to 7 and back to 0, then rests on the last step.
    w.notes ({ 1, 2, 3, 4, 5, 6, 7, 8, 7, 6, 5, 4, 3, 2, 1, 0 });
}

// A row's position is its program index, so inserting or reordering rows changes which program an
// existing index selects. Keep the number of rows equal to programs::count: an extra row does not
// compile, but a missing one leaves a null build pointer that build would call.
constexpr std::array<ProgramInfo, programs::count> programTable { {
    { "Orvik", "Start", buildOrvik },
    { "One Head", "Start", buildOneHead },
    { "Mirror", "Canon", buildMirror },
    { "Canon in Halves", "Canon", buildCanonInHalves },
    { "Twelve Over Sixteen", "Canon", buildTwelveOverSixteen },
    { "Dub Chord Drift", "Dub", buildDubChordDrift },
    { "Deep Echo Steps", "Dub", buildDeepEchoSteps },
    { "Pentatonic Rain", "Generative", buildPentatonicRain },
    { "Sparse Bells", "Generative", buildSparseBells },
    { "Glass Arp", "Generative", buildGlassArp },
    { "Acid Walk", "Bass", buildAcidWalk },
    { "Glide Bass", "Bass", buildGlideBass },
    { "Hypnotic Sevens", "Techno", buildHypnoticSevens },
    { "Swing House", "Techno", buildSwingHouse },
    { "Harmonic Ladder", "Techno", buildHarmonicLadder },
} };

// All three public functions look up their row here, so an index always gives a name, category and
// builder that belong together. The clamp has to come before the cast, because a negative int
// turned into size_t would be a huge index.
const ProgramInfo& rowFor (int index) noexcept
{
    return programTable[(size_t) std::clamp (index, 0, programs::count - 1)];
}
} // namespace

namespace programs
{
juce::String name (int index)
{
    // juce::String expects plain ASCII from a const char*, so keep the table's texts ASCII.
    return rowFor (index).name;
}

juce::String category (int index)
{
    return rowFor (index).category;
}

void build (int index, ProgramWriter& writer)
{
    rowFor (index).build (writer);
}
} // namespace programs

} // namespace ov
