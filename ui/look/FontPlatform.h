#pragma once

#include "ui/look/FontChoice.h"

// The platform's side of the font choice: reading the process environment, and the family a role falls
// back to there. One implementation per platform.
namespace ov::ui::platform
{
/** The text of an environment variable of this process; empty when it is unset or empty. */
juce::String environmentVariable (const char* name);

/** The family a role uses when its first family is not installed (or the fallback is forced). */
juce::String secondFamily (const FontRole& role, const juce::StringArray& installed);
} // namespace ov::ui::platform
