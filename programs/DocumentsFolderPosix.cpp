#include "DocumentsFolder.h"

namespace ov
{
// The XDG documents folder (~/.config/user-dirs.dirs), else ~/Documents.
juce::File userDocumentsFolder()
{
    return juce::File::getSpecialLocation (juce::File::userDocumentsDirectory);
}
} // namespace ov
