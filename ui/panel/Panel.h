#pragma once

#include "ui/art/ArtworkPreparation.h"
#include "ui/displays/ParamReadout.h"
#include "ui/displays/ScoreScope.h"
#include "ui/displays/SevenSeg.h"
#include "ui/displays/ShiftReadout.h"
#include "ui/displays/SongReadout.h"
#include "ui/displays/TapeLabel.h"
#include "ui/help/HelpLookup.h"
#include "ui/help/HelpPanel.h"
#include "ui/help/PointerTracker.h"
#include "ui/pacing/FramePacer.h"
#include "ui/readings/PanelReadings.h"
#include "ui/stepbank/StepBank.h"
#include "ui/widgets/ChoiceWindow.h"
#include "ui/widgets/Key.h"
#include "ui/widgets/Lamp.h"
#include "ui/widgets/ParamWidget.h"
#include "render/PatternFolder.h"

#include <array>
#include <functional>
#include <memory>
#include <vector>

class OrvikProcessor;

namespace ov::ui
{
/** The whole front panel on its 1360 x 920 design surface: builds every control from the layout
    tables, paints the face and the printed artwork, and mirrors the processor and the engine onto
    lamps, readouts and displays on a 33 ms tick. It never listens to the processor; it polls.
    The editor scales it as a whole and never resizes it. */
class Panel : public juce::Component
{
public:
    explicit Panel (OrvikProcessor& processor);
    ~Panel() override;

    void paint (juce::Graphics&) override;

    //==============================================================================
    // Actions and messages (message thread).

    /** Puts text on the message line under the score display for 2.2 s. */
    void showMessage (const juce::String& text);

    /** "SHIFT +2 STEPS" and so on for the total shift now set. */
    void showShiftMessage();

    /** A bound widget's label, two spaces and its parameter's value text; nothing when unbound. */
    void showWidgetValue (ParamWidget& widget);

    /** Ctrl+Z undoes the last edit, Ctrl+Shift+Z and Ctrl+Y redo it; the message line names it. */
    bool keyPressed (const juce::KeyPress&) override;
    void undoLastEdit();
    void redoLastEdit();

    /** Loads the factory program delta places on (wrapping) and names it on the message line. */
    void stepProgram (int delta);

    /** What a right-click on the bare face does (the editor offers its panel sizes there). */
    std::function<void (const juce::MouseEvent&)> onFaceRightClick;
    void mouseDown (const juce::MouseEvent&) override;

    /** The program list at the tape, and the dialog that saves a user preset. */
    void openProgramMenu();
    void openSaveDialog();

    /** The pattern out of the panel as a MIDI file: rendered from the processor's saved state at the
        host's last tempo and time signature, for the song chain's bars with SONG on, else 4 bars.
        dragPatternOut writes it into Orvik's own temporary folder and drags it out of the score
        display; openExportChooser asks where to write it ("Export MIDI..."). */
    void dragPatternOut();
    void openExportChooser();
    /** Writes the pattern to `target` and says on the message line whether it did. */
    void exportPatternTo (const juce::File& target);

    /** One tick: lamps, readouts, tape, message line, help, step bank, score display. */
    void tick();

    /** Works out what the help panel says for the pointer's position. */
    void updateHelp();

    /** Draws the static printed artwork once into the double-resolution overlay. */
    void renderPanelArt();
    /** Leaves out of the region being painted what opaque children paint over anyway. */
    void excludeWhatChildrenCover (juce::Graphics&) const;

    //==============================================================================
    /** The millisecond counter the panel times its messages and blinking by; the system's counter
        unless replaced (tests step it by hand). */
    using Clock = std::function<juce::uint32()>;
    void setClock (Clock newClock);

    /** Where the help lookup finds the pointer; the panel's own mouse events unless replaced (tests
        and the snapshot tool point at controls without moving a real mouse); an empty source goes
        back to the events. */
    using PointerSource = std::function<help::Pointer()>;
    void setPointerSource (PointerSource newSource);

    /** Hands files to another application by a drag from `source`; JUCE's external file drag unless
        replaced (tests watch the files without a drag session of the windowing system). */
    using ExternalFileDrag = std::function<void (const juce::StringArray& files, juce::Component& source)>;
    void setExternalFileDrag (ExternalFileDrag newDrag);

