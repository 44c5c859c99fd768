// The panel's timer against a running engine: the test plays the processor from a moving host
// transport, ticks the timer and reads lamps, LEDs, readouts, the tape and the status line.
#include "PanelFixture.h"
#include "ProcessorTestAccess.h"

#include "TestSetups.h"

#include "ui/displays/ScoreScope.h"
#include "ui/displays/SevenSeg.h"
#include "ui/help/HelpPanel.h"
#include "ui/stepbank/StepBank.h"
#include "ui/stepbank/StepBankGeometry.h"
#include "ui/widgets/Lamp.h"

#include <functional>
#include <optional>

namespace ov::test
{
namespace
{
class PanelTickTest : public PanelFixture
{
protected:
    PanelTickTest()
    {
        // Every step plays C2 (degree 0 of C major from C2), held by glide, so each head's note is
        // known whenever it plays; only head A is on, one step per sixteenth.
        useCMajorFromC2 (processor);
        setParameter (processor, "rate", rate::sixteenth);
        setParameter (processor, "steps", 16);
        setParameter (processor, "glide", 0.5f);
        setParameter (processor, "song", 0);

        for (int head = 0; head < numHeads; ++head)
        {
            setParameter (processor, headParamId (head, "on"), head == 0 ? 1.0f : 0.0f);
            setParameter (processor, headParamId (head, "speed"), speed::oneX);
            setParameter (processor, headParamId (head, "dir"), dirForward);
            setParameter (processor, headParamId (head, "oct"), 0);
            setParameter (processor, headParamId (head, "chance"), 1.0f);
        }

        auto& score = ProcessorTestAccess::score (processor);
        useOneDegree (score, 0);
        for (int step = 0; step < numSteps; ++step)
        {
            score.stepOn[(size_t) step].store (true);
            score.layer[layerChance][(size_t) step].store (1.0f);
            score.layer[layerRatchet][(size_t) step].store (0.0f);
        }
    }

    float lamp (const char* id) { return find<ui::Lamp> (id).getLevel(); }
    ui::SevenSeg& readout (const char* id) { return find<ui::SevenSeg> (id); }
    const EngineStatus& status() const { return processor.getEngineStatus(); }

    /** Brightness of head h's LED over a column, as the panel's step bank draws it. */
    float ledBrightness (int head, int column)
    {
        auto& bank = find<ui::StepBank> ("stepBank");
        const auto image = bank.createComponentSnapshot (bank.getLocalBounds(), true, 2.0f);
        return image.getPixelAt ((int) (2 * ui::stepbank::columnCentre (column)), (int) (2 * ui::stepbank::ledRows[head]))
            .getBrightness();
    }

    /** Puts the editor at a scale with a recorder of what it asks to have repainted. */
    RepaintRecorder& recordRepaintsAt (double scale)
    {
        editor->setSize (juce::roundToInt (ui::layout::panelWidth * scale), juce::roundToInt (ui::layout::panelHeight * scale));
        auto* recorder = new RepaintRecorder();
        editor->setCachedComponentImage (recorder);
        return *recorder;
    }

    /** Ticks until flashes have faded, then forgets what those ticks repainted. */
    void settle (RepaintRecorder& recorder)
    {
        for (int i = 0; i < 10; ++i)
            tickAfter (33);

        recorder.area.clear();
    }

    juce::Image paintAll()
    {
        juce::Image window (juce::Image::ARGB, editor->getWidth(), editor->getHeight(), true);
        juce::Graphics g (window);
        editor->paintEntireComponent (g, true);
        return window;
    }

    /** A component's area in the editor's coordinates. */
    juce::Rectangle<int> inEditor (juce::Component& c, juce::Rectangle<int> area)
    {
        return editor->getLocalArea (&c, area);
    }

