// orvik-snapshot: renders the editor's components to PNG files without a window.
//   orvik-snapshot <output folder>
// writes widgets.png (the widget sheet) and displays.png (the step bank and the displays), at twice
// the panel size.

#include "DisplaySheet.h"
#include "WidgetSheet.h"

#include <iostream>

namespace
{
constexpr float renderScale = 2.0f;

int fail (const juce::String& message, int status)
{
    std::cerr << "orvik-snapshot: " << message << std::endl;
    return status;
}

bool writePng (const juce::Image& image, const juce::File& file)
{
    file.deleteFile();
    juce::FileOutputStream out (file);

    if (out.failedToOpen())
        return false;

    return juce::PNGImageFormat().writeImageToStream (image, out);
}
} // namespace

int main (int argc, char* argv[])
{
    if (argc != 2 || juce::String (argv[1]).isEmpty() || juce::String (argv[1]).startsWith ("-"))
        return fail ("usage: orvik-snapshot <output folder>", 2);

    const auto folder = juce::File::getCurrentWorkingDirectory().getChildFile (juce::String::fromUTF8 (argv[1]));

    if (folder.existsAsFile())
        return fail ("not a folder: " + folder.getFullPathName(), 2);

    if (! folder.createDirectory())
        return fail ("cannot create folder: " + folder.getFullPathName(), 1);

    juce::ScopedJuceInitialiser_GUI gui;
    OrvikProcessor processor;
    ov::WidgetSheet widgetSheet (processor);
    ov::DisplaySheet displaySheet;
    const std::pair<juce::Component*, const char*> sheets[] { { &widgetSheet, "widgets.png" },
                                                              { &displaySheet, "displays.png" } };

    for (const auto& [sheet, name] : sheets)
    {
        const auto image = sheet->createComponentSnapshot (sheet->getLocalBounds(), true, renderScale);
        const auto file = folder.getChildFile (name);

        if (! writePng (image, file))
            return fail ("cannot write " + file.getFullPathName(), 1);

        std::cout << file.getFullPathName() << std::endl;
    }

    return 0;
}
