#pragma once

#include "TemporaryEnvironmentFolder.h"

namespace ov::test
{

// Points the system temporary folder as JUCE finds it (TMPDIR; TMP on Windows) at a fresh empty folder
// for the lifetime of the object, so that what a test writes to "the temporary folder", and what it
// clears there, stays its own while other test processes run beside it.
class TemporaryTempFolder : public TemporaryEnvironmentFolder
{
public:
    TemporaryTempFolder() : TemporaryEnvironmentFolder (platform::temporaryFolderVariable(), "orvik-temp") {}
};

} // namespace ov::test
