#include "UntrustedXml.h"

namespace ov
{

namespace
{
constexpr juce::uint32 stateWrapperMagic = 0x21324356; // "VC2!"
constexpr int stateWrapperHeaderBytes = 8;

// Two things a saved state never contains send JUCE's parser into an endless loop: a processing
// instruction inside an element, and a DTD whose entities refer to each other. Apart from the XML
// declaration at the start, neither is accepted.
bool usesConstructsTheParserCannotHandle (const juce::String& document)
{
    auto body = document.trimStart();

    if (body.startsWith ("<?xml"))
        body = body.fromFirstOccurrenceOf ("?>", false, false);

    return body.contains ("<?") || body.containsIgnoreCase ("<!DOCTYPE");
}

// JUCE's number parser adds up the digits of an exponent in an int, which overflows (undefined
// behaviour) beyond nine significant digits. No number Orvik writes has an exponent at all.
bool hasOverlongExponent (const juce::String& document)
{
    constexpr int maxExponentDigits = 9;
    auto p = document.getCharPointer();
    juce::juce_wchar previous = 0;

    while (! p.isEmpty())
    {
        const auto c = p.getAndAdvance();
        const auto followsNumber = juce::CharacterFunctions::isDigit (previous) || previous == '.';
        previous = c;

        if ((c != 'e' && c != 'E') || ! followsNumber)
            continue;

        if (*p == '+' || *p == '-')
            ++p;

        while (*p == '0')
            ++p;

        int digits = 0;

        while (juce::CharacterFunctions::isDigit (*p))
        {
            ++p;
            ++digits;
        }

        if (digits > maxExponentDigits)
            return true;
    }

    return false;
}
} // namespace

std::unique_ptr<juce::XmlElement> parseUntrustedXml (const void* utf8, size_t numBytes)
{
    if (numBytes == 0 || numBytes > (size_t) std::numeric_limits<int>::max())
        return {};

    const auto* text = static_cast<const char*> (utf8);

    if (! juce::CharPointer_UTF8::isValidString (text, (int) numBytes))
        return {};

    const auto document = juce::String::fromUTF8 (text, (int) numBytes);

    // The last thing in a well-formed document is the root's end (or a comment), which ends in '>'.
    if (! document.trimEnd().endsWithChar ('>') || usesConstructsTheParserCannotHandle (document)
        || hasOverlongExponent (document))
        return {};

    return juce::XmlDocument (document).getDocumentElement();
}

std::unique_ptr<juce::XmlElement> xmlFromHostState (const void* data, int sizeInBytes)
{
    if (data == nullptr || sizeInBytes <= stateWrapperHeaderBytes)
        return {};

    const auto* bytes = static_cast<const char*> (data);

    if (juce::ByteOrder::littleEndianInt (bytes) != stateWrapperMagic)
        return {};

    const auto textLength = (int) juce::ByteOrder::littleEndianInt (bytes + 4);

    if (textLength <= 0)
        return {};

    return parseUntrustedXml (bytes + stateWrapperHeaderBytes,
                              (size_t) juce::jmin (textLength, sizeInBytes - stateWrapperHeaderBytes));
}

} // namespace ov
