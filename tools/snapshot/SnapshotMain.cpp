// orvik-snapshot: renders the editor to PNG files without a window (run it under xvfb-run).
//   orvik-snapshot FOLDER [--program N] [--play-quarters Q] [--hover CONTROL|X,Y] [--menu]
// writes widgets.png (every widget kind) and displays.png (the step bank on every layer and the
// displays), both at twice the panel size, and panel-0.6.png, panel-1.0.png,
// panel-1.5.png: the whole editor window at those scales, one image pixel per window pixel, showing
// factory program N after the host transport has played Q quarter notes, with the pointer resting on
// a control (by component ID) or a point of the panel, and with the program menu open.
//   orvik-snapshot --layout-json FILE
// writes the panel rectangles the face artwork is drawn around (for tools/artgen).
//   orvik-snapshot --docs DOCS_FOLDER
// writes the pictures of the README and the manual (docs/panel-1.0.png, docs/manual/*.png).

#include "DisplaySheet.h"
#include "DocsPictures.h"
#include "LayoutJson.h"
#include "PanelScenes.h"
#include "PanelSnapshot.h"
#include "SnapshotOptions.h"
#include "WidgetSheet.h"

#include "plugin/OrvikProcessor.h"
#include "ui/OrvikEditor.h"
#include "ui/panel/PanelLayout.h"

#include <iostream>

namespace
{
constexpr float sheetScale = 2.0f;
constexpr double panelScales[] = { 0.6, 1.0, 1.5 };

int fail (const juce::String& message, int status)
{
    std::cerr << "orvik-snapshot: " << message << std::endl;
    return status;
}

int writeLayoutJson (const juce::File& file)
{
    if (! file.replaceWithText (ov::snapshot::panelLayoutJson(), false, false, "\n"))
        return fail ("cannot write " + file.getFullPathName(), 1);

    std::cout << file.getFullPathName() << std::endl;
    return 0;
}

bool writeAndReport (const juce::Image& image, const juce::File& file)
{
    if (! ov::snapshot::writePng (image, file))
        return false;

    std::cout << file.getFullPathName() << std::endl;
    return true;
}

bool panelHasControl (const juce::String& componentId)
{
    OrvikProcessor processor;
    OrvikEditor editor (processor);
    return ov::snapshot::controlCentre (editor.getPanel(), componentId).has_value();
}

int writePanels (OrvikProcessor& processor, const ov::snapshot::SnapshotOptions& options)
{
    OrvikEditor editor (processor);
    editor.setSize (ov::ui::layout::panelWidth, ov::ui::layout::panelHeight);
    editor.setVisible (true); // as in a host's window: hit tests skip what is not visible
    auto pointer = options.hoverPoint;

    if (options.hoverControl.isNotEmpty())
        pointer = ov::snapshot::controlCentre (editor.getPanel(), options.hoverControl);

    if (pointer.has_value())
        ov::snapshot::restPointerAt (editor, *pointer);

    if (options.programMenu)
        ov::snapshot::openProgramMenu (editor);

    for (const auto scale : panelScales)
    {
        const auto file = options.folder.getChildFile ("panel-" + juce::String (scale, 1) + ".png");

        if (! writeAndReport (ov::snapshot::snapshotEditorAt (editor, scale), file))
            return fail ("cannot write " + file.getFullPathName(), 1);
    }

    juce::PopupMenu::dismissAllActiveMenus();
    return 0;
}

int writeDocsPictures (const juce::File& docsFolder)
{
    if (docsFolder.existsAsFile())
        return fail ("not a folder: " + docsFolder.getFullPathName(), 2);

    juce::ScopedJuceInitialiser_GUI gui;
    const auto result = ov::snapshot::writeDocsPictures (docsFolder);

    for (const auto& file : result.written)
        std::cout << file.getFullPathName() << std::endl;

    return result.error.isEmpty() ? 0 : fail (result.error, 1);
}

int writeSnapshots (const ov::snapshot::SnapshotOptions& options)
{
    const auto& folder = options.folder;

    if (folder.existsAsFile())
        return fail ("not a folder: " + folder.getFullPathName(), 2);

    juce::ScopedJuceInitialiser_GUI gui;

    if (options.hoverControl.isNotEmpty() && ! panelHasControl (options.hoverControl))
        return fail ("--hover: the panel has no control named '" + options.hoverControl + "'", 2);

    if (options.programMenu && juce::Desktop::getInstance().getDisplays().getPrimaryDisplay() == nullptr)
        return fail ("--menu needs an X display (run under xvfb-run)", 1);

    if (! folder.createDirectory())
        return fail ("cannot create folder: " + folder.getFullPathName(), 1);

    OrvikProcessor processor;

    {
        ov::WidgetSheet widgetSheet (processor);
        ov::DisplaySheet displaySheet;
        const std::pair<juce::Component*, const char*> sheets[] { { &widgetSheet, "widgets.png" },
                                                                  { &displaySheet, "displays.png" } };

        for (const auto& [sheet, name] : sheets)
        {
            const auto file = folder.getChildFile (name);

            if (! writeAndReport (sheet->createComponentSnapshot (sheet->getLocalBounds(), true, sheetScale), file))
                return fail ("cannot write " + file.getFullPathName(), 1);
        }
    }

    processor.applyPreset (options.program);
    ov::snapshot::playTransport (processor, options.playQuarters);

    // Menus open inside the panel, so that the editor's picture shows them.
    ov::snapshot::MenusInsidePanel look;
    juce::LookAndFeel::setDefaultLookAndFeel (&look);
    const auto status = writePanels (processor, options);
    juce::LookAndFeel::setDefaultLookAndFeel (nullptr);
    return status;
}
} // namespace

int main (int argc, char* argv[])
{
    juce::StringArray args;

    for (int i = 1; i < argc; ++i)
        args.add (juce::String::fromUTF8 (argv[i]));

    const auto parsed = ov::snapshot::parseSnapshotOptions (args);

    if (parsed.error.isNotEmpty())
        return fail (parsed.error + "  (" + ov::snapshot::snapshotUsage() + ")", 2);

    if (parsed.options.layoutJson != juce::File())
        return writeLayoutJson (parsed.options.layoutJson);

    if (parsed.options.docsFolder != juce::File())
        return writeDocsPictures (parsed.options.docsFolder);

    return writeSnapshots (parsed.options);
}
