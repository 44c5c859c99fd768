#include "DocsPictures.h"

#include "PanelScenes.h"
#include "PanelSnapshot.h"

#include "plugin/OrvikProcessor.h"
#include "ui/OrvikEditor.h"
#include "ui/panel/PanelLayout.h"

#include <array>

namespace ov::snapshot
{
namespace
{
// What the editor shows in a picture: a factory program, a few edits made after loading it, so many
// quarter notes of playing at 120 bpm, and the control the pointer rests on (empty: off the panel).
struct Scene
{
    int program;
    void (*edit) (OrvikProcessor&);
    double playQuarters;
    const char* hover;
};

void setParameter (OrvikProcessor& processor, const char* id, float value)
{
    if (auto* parameter = processor.findParameter (id))
        parameter->setValueNotifyingHost (parameter->convertTo0to1 (value));
}

void noEdits (OrvikProcessor&) {}

// A chain of four slots, looping: two bars as written, two bars two steps up, a bar three steps down
// and a bar four steps up.
void songChain (OrvikProcessor& processor)
{
    struct Slot { int shift, bars; };
    constexpr Slot slots[] { { 0, 2 }, { 2, 2 }, { -3, 1 }, { 4, 1 } };

    for (int k = 0; k < (int) std::size (slots); ++k)
    {
        processor.setSongSlotShift (k, slots[k].shift, {});
        processor.setSongSlotBars (k, slots[k].bars, {});
    }

    setParameter (processor, "song", 1.0f);
}

// "Pentatonic Rain" in its tenth beat: every head moving, the score display and the LEDs showing where.
constexpr Scene playing { 7, noEdits, 9.5, "" };
// The same with the pointer on head B's SPEED: the help window explains it.
constexpr Scene helped { 7, noEdits, 9.5, "speed2" };
// The song chain above in its fourth bar: slot 2 lit, SONG BAR 4.
constexpr Scene songPlaying { 7, songChain, 14.0, "" };

// What part of the panel a picture shows.
enum class Area
{
    wholePanel,
    topRow,
    section // one printed section frame, named by its caption
};

struct Picture
{
    const char* file; // relative to the docs folder
    const Scene& scene;
    Area area;
    const char* caption; // the section frame's caption, for Area::section
};

// Pictures of one scene follow each other, so that each scene is rendered once.
const std::array<Picture, 8> pictures { {
    { "panel-1.0.png", playing, Area::wholePanel, "" },
    { "manual/score.png", playing, Area::section, "SCORE" },
    { "manual/heads.png", playing, Area::section, "HEADS" },
    { "manual/pitch.png", playing, Area::section, "PITCH" },
    { "manual/steps.png", playing, Area::section, "STEPS" },
    { "manual/time.png", playing, Area::section, "TIME" },
    { "manual/top-row.png", helped, Area::topRow, "" },
    { "manual/song.png", songPlaying, Area::section, "SONG" },
} };

// Around a section frame: room for its caption, which sits on the frame's top edge, and a little face
// on the other sides. The top row is what lies above the highest caption.
constexpr int captionRoom = 9, frameMargin = 6;

juce::Rectangle<int> sectionArea (const char* caption)
{
    for (const auto& frame : ui::layout::sectionFrames)
        if (juce::String (frame.caption) == caption)
            return frame.bounds.toRectangle()
                .withTrimmedTop (-captionRoom)
                .expanded (frameMargin, 0)
                .withTrimmedBottom (-frameMargin);

    return {};
}

juce::Rectangle<int> topRowArea()
{
    auto highestFrame = ui::layout::panelHeight;

    for (const auto& frame : ui::layout::sectionFrames)
        highestFrame = juce::jmin (highestFrame, frame.bounds.y);

    return { 0, 0, ui::layout::panelWidth, highestFrame - captionRoom };
}

juce::Rectangle<int> areaOf (const Picture& picture)
{
    const juce::Rectangle<int> panel { ui::layout::panelWidth, ui::layout::panelHeight };

    switch (picture.area)
    {
        case Area::wholePanel: return panel;
        case Area::topRow: return topRowArea();
        case Area::section: return sectionArea (picture.caption).getIntersection (panel);
    }

    return {};
}

/** The editor at scale 1.0 (one pixel per panel unit) showing the scene. */
juce::Image render (const Scene& scene)
{
    OrvikProcessor processor;
    processor.applyPreset (scene.program);
    scene.edit (processor);
    playTransport (processor, scene.playQuarters);

    OrvikEditor editor (processor);
    editor.setSize (ui::layout::panelWidth, ui::layout::panelHeight);
    editor.setVisible (true); // as in a host's window: hit tests skip what is not visible

    if (juce::String (scene.hover).isNotEmpty())
        if (const auto centre = controlCentre (editor.getPanel(), scene.hover))
            restPointerAt (editor, *centre);

    return snapshotEditorAt (editor, 1.0);
}
} // namespace

juce::StringArray docsPictureNames()
{
    juce::StringArray names;

    for (const auto& picture : pictures)
        names.add (picture.file);

    return names;
}

DocsWrite writeDocsPictures (const juce::File& docsFolder)
{
    DocsWrite result;
    const Scene* shown = nullptr;
    juce::Image panel;

    for (const auto& picture : pictures)
    {
        if (shown != &picture.scene)
        {
            panel = render (picture.scene);
            shown = &picture.scene;
        }

        const auto area = areaOf (picture);
        const auto file = docsFolder.getChildFile (picture.file);

        if (area.isEmpty() || ! file.getParentDirectory().createDirectory()
            || ! writePng (panel.getClippedImage (area), file))
        {
            result.error = "cannot write " + file.getFullPathName();
            return result;
        }

        result.written.add (file);
    }

    return result;
}
} // namespace ov::snapshot
