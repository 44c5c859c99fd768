/*
 * Checks how render::patternFileName turns a free-text pattern name into the name of a .mid file.
 * Separators, reserved punctuation and control characters are dropped, outer spaces and leading
 * dots go, and Orvik stands in when nothing is left.
 */
#include "render/PatternFileName.h"

#include <gtest/gtest.h>

namespace ov::test
{
namespace
{
TEST (PatternFileName, NamesAreMadeSafeFileNames)
{
    const struct
    {
        const char* name;
        const char* file;
    } cases[] = {
        { "Pentatonic Rain", "Pentatonic Rain.mid" },
        { "  Dub Echo  ", "Dub Echo.mid" },
        { "a/b\\c", "abc.mid" },
        { "../../etc/passwd", "etcpasswd.mid" },
        { "C:\\Presets\\x", "CPresetsx.mid" },
        { "what? <now> | \"here\" *", "what now  here.mid" },
        { "Line\nBreak\tTab\x1b" "Esc\x7f", "LineBreakTabEsc.mid" },
        { ".hidden", "hidden.mid" },
        { "Mix 2.0", "Mix 2.0.mid" },
        { "", "Orvik.mid" },
        { "   ", "Orvik.mid" },
        { "...", "Orvik.mid" },
        { "//\n", "Orvik.mid" },
    };

    for (const auto& c : cases)
        EXPECT_EQ (render::patternFileName (juce::String::fromUTF8 (c.name)), juce::String (c.file)) << c.name;
}

TEST (PatternFileName, LettersOfAnyScriptStayAndLongNamesAreCut)
{
    // The literal is split before the e because e is a hex digit and would otherwise be read as
    // part of the \x9f escape.
    const auto accented = juce::String::fromUTF8 ("Gr\xc3\xbc\xc3\x9f" "e \xe2\x80\x93 Nacht");
    EXPECT_EQ (render::patternFileName (accented), accented + ".mid");

    const auto longName = juce::String::repeatedString ("x", 300);
    const auto file = render::patternFileName (longName);
    // The limit applies to the name alone: the extension is added after the cut, so it survives in
    // full.
    EXPECT_EQ (file, juce::String::repeatedString ("x", render::maxPatternNameLength) + ".mid");

    // A C1 control character (U+0085, next line) goes like the others.
    EXPECT_EQ (render::patternFileName (juce::String::fromUTF8 ("A\xc2\x85" "B")), "AB.mid");
}
} // namespace
} // namespace ov::test
