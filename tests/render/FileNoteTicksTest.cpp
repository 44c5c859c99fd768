// How a run's messages land on a MIDI file's ticks: no note of zero length, nothing else moved.
#include "render/FileNoteTicks.h"
#include "render/MidiMetaEvents.h"

#include <gtest/gtest.h>

namespace
{
using ov::TimedMidiMessage;
using ov::midifile::TickedMessage;

// Low four bits of 0, so both are on the first channel; 0x81 in a case below is a note-off on the
// second.
constexpr juce::uint8 on = 0x90;
constexpr juce::uint8 off = 0x80;

// One message a string: "TICK STATUS NOTE" with the status as 'on' or 'off'.
std::vector<std::string> describe (const std::vector<TickedMessage>& placed)
{
    std::vector<std::string> lines;
    // Only the upper four bits of the status are compared, so the channel is not shown. Velocity
    // is not shown either: a note-on of velocity 0 still reads "on".
    for (const auto& m : placed)
        lines.push_back (std::to_string (m.tick) + ((m.status & 0xf0) == on ? " on " : " off ") + std::to_string (m.data1));
    return lines;
}

struct TicksCase
{
    const char* what;
    // Each message is sample position, status, note, velocity.
    std::vector<TimedMidiMessage> messages; // at one tick per sample, unless ticksPerSample says otherwise
    std::vector<std::string> expected;
    double ticksPerSample = 1.0;
};

TEST (FileNoteTicks, NoNoteOfZeroLengthAndEverythingElseInPlace)
{
    // At 0.1 ticks per sample, samples 100, 102 and 104 all round to tick 10. A note from 100 to
    // 102 is therefore empty, and is dropped if its pitch starts again at 104. If the pitch next
    // starts at 110, which is tick 11, the note is kept and its end moves to 11, listed before the
    // new start. Positions before 0 are held at tick 0: the note from -300 to -100 starts and ends
    // there, so its end moves to tick 1.
    const TicksCase cases[] = {
        { "a retrigger on one sample: the first, empty copy is left out",
          { { 10, on, 60, 100 }, { 10, off, 60, 0 }, { 10, on, 60, 84 }, { 40, off, 60, 0 } },
          { "10 on 60", "40 off 60" } },
        { "other pitches on the same sample keep their order",
          { { 5, on, 64, 90 }, { 10, on, 60, 100 }, { 10, on, 67, 90 }, { 10, off, 60, 0 }, { 10, on, 60, 84 },
            { 20, off, 64, 0 }, { 40, off, 60, 0 }, { 40, off, 67, 0 } },
          { "5 on 64", "10 on 67", "10 on 60", "20 off 64", "40 off 60", "40 off 67" } },
        { "a note between ticks that ends where the same pitch starts again is left out",
          { { 100, on, 60, 100 }, { 102, off, 60, 0 }, { 104, on, 60, 100 }, { 400, off, 60, 0 } },
          { "10 on 60", "40 off 60" }, 0.1 },
        { "a note shorter than a tick ends one tick later, before what starts there",
          { { 100, on, 62, 100 }, { 102, off, 62, 0 }, { 110, on, 62, 100 }, { 110, on, 64, 100 },
            { 300, off, 62, 0 }, { 300, off, 64, 0 } },
          { "10 on 62", "11 off 62", "11 on 62", "11 on 64", "30 off 62", "30 off 64" }, 0.1 },
        { "notes of a pre-roll land on tick 0, and a whole one there lasts a tick",
          { { -300, on, 60, 100 }, { -100, off, 60, 0 }, { -50, on, 62, 100 }, { 200, off, 62, 0 } },
          { "0 on 60", "0 on 62", "1 off 60", "20 off 62" }, 0.1 },
        { "channels are apart: the same note on another channel is no retrigger",
          { { 10, on, 60, 100 }, { 10, 0x81, 60, 0 }, { 10, on, 60, 84 }, { 40, off, 60, 0 } },
          { "10 on 60", "10 off 60", "10 on 60", "40 off 60" } },
        { "a note-on of velocity 0 ends a note like a note-off",
          { { 10, on, 60, 100 }, { 10, on, 60, 0 }, { 10, on, 60, 84 }, { 40, on, 60, 0 } },
          { "10 on 60", "40 on 60" } },
        { "notes of normal length are untouched",
          { { 0, on, 60, 100 }, { 30, off, 60, 0 }, { 30, on, 60, 100 }, { 60, off, 60, 0 } },
          { "0 on 60", "30 off 60", "30 on 60", "60 off 60" } },
    };

    for (const auto& c : cases)
        EXPECT_EQ (describe (ov::midifile::placeOnFileTicks (c.messages, c.ticksPerSample)), c.expected) << c.what;
}

TEST (FileNoteTicks, TicksAreRoundedToTheNearestBeforeLengthsAreChecked)
{
    // At 0.04 ticks per sample these fall on 0.96, 1.04, 1.48 and 2.52, so they round to 1, 1, 1
    // and 3. The first note becomes empty and is stretched to end on 2. Cutting off the fraction
    // would give it ticks 0 and 1 and hide the case.
    const std::vector<TimedMidiMessage> messages { { 24, on, 60, 100 }, { 26, off, 60, 0 }, { 37, on, 61, 100 }, { 63, off, 61, 0 } };
    EXPECT_EQ (describe (ov::midifile::placeOnFileTicks (messages, 0.04)),
               (std::vector<std::string> { "1 on 60", "1 on 61", "2 off 60", "3 off 61" }));
}

TEST (MidiMetaEvents, TrackNameAndTimeSignatureBytes)
{
    // The dash takes three bytes in UTF-8, so the size byte is 11 although the name has 9
    // characters.
    const auto name = ov::midifile::trackNameEvent (juce::String::fromUTF8 ("Orvik \xe2\x80\x93 A"));
    const std::vector<juce::uint8> nameBytes (name.getRawData(), name.getRawData() + name.getRawDataSize());
    EXPECT_EQ (nameBytes, (std::vector<juce::uint8> { 0xff, 0x03, 11, 'O', 'r', 'v', 'i', 'k', ' ', 0xe2, 0x80, 0x93, ' ', 'A' }));

    struct Signature
    {
        int numerator, denominator;
        std::vector<juce::uint8> bytes;
    };
    // The denominator is written as a power of two: 8 becomes 3, 16 becomes 4 and 1 becomes 0. The
    // numerator is written as it is, and the last two bytes are the same for every signature.
    const Signature signatures[] = {
        { 4, 4, { 0xff, 0x58, 4, 4, 2, 24, 8 } }, { 3, 4, { 0xff, 0x58, 4, 3, 2, 24, 8 } },
        { 7, 8, { 0xff, 0x58, 4, 7, 3, 24, 8 } }, { 5, 16, { 0xff, 0x58, 4, 5, 4, 24, 8 } },
        { 2, 1, { 0xff, 0x58, 4, 2, 0, 24, 8 } }, { 64, 64, { 0xff, 0x58, 4, 64, 6, 24, 8 } },
    };
    for (const auto& s : signatures)
    {
        const auto m = ov::midifile::timeSignatureEvent (s.numerator, s.denominator);
        EXPECT_EQ (std::vector<juce::uint8> (m.getRawData(), m.getRawData() + m.getRawDataSize()), s.bytes)
            << s.numerator << "/" << s.denominator;
    }
}

TEST (MidiMetaEvents, LongNamesCarryAVariableLengthSize)
{
    const auto m = ov::midifile::trackNameEvent (juce::String::repeatedString ("x", 200));
    // Two bytes of header, two of size and 200 of text. An assertion, so that the bytes below are
    // not read from a message of the wrong size.
    ASSERT_EQ (m.getRawDataSize(), 2 + 2 + 200);
    // A size byte carries seven bits, and its top bit says that another follows: 0x80 + 1, then
    // 72.
    EXPECT_EQ (m.getRawData()[2], 0x81); // 200 = 1 x 128 + 72
    EXPECT_EQ (m.getRawData()[3], 72);
}

TEST (MidiMetaEvents, OnlyPowersOfTwoAreWritableDenominators)
{
    // The range takes in 0, the values between the powers, and 128, which is a power of two but
    // must still be refused because 64 is the largest accepted.
    for (int d = 0; d <= 130; ++d)
        EXPECT_EQ (ov::midifile::isWritableDenominator (d), d == 1 || d == 2 || d == 4 || d == 8 || d == 16 || d == 32 || d == 64) << d;
}
} // namespace
