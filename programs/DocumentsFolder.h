#pragma once

#include <juce_core/juce_core.h>

namespace ov
{
/** The user's documents folder as the platform names it, whether or not it exists yet; never creates
    it. An empty juce::File when the platform cannot name one. */
juce::File userDocumentsFolder();
} // namespace ov
