// The LV2 bundle's description as hosts read it: the vendor's name, and nothing where its web address
// and e-mail are empty (an empty IRI would resolve to the description file itself).
#include <juce_core/juce_core.h>

#include <gtest/gtest.h>

namespace
{
const juce::File bundle { ORVIK_LV2_BUNDLE };

juce::String description()
{
    return bundle.getChildFile ("dsp.ttl").loadFileAsString();
}

struct Run
{
    juce::String output;
    juce::uint32 exitCode = 0;
};

// What lv2info (Debian's lilv-utils) says about the built plug-in, found through the build folder only.
Run lv2info()
{
    juce::ChildProcess process;
    const juce::StringArray command { "env", "LV2_PATH=" + bundle.getParentDirectory().getFullPathName(), "lv2info", ORVIK_LV2_URI };
    if (! process.start (command))
        return { {}, 1 };
    auto output = process.readAllProcessOutput();
    return { output, process.getExitCode() };
}

constexpr juce::uint32 commandNotFound = 127; // env's exit status
} // namespace

TEST (Lv2Bundle, TheDescriptionHoldsNoEmptyIri)
{
    const auto text = description();
    ASSERT_TRUE (text.contains ("doap:maintainer")) << "no plug-in description in " << bundle.getFullPathName();
    EXPECT_FALSE (text.contains ("<>")) << "an empty IRI resolves to dsp.ttl itself";
    EXPECT_FALSE (text.contains ("foaf:homepage"));
    EXPECT_FALSE (text.contains ("foaf:mbox"));
    EXPECT_TRUE (text.contains ("foaf:name \"Quillmoss\" ;")) << "the vendor's name stays";
}

TEST (Lv2Bundle, Lv2infoShowsTheAuthorWithoutHomePageOrMail)
{
    const auto [info, exitCode] = lv2info();
    if (exitCode == commandNotFound)
        GTEST_SKIP() << "lv2info is not installed (Debian: lilv-utils)";

    ASSERT_EQ (exitCode, 0u) << info;
    ASSERT_TRUE (info.contains ("Name:              Orvik")) << info;
    EXPECT_TRUE (info.contains ("Author:            Quillmoss")) << info;
    EXPECT_FALSE (info.contains ("Author Email")) << info;
    EXPECT_FALSE (info.contains ("Author Homepage")) << info;
}
