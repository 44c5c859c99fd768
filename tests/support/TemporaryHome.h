#pragma once

#include "TemporaryEnvironmentFolder.h"

namespace ov::test
{

// Points HOME at a fresh empty folder for the lifetime of the object, so that the user's documents
// (and with them the presets folder) resolve inside it, never to the real home. The folder has no
// ~/.config/user-dirs.dirs, so the documents folder is HOME/Documents.
class TemporaryHome : public TemporaryEnvironmentFolder
{
public:
    TemporaryHome() : TemporaryEnvironmentFolder ("HOME", "orvik-home") {}

    juce::File documents() const { return folder().getChildFile ("Documents"); }
};

} // namespace ov::test
