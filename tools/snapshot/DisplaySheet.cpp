/*
 * Lays out step banks, score displays, tapes and readouts in fixed states on one sheet. The
 * constructor stacks four rows: each row method takes the y it starts at, adds its widgets and
 * captions, and returns the y below itself. Running states come from processors that play() has
 * driven for a while, and the readouts get their values directly. The readout and song rows borrow
 * the first processor, so the bank row, which creates it, has to come before them. paint() draws
 * only the background, titles and captions, since the widgets are child components.
 */
#include "DisplaySheet.h"

#include "SheetFace.h"
#include "render/TransportPlayHead.h"

#include "engine/Names.h"
#include "engine/Score.h"
#include "ui/look/Fonts.h"
#include "ui/look/Images.h"
#include "ui/look/Palette.h"
#include "ui/stepbank/StepBankGeometry.h"

#include <optional>

namespace ov
{
namespace
{
constexpr int sheetWidth = 1200;
constexpr int margin = 40;
constexpr int titleHeight = 24;
constexpr int captionHeight = 16;
constexpr int rowGap = 18;
constexpr int columnGap = 32;

// Plays the processor's transport at 120 bpm in 4/4 from the start for `quarters` quarter notes and
// leaves it running, so the engine status shows heads, notes and song position.
void play (OrvikProcessor& processor, double quarters)
{
    constexpr double sampleRate = 48000.0;
    constexpr int blockSize = 512;
    constexpr double samplesPerQuarter = sampleRate / 2.0;
    render::TransportPlayHead playHead;
    processor.setPlayHead (&playHead);
    processor.prepareToPlay (sampleRate, blockSize);
    juce::AudioBuffer<float> audio (2, blockSize);
    juce::MidiBuffer midi;

    // One block is 512 / 24000 = 0.0213 quarter notes, so 2.3 quarters take 108 blocks. The block
    // that crosses the end is still played whole.
    for (double ppq = 0.0; ppq < quarters; ppq += blockSize / samplesPerQuarter)
    {
        playHead.set (true, 120.0, 4, 4, ppq);
        midi.clear();
        processor.processBlock (audio, midi);
    }

    // The play head is a local, so the processor must let go of it before this function returns.
    // No stopped position is sent first.
    processor.setPlayHead (nullptr);
}

void setParameter (OrvikProcessor& processor, const juce::String& id, float value)
{
    if (auto* p = processor.findParameter (id))
        p->setValueNotifyingHost (p->convertTo0to1 (value));
}

// The status line the panel shows while the sequencer runs.
juce::String statusLine (const OrvikProcessor& processor)
{
    const char* letters[] { "A", "B", "C", "D" };
    juce::String line;

    for (int h = 0; h < numHeads; ++h)
    {
        const auto note = processor.getEngineStatus().headNote[(size_t) h].load();
        // A negative note means that the head has none. Both forms are padded to four characters
        // to keep the columns in place.
        line << letters[h] << " " << (note < 0 ? juce::String ("--  ") : midiNoteName (note).paddedRight (' ', 4)) << "  ";
    }

    return line.trimEnd();
}

/** Presses a component the way the mouse does, at a point, and does not release. */
void pressAt (juce::Component& c, juce::Point<float> position)
{
    const auto now = juce::Time::getCurrentTime();
    c.mouseDown (juce::MouseEvent (juce::Desktop::getInstance().getMainMouseSource(), position,
                                   juce::ModifierKeys::leftButtonModifier, 1.0f, 0.0f, 0.0f, 0.0f, 0.0f,
                                   &c, &c, now, position, now, 1, false));
}
} // namespace

DisplaySheet::DisplaySheet() : face (ui::loadImage ("face"))
{
    auto y = margin;
    y = addBankRows (y);
    y = addScopeRow (y);
    y = addReadoutRow (y);
    y = addSongRow (y);
    // Each returned y includes a gap for a following row, so the last gap is taken off again and
    // the bottom edge keeps just the margin.
    setSize (sheetWidth, y + margin - rowGap);
}

// Processors are held by pointer, so the returned reference stays valid while the vector grows.
// The program index counts from 0 and the captions from 1: index 4 is captioned PROGRAM 5.
OrvikProcessor& DisplaySheet::newProcessor (int program)
{
    processors.push_back (std::make_unique<OrvikProcessor>());
    auto& processor = *processors.back();
    processor.applyPreset (program);
    return processor;
}

void DisplaySheet::addCaption (const juce::String& text, juce::Rectangle<int> under)
{
    // The area reaches 40 pixels past the item on both sides, so text wider than the item stays
    // centred under it: a 42 pixel readout gets 122 pixels.
    captions.push_back ({ text, { under.getX() - 40, under.getBottom() + 2, under.getWidth() + 80, captionHeight }, false });
}

void DisplaySheet::addTitle (const juce::String& text, int y)
{
    captions.push_back ({ text, { margin, y, sheetWidth - 2 * margin, titleHeight }, true });
}

int DisplaySheet::addBankRows (int y)
{
    addTitle ("STEP BANK  (EVERY LAYER, RUNNING)", y);
    y += titleHeight;

    for (int layer = 0; layer < numLayers; ++layer)
    {
        auto& processor = newProcessor (layer + 1);
        processor.setEditLayer (layer);
        auto caption = layerNames()[layer];

        if (layer == layerVelocity)
        {
            // A shorter length, two switched-off steps and a key held down (switching step 6 on).
            setParameter (processor, "steps", 12);
            // Step indices count from 0, so these are steps 3, 6 and 8. Step 6 has to be off here
            // for the key press below to switch it on.
            processor.setStepKey (2, false, {});
            processor.setStepKey (5, false, {});
            processor.setStepKey (7, false, {});
            caption << "  (LENGTH 12, STEPS 3 AND 8 OFF, KEY 6 HELD)";
        }

        // Each layer plays 0.7 quarter notes longer than the one before (2.3, 3.0, 3.7), so the
        // banks stop at different positions.
        play (processor, 2.3 + 0.7 * layer);
        auto& bank = keep (std::make_unique<ui::StepBank> (processor));
        const auto x = margin + (layer % 2) * (ui::stepbank::width + columnGap);
        bank.setTopLeftPosition (x, y);

        if (layer == layerVelocity)
            pressAt (bank, { ui::stepbank::columnCentre (5), ui::stepbank::keyCentreY });

        addCaption (caption, bank.getBounds());

        // Two banks share a row, so y moves down only after the right-hand one. The returned y
        // therefore counts on an even number of layers.
        if (layer % 2 == 1)
            y += ui::stepbank::height + captionHeight + rowGap;
    }

    return y;
}

int DisplaySheet::addScopeRow (int y)
{
    addTitle ("SCORE DISPLAY  (RUNNING: SHIFT WAITING, SONG SLOT 2    STOPPED: A MESSAGE)    TAPE", y);
    y += titleHeight;
    const juce::Rectangle<int> first { margin, y, 410, 230 };

    auto& running = newProcessor (4);
    setParameter (running, "shiftAt", 1);
    setParameter (running, "song", 1);
    setParameter (running, "shift", 1);
    // Slot indices count from 0. The first slot lasts one bar, or 4 quarter notes, so 5.5 quarters
    // end 1.5 quarters into the second, whose shift is -2.
    running.setSongSlotBars (0, 1, {});
    running.setSongSlotBars (1, 2, {});
    running.setSongSlotShift (1, -2, {});
    play (running, 5.5);
    setParameter (running, "shift", 3);   // waits for the next bar
    auto& runningScope = keep (std::make_unique<ui::ScoreScope> (running));
    runningScope.setGlassImage (ui::loadImage ("crt_glass"));
    runningScope.setBounds (first);
    runningScope.setCaption (statusLine (running));
    addCaption ("PROGRAM 5, PLAYING", first);

    auto& stopped = newProcessor (9);
    auto& stoppedScope = keep (std::make_unique<ui::ScoreScope> (stopped));
    stoppedScope.setGlassImage (ui::loadImage ("crt_glass"));
    stoppedScope.setBounds (first.translated (410 + columnGap, 0));
    stoppedScope.setCaption ("STEP 07  DEGREE 3  E4");
    addCaption ("PROGRAM 10, STOPPED", stoppedScope.getBounds());

    const auto tapeX = margin + 2 * (410 + columnGap);
    const char* names[] { "Deep Pulse", "Orvik", "A Much Longer Preset Name Than Fits" };

    for (int i = 0; i < 3; ++i)
    {
        auto& tape = keep (std::make_unique<ui::TapeLabel>());
        tape.setBounds (tapeX, y + 10 + 60 * i, 200, 28);
        tape.setText (names[i]);
    }

    return y + 230 + captionHeight + rowGap;
}

ui::SevenSeg& DisplaySheet::addReadout (std::unique_ptr<ui::SevenSeg> readout, juce::Rectangle<int> bounds,
                                        std::optional<int> value, const juce::String& caption)
{
    auto& r = keep (std::move (readout));
    r.setBounds (bounds);
    // An empty value blanks the readout, while 0 is passed on as a value.
    value ? r.setValue (*value) : r.setBlank();
    addCaption (caption, bounds);
    return r;
}

int DisplaySheet::addReadoutRow (int y)
{
    addTitle ("READOUTS  (PROGRAM, TEMPO, LENGTH, SHIFT)", y);
    y += titleHeight;
    auto x = margin + 20;

    struct Sample { int digits; bool isSigned; int w; int h; std::optional<int> value; const char* caption; };
    const Sample samples[] = {
        { 2, false, 50, 34, 7, "PROGRAM 7" }, { 2, false, 50, 34, {}, "NONE" },
        { 3, false, 70, 34, 128, "TEMPO 128" }, { 2, false, 48, 30, 16, "LENGTH 16" },
    };

    for (const auto& s : samples)
    {
        // The offset of 8 puts the middle of a 34 pixel readout at y + 25, level with the 50 pixel
        // shift readouts that follow.
        addReadout (std::make_unique<ui::SevenSeg> (s.digits, s.isSigned), { x, y + 8, s.w, s.h }, s.value, s.caption);
        x += s.w + 46;
    }

    for (auto value : { std::optional<int> (-3), std::optional<int> (14), std::optional<int> (-14), std::optional<int>() })
    {
        auto readout = std::make_unique<ui::ShiftReadout> (*processors.front());
        addReadout (std::move (readout), { x, y, 104, 50 }, value,
                    value ? "SHIFT " + signedText (*value) : juce::String ("SHIFT (BLINK OFF)"));
        x += 104 + 36;
    }

    return y + 50 + captionHeight + rowGap;
}

int DisplaySheet::addSongRow (int y)
{
    addTitle ("SONG SLOT READOUTS (SHIFT, BARS) AND SONG BAR", y);
    y += titleHeight;
    auto& processor = *processors.front();
    auto x = margin + 20;

    struct Slot { std::optional<int> shift; int bars; };
    const Slot slots[] = { { 0, 4 }, { 5, 16 }, { -14, 1 }, { {}, 0 }, { 12, 8 } };

    // Each slot is a pair of readouts, 60 pixels of shift, a gap of 6 and 42 of bars, and the next
    // pair starts 134 pixels on. A slot without a shift gets a blank readout.
    for (int k = 0; k < (int) std::size (slots); ++k)
    {
        const auto& s = slots[(size_t) k];
        addReadout (std::make_unique<ui::SongReadout> (processor, k, false), { x, y, 60, 34 }, s.shift,
                    s.shift ? "SHIFT " + signedText (*s.shift) : juce::String ("SKIPPED"));
        addReadout (std::make_unique<ui::SongReadout> (processor, k, true), { x + 66, y, 42, 34 }, s.bars,
                    juce::String (s.bars) + " BARS");
        x += 114 + 20;
    }

    addReadout (std::make_unique<ui::SevenSeg> (3, false), { x + 20, y, 64, 34 }, 12, "SONG BAR 12");
    addReadout (std::make_unique<ui::SevenSeg> (3, false), { x + 120, y, 64, 34 }, {}, "SONG OFF");
    return y + 34 + captionHeight + rowGap;
}

void DisplaySheet::paint (juce::Graphics& g)
{
    // This fill is what shows when the face image could not be loaded, because paintPlainFace then
    // draws nothing.
    g.fillAll (ui::editorBackground);

    snapshot::paintPlainFace (g, face, getLocalBounds().toFloat());

    for (const auto& c : captions)
    {
        g.setColour (c.title ? ui::signalOrange : ui::cream);
        g.setFont (c.title ? ui::labelFont (true, 11.0f) : ui::labelFont (false, 9.0f));
        g.drawText (c.text, c.area, c.title ? juce::Justification::bottomLeft : juce::Justification::centredTop, false);
    }
}
} // namespace ov