    /** Asks where "Export MIDI..." writes, starting from `suggested`, and answers later with the file
        chosen (or nothing when cancelled); an asynchronous save dialog unless replaced (tests answer
        without a native dialog). */
    using ExportTargetChooser = std::function<void (const juce::File& suggested, std::function<void (const juce::File&)> answer)>;
    void setExportTargetChooser (ExportTargetChooser newChooser);

    const juce::String& getMessageLine() const noexcept { return scoreScope.getCaption(); }
    const juce::Image& getArtImage() const noexcept { return art; }

    static constexpr juce::uint32 messageMs = 2200;
    static constexpr juce::uint32 lingerMs = 1400;
    static constexpr juce::uint32 blinkMs = 180;

private:
    void placeParamControl (ParamWidget& control, const char* name, juce::Rectangle<int> bounds, const juce::String& label,
                            const juce::String& helpKey);
    void buildWidgets();
    void buildHeadKeys();
    void buildKeys();
    void buildChoiceWindows();
    void buildChannelReadouts();
    void buildDisplays();
    void buildSongSlots();

    void makeEditSelector (ParamWidget& widget);
    void toggleHead (int head);
    void runKeyAction (int key);
    void lingerMessage();
    bool messageExpired() const noexcept;
    juce::uint32 now() const;
    float parameterValue (const juce::String& id) const;

    void applyMenuChoice (int result, const std::vector<juce::File>& presetFiles);
    void savePreset (const juce::String& typedName);
    help::Landmarks helpLandmarks() const noexcept;
    help::Readings helpReadings() const;

    void repaintAfterStateChange();
    void updateHeadLamps();
    void updateReadouts();
    void updateShiftReadout();
    void updateSongSlots();
    void updateTape();
    void updateStatusLine();

    ArtworkReady artworkReady;
    OrvikProcessor& processor;
    PanelReadings readings;
    juce::Image art, powerLamp; // the art is shared by every panel (PanelBackdrop)

    std::vector<std::unique_ptr<ParamWidget>> widgets;
    std::vector<std::unique_ptr<Key>> headKeys;
    std::vector<std::unique_ptr<Lamp>> headLamps;

    ScoreScope scoreScope;
    StepBank stepBank;

    SevenSeg programReadout, tempoReadout, lengthReadout;
    ShiftReadout shiftReadout;
    SevenSeg songBarReadout;

    std::vector<std::unique_ptr<SongReadout>> songReadouts; // slot 1 shift, slot 1 bars, slot 2 shift, ...
    std::vector<std::unique_ptr<Lamp>> slotLamps;

    std::vector<std::unique_ptr<Key>> keys;
    TapeLabel tape;
    std::vector<std::unique_ptr<ChoiceWindow>> choiceWindows;
    std::vector<std::unique_ptr<ParamReadout>> channelReadouts; // heads A to D
    HelpPanel helpPanel;

    int lastRevision = -1;
    std::array<juce::uint32, 4> lastHeadCount {};
    std::array<float, 4> headFlash {};
    juce::uint32 messageUntil = 0;

    /** What the status line was last written from; none while a message is shown. */
    struct StatusShown
    {
        bool valid = true, running = false;
        std::array<int, 4> notes {};

        bool operator== (const StatusShown& o) const noexcept { return valid && o.valid && running == o.running && notes == o.notes; }
        void reset() noexcept { valid = false; }
    };
    StatusShown statusShown { false };

    /** What the help panel's texts were last worked out from. */
    struct HelpShown
    {
        bool valid = false;
        const juce::Component* under = nullptr;
        juce::Point<float> onPanel;
        help::Readings readings;
        help::Texts texts;
        float value = 0.0f;
    };
    HelpShown helpShown;

    Clock clock;
    PointerSource pointerSource;
    help::PointerTracker pointerTracker { *this };
    ExternalFileDrag externalFileDrag;
    ExportTargetChooser exportTargetChooser;
    std::unique_ptr<juce::FileChooser> exportChooser;

    // Dragged patterns are written into this folder; the first panel or instance of a process clears
    // it, the last one removes it.
    juce::SharedResourcePointer<render::SharedPatternFolder> patternFolder;

    // Last, so that it stops before anything its tick reads goes.
    FramePacer framePacer { *this, [this] { tick(); } };

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (Panel)
};
} // namespace ov::ui