    ProcessorTransport transport { processor };
};

TEST_F (PanelTickTest, ATickWithNothingChangedRepaintsNothing)
{
    auto& recorder = recordRepaintsAt (1.0);

    struct Case
    {
        const char* name;
        bool playing;
        std::optional<juce::Point<float>> pointer;
    };

    const Case cases[] = {
        { "stopped, pointer off the editor", false, std::nullopt },
        { "stopped, pointer on a knob", false, ui::layout::widgetBounds (ui::layout::panelWidgets.front()).toFloat().getCentre() },
        { "playing, no block since, pointer on the step bank", true, juce::Point<float> (700.0f, 560.0f) },
        { "playing, no block since, pointer on the score display", true, juce::Point<float> (200.0f, 200.0f) },
    };

    for (const auto& c : cases)
    {
        if (c.playing)
            transport.playQuarters (1.0);
        else
            transport.stop();

        if (c.pointer)
            pointAt (*c.pointer);
        else
            pointAtNothing();

        settle (recorder);
        tickAfter (33);
        EXPECT_TRUE (recorder.area.isEmpty()) << c.name << ": " << recorder.area.getBounds().toString();
    }
}

TEST_F (PanelTickTest, AStepAdvancingRepaintsNoMoreThanTheRegionsItChanged)
{
    auto& recorder = recordRepaintsAt (1.0);
    auto& scope = find<ui::ScoreScope> ("scoreDisplay");
    auto& bank = find<ui::StepBank> ("stepBank");
    auto& lampA = find<ui::Lamp> ("lampA");

    transport.playQuarters (1.0);
    settle (recorder);
    const auto captionBefore = messageLine();
    const auto before = status().headStep[0].load();
    transport.playQuarters (0.25);
    const auto after = status().headStep[0].load();
    ASSERT_NE (before, after);
    tickAfter (33);

    // Head A's columns on the score display and its LEDs, its lamp flashing, the message line if the
    // notes changed it.
    juce::RectangleList<int> changed;

    for (const auto step : { before, after })
    {
        for (const auto& r : scope.columnArea (step))
            changed.add (inEditor (scope, r));

        changed.add (inEditor (bank, bank.ledArea (0, step)));
    }

    changed.add (inEditor (lampA, lampA.getLocalBounds()));

    if (messageLine() != captionBefore)
        changed.add (inEditor (scope, scope.captionChangeArea (captionBefore, messageLine())));

    ASSERT_FALSE (recorder.area.isEmpty());

    for (const auto& r : recorder.area)
        EXPECT_TRUE (changed.containsRectangle (r)) << r.toString();

    for (const auto step : { before, after })
    {
        EXPECT_TRUE (recorder.area.intersects (inEditor (scope, scope.columnArea (step).getBounds()))) << step;
        EXPECT_TRUE (recorder.area.intersects (inEditor (bank, bank.ledArea (0, step)))) << step;
    }

    // A handful of columns and LEDs, far from the whole score display.
    int repainted = 0;
    for (const auto& r : recorder.area)
        repainted += r.getWidth() * r.getHeight();
    EXPECT_LT (repainted, scope.getWidth() * scope.getHeight() / 4);
}

// The renderer's results depend a little on where a repainted region begins: a shape with a
// fractional edge (a row line) is one level off in a channel at the left edge of a repainted
// rectangle, and scaled images are resampled along each clipped run of pixels, so a lamp or LED
// repainted in part can come out a level or two off. Anything left unrepainted (a head's column, its
// letter, a bar's brightness, an LED) is ten levels off or more.
TEST_F (PanelTickTest, RepaintingWhatChangedLeavesThePictureAFullPaintGives)
{
    processor.applyPreset (7);

    for (const auto [scale, tolerance] : { std::pair { 0.6, 2 }, std::pair { 1.0, 1 }, std::pair { 1.5, 2 } })
    {
        auto& recorder = recordRepaintsAt (scale);
        auto window = paintAll();
        recorder.area.clear();

        for (int tick = 0; tick < 30; ++tick)
        {
            transport.playQuarters (0.066);
            tickAfter (33);
            recorder.paintInto (*editor, window);
        }

        const auto different = differentPixels (window, paintAll(), tolerance);
        EXPECT_TRUE (different.isEmpty()) << "scale " << scale << ": " << different.getNumRectangles()
                                          << " runs of pixels differ, within " << different.getBounds().toString();
    }
}

TEST_F (PanelTickTest, ANoteEndingUnderAHeadThatStaysRepaintsItsLetterNotItsColumn)
{
    // Short notes without glide: head A's note ends halfway through each step.
    setParameter (processor, "glide", 0.0f);
    setParameter (processor, "gate", 0.3f);
    auto& recorder = recordRepaintsAt (1.0);
    auto& scope = find<ui::ScoreScope> ("scoreDisplay");
    auto& bank = find<ui::StepBank> ("stepBank");
    auto& lampA = find<ui::Lamp> ("lampA");

    transport.playQuarters (1.0);
    settle (recorder);
    auto window = paintAll();
    int letterOnlyTicks = 0;

    for (int tick = 0; tick < 24; ++tick)
    {
        const auto stepBefore = status().headStep[0].load();
        const auto noteBefore = status().headNote[0].load();
        const auto captionBefore = messageLine();
        transport.playQuarters (0.0625);
        tickAfter (33);
        const auto step = status().headStep[0].load();

        if (step == stepBefore && (noteBefore >= 0) != (status().headNote[0].load() >= 0))
        {
            ++letterOnlyTicks;
            juce::RectangleList<int> allowed;
            allowed.add (inEditor (scope, scope.letterArea (0)));
            allowed.add (inEditor (bank, bank.ledArea (0, step)));
            allowed.add (inEditor (lampA, lampA.getLocalBounds()));
            allowed.add (inEditor (scope, scope.captionChangeArea (captionBefore, messageLine())));

            for (const auto& r : recorder.area)
                EXPECT_TRUE (allowed.containsRectangle (r)) << "tick " << tick << ": " << r.toString();

            EXPECT_TRUE (recorder.area.intersects (inEditor (scope, scope.letterArea (0)))) << "tick " << tick;
        }

        recorder.paintInto (*editor, window);
    }

    // Up to three levels off where a repainted rectangle ends on a bar's or shade's fractional edge
    // (see above); a letter left unrepainted is a hundred levels off, a shade about twenty.
    EXPECT_GE (letterOnlyTicks, 4);
    const auto different = differentPixels (window, paintAll(), 3);
    EXPECT_TRUE (different.isEmpty()) << different.getNumRectangles() << " runs of pixels differ, within "
                                      << different.getBounds().toString();
}

// What a tick paints is laid over the picture painted before: after a change that moves the bars,
// nothing of the old ones may stay behind; after a change of scale, what a tick repaints must still
// match what a full paint at the new scale gives.
TEST_F (PanelTickTest, AfterAScoreEditOrARescaleRepaintingWhatChangedStillGivesAFullPaint)
{
    processor.applyPreset (7);

    struct Case
    {
        const char* name;
        double scale;
        std::function<void()> change;
    };

    const Case cases[] = {
        { "a note moved, 1.0", 1.0, [this] { ProcessorTestAccess::score (processor).degree[3].store (9); } },
        { "a note moved, 0.6", 0.6, [this] { ProcessorTestAccess::score (processor).degree[5].store (-3); } },
        { "a step switched off, 1.5", 1.5, [this] { ProcessorTestAccess::score (processor).stepOn[6].store (false); } },
        { "from 0.6 to 1.0", 0.6, [this] { recordRepaintsAt (1.0); } },
        { "from 1.5 to 1.0", 1.5, [this] { recordRepaintsAt (1.0); } },
        { "from 1.0 to 0.6", 1.0, [this] { recordRepaintsAt (0.6); } },
    };

    for (const auto& c : cases)
    {
        recordRepaintsAt (c.scale);
        transport.playQuarters (0.5);
        tickAfter (33);
        auto window = paintAll();
        c.change();
        auto* recorder = dynamic_cast<RepaintRecorder*> (editor->getCachedComponentImage());
        ASSERT_NE (recorder, nullptr);

        // A window that changes size paints all of itself once; an edit shows once the panel reads it.
        if (window.getBounds() != editor->getLocalBounds())
            window = paintAll();
        else
            ASSERT_FALSE (differentPixels (window, paintAll(), 3).isEmpty()) << c.name;

        recorder->area.clear();

        for (int tick = 0; tick < 8; ++tick)
        {
            transport.playQuarters (0.066);
            tickAfter (33);
            recorder->paintInto (*editor, window);
        }

        const auto different = differentPixels (window, paintAll(), 3);
        EXPECT_TRUE (different.isEmpty()) << c.name << ": " << different.getNumRectangles()
                                          << " runs of pixels differ, within " << different.getBounds().toString();
    }
}

TEST_F (PanelTickTest, StatusLineLampsAndLedsFollowTheRunningHeads)
{
    tick();
    EXPECT_EQ (messageLine(), "STOPPED  PRESS PLAY IN THE HOST");
    EXPECT_FLOAT_EQ (lamp ("lampA"), 0.38f); // on, idle
    EXPECT_FLOAT_EQ (lamp ("lampB"), 0.0f);  // off

    transport.playQuarters (1.0);
    ASSERT_TRUE (status().running.load());
    tickAfter (33);
    EXPECT_EQ (messageLine(), "A C2    B --    C --    D --");
    EXPECT_FLOAT_EQ (lamp ("lampA"), 1.0f);  // it played since the last tick
    EXPECT_FLOAT_EQ (lamp ("lampB"), 0.0f);

    // No new note: the flash fades by 0.6 a tick down to the idle level.
    tickAfter (33);
    EXPECT_NEAR (lamp ("lampA"), 0.6f, 1.0e-6f);
    tickAfter (33);
    EXPECT_FLOAT_EQ (lamp ("lampA"), 0.38f);
    tickAfter (33);
    EXPECT_FLOAT_EQ (lamp ("lampA"), 0.38f);

    transport.playQuarters (0.25);
    tickAfter (33);
    EXPECT_FLOAT_EQ (lamp ("lampA"), 1.0f);

    const auto step = status().headStep[0].load();
    ASSERT_GE (step, 0);
    EXPECT_GT (ledBrightness (0, step), ledBrightness (0, (step + 7) % numSteps) + 0.2f);

    // A head switched off while its counter moves on stays dark.
    setParameter (processor, "h2_on", 1);
    transport.playQuarters (0.5);
    setParameter (processor, "h2_on", 0);
    tickAfter (33);
    EXPECT_FLOAT_EQ (lamp ("lampB"), 0.0f);

    transport.stop();
    tickAfter (33);
    EXPECT_EQ (messageLine(), "STOPPED  PRESS PLAY IN THE HOST");
    for (int column = 0; column < numSteps; ++column)
        EXPECT_NEAR (ledBrightness (0, column), ledBrightness (0, 0), 0.01f) << column;
}

TEST_F (PanelTickTest, ReadoutsShowProgramTempoAndLength)
{
    ProcessorTransport fast (processor, 133.4);
    fast.playQuarters (0.5);
    setParameter (processor, "steps", 11);
    ProcessorTestAccess::presetIndex (processor).store (6);
    tick();

    EXPECT_EQ (readout ("tempo").getValue(), 133);
    EXPECT_EQ (readout ("length").getValue(), 11);
    EXPECT_EQ (readout ("program").getValue(), 7);

    ProcessorTestAccess::presetIndex (processor).store (-1);
    tick();
    EXPECT_TRUE (readout ("program").isBlank());
}

TEST_F (PanelTickTest, ShiftReadoutBlinksWhileAShiftWaitsForTheNextBar)
{
    setParameter (processor, "shiftAt", 1); // next bar
    transport.playQuarters (1.0);
    processor.nudgeShift (+2);
    transport.playQuarters (0.5);            // still inside bar 1
    ASSERT_EQ (status().appliedShift.load(), 0);

    // 180 ms on, 180 ms off: shown while the counter's 180 ms period is odd.
    clockMs = 180 * 1001;
    tick();
    EXPECT_FALSE (readout ("shift").isBlank());
    EXPECT_EQ (readout ("shift").getValue(), 2);
    clockMs = 180 * 1002;
    tick();
    EXPECT_TRUE (readout ("shift").isBlank());

    // The heads pick it up at the bar line; the readout stops blinking.
    transport.playQuarters (3.0);
    ASSERT_EQ (status().appliedShift.load(), 2);
    tick();
    EXPECT_FALSE (readout ("shift").isBlank());
    EXPECT_EQ (readout ("shift").getValue(), 2);

    // The shift message says so while a bar-synchronised change waits.
    mouse.click (centreOf (ui::layout::keys[ui::layout::shiftUpKey].bounds));
    EXPECT_EQ (messageLine(), "SHIFT +3 STEPS  AT NEXT BAR");
}

TEST_F (PanelTickTest, SongSlotsLightTheCurrentSlotAndCountItsBars)
{
    auto& score = ProcessorTestAccess::score (processor);
    const int slotBars[] = { 1, 2, 0, 1, 0, 0, 0, 0 };
    const int slotShifts[] = { 0, -3, 5, 2, 0, 0, 0, 0 };
    for (int slot = 0; slot < numSongSlots; ++slot)
    {
        score.songBars[(size_t) slot].store (slotBars[slot]);
        score.songShift[(size_t) slot].store (slotShifts[slot]);
    }

    tick();
    EXPECT_TRUE (readout ("songBar").isBlank());
    EXPECT_FLOAT_EQ (lamp ("slotLamp1"), 0.0f); // song off

    setParameter (processor, "song", 1);
    transport.playQuarters (5.0);            // into bar 2: slot 2 (one bar of slot 1 done)
    ASSERT_EQ (status().songSlot.load(), 1);
    tick();

    EXPECT_FLOAT_EQ (lamp ("slotLamp2"), 1.0f);
    EXPECT_FLOAT_EQ (lamp ("slotLamp1"), 0.12f);
    EXPECT_FLOAT_EQ (lamp ("slotLamp3"), 0.0f); // no bars
    EXPECT_FLOAT_EQ (lamp ("slotLamp4"), 0.12f);
    EXPECT_EQ (readout ("songBar").getValue(), status().songBar.load() + 1);
    EXPECT_EQ (readout ("songBar").getValue(), 2);
    EXPECT_EQ (readout ("songShift2").getValue(), -3);
    EXPECT_TRUE (readout ("songShift3").isBlank());
    EXPECT_EQ (readout ("songBars3").getValue(), 0);
    EXPECT_EQ (readout ("songBars2").getValue(), 2);

    transport.stop();
    tick();
    EXPECT_TRUE (readout ("songBar").isBlank());
    EXPECT_FLOAT_EQ (lamp ("slotLamp2"), 0.12f);
}

TEST_F (PanelTickTest, ANewStateRevisionRepaintsEveryControlOnce)
{
    std::vector<RepaintCounter*> counters;
    for (const auto& row : ui::layout::panelWidgets)
    {
        auto* counter = new RepaintCounter();
        find<ui::ParamWidget> (row.name).setCachedComponentImage (counter);
        counters.push_back (counter);
    }
    for (const auto& row : ui::layout::choiceWindows)
    {
        auto* counter = new RepaintCounter();
        find<ui::ParamWidget> (row.name).setCachedComponentImage (counter);
        counters.push_back (counter);
    }

    for (auto* c : counters)
        c->count = 0; // attaching a counter repaints once

    tick();
    for (auto* c : counters)
        EXPECT_EQ (c->count, 0);

    ++ProcessorTestAccess::stateRevision (processor); // as a state load does, here without moving any parameter
    tick();
    for (auto* c : counters)
        EXPECT_EQ (c->count, 1);

    tick();
    for (auto* c : counters)
        EXPECT_EQ (c->count, 1);
}

TEST_F (PanelTickTest, TapeAndHelpShowTheProgramName)
{
    ProcessorTestAccess::setPresetName (processor, "Night Shift");
    tick();
    EXPECT_EQ (find<ui::TapeLabel> ("tape").text, "Night Shift");
    EXPECT_EQ (find<ui::HelpPanel> ("helpPanel").getTitle(), "NIGHT SHIFT");
}
} // namespace
} // namespace ov::test
