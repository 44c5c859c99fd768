/*
 * Assembles meta events as raw bytes (status, type, length, data) and wraps them in
 * juce::MidiMessage. The denominator check and the encoder use the same power lookup, so what is
 * accepted is exactly what can be encoded.
 */
#include "MidiMetaEvents.h"

#include <vector>

namespace ov::midifile
{

namespace
{
constexpr juce::uint8 metaStatus = 0xff;
constexpr juce::uint8 trackNameType = 0x03;
constexpr juce::uint8 timeSignatureType = 0x58;
constexpr juce::uint8 midiClocksPerClick = 24;
constexpr juce::uint8 thirtySecondsPerQuarter = 8;
constexpr int largestDenominatorPower = 6;

// The length of a meta event's data, as a variable-length quantity: seven bits a byte, most significant first.
void appendLength (std::vector<juce::uint8>& bytes, size_t length)
{
    // Groups are collected lowest first and inserted in reverse; the lowest has no continuation
    // bit, which marks the end. Length 200 becomes 81 48 in hex, and length 0 a single zero byte.
    std::vector<juce::uint8> groups { (juce::uint8) (length & 0x7f) };
    for (length >>= 7; length > 0; length >>= 7)
        groups.push_back ((juce::uint8) (0x80 | (length & 0x7f)));
    bytes.insert (bytes.end(), groups.rbegin(), groups.rend());
}

juce::MidiMessage metaEvent (juce::uint8 type, const std::vector<juce::uint8>& data)
{
    std::vector<juce::uint8> bytes { metaStatus, type };
    appendLength (bytes, data.size());
    bytes.insert (bytes.end(), data.begin(), data.end());
    return juce::MidiMessage (bytes.data(), (int) bytes.size());
}

// 8 gives 3; 6, 0, negative values and anything above 64 give -1.
int powerOfTwo (int denominator) noexcept
{
    for (int power = 0; power <= largestDenominatorPower; ++power)
        if (denominator == 1 << power)
            return power;
    return -1;
}
} // namespace

juce::MidiMessage trackNameEvent (const juce::String& name)
{
    // The byte count excludes the terminating null, so none is written.
    const auto* utf8 = name.toRawUTF8();
    return metaEvent (trackNameType, std::vector<juce::uint8> (utf8, utf8 + name.getNumBytesAsUTF8()));
}

juce::MidiMessage timeSignatureEvent (int numerator, int denominator)
{
    jassert (isWritableDenominator (denominator) && numerator > 0 && numerator < 256);
    // Where jassert is compiled out, jmax turns a refused denominator's -1 into 0 instead of
    // letting the cast make it 255.
    return metaEvent (timeSignatureType, { (juce::uint8) numerator, (juce::uint8) juce::jmax (0, powerOfTwo (denominator)),
                                           midiClocksPerClick, thirtySecondsPerQuarter });
}

bool isWritableDenominator (int denominator) noexcept
{
    return powerOfTwo (denominator) >= 0;
}

} // namespace ov::midifile
