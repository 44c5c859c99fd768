#pragma once

#include <juce_core/juce_core.h>

#include <memory>

namespace ov
{

// Parses XML that came from outside (a host's saved state, a preset file). Gives nothing unless the
// bytes are valid UTF-8 and the text ends like a complete document. JUCE's parser reads past the end
// of its buffer on invalid UTF-8, and silently accepts a document cut off inside the root's start or
// end tag, and it never returns from a processing instruction inside an element or from entities that
// refer to each other; documents with a processing instruction (other than the leading XML declaration)
// or a DTD are refused, and so are numbers with exponents of more than nine digits, which overflow
// JUCE's number parser. The text is parsed without a location, so nothing can pull in other files.
std::unique_ptr<juce::XmlElement> parseUntrustedXml (const void* utf8, size_t numBytes);

// The XML inside JUCE's binary state wrapper ("VC2!", 32-bit little-endian text length, UTF-8 text),
// checked as above. Gives nothing for data that is not such a wrapper.
std::unique_ptr<juce::XmlElement> xmlFromHostState (const void* data, int sizeInBytes);

} // namespace ov
