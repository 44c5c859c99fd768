// The 33 ms tick: mirrors the processor and the engine onto lamps, readouts, the tape, the message
// line, the help panel, the step bank and the score display. Everything is polled; every control
// repaints only the part of it whose picture changes, so a tick with nothing new repaints nothing.
#include "ui/panel/Panel.h"

#include "engine/Names.h"
#include "plugin/OrvikProcessor.h"
#include "plugin/ParameterLayout.h"
#include "ui/panel/PanelLayout.h"
#include "ui/panel/PanelText.h"

namespace ov::ui
{
namespace
{
// Applied once per tick: a flash runs 1.0, 0.6, 0.36, and as the last is below idleLampLevel, the
// lamp is back at its idle level two ticks after the trigger.
constexpr float flashDecay = 0.6f;
constexpr float idleLampLevel = 0.38f;
constexpr float currentSlotLevel = 1.0f;
constexpr float waitingSlotLevel = 0.12f;
} // namespace

void Panel::tick()
{
    repaintAfterStateChange();
    updateHeadLamps();
    updateReadouts();
    updateShiftReadout();
    updateSongSlots();
    updateTape();

    // A message keeps the line until it expires; the running status must not overwrite it before
    // that.
    if (messageExpired())
        updateStatusLine();

    updateHelp();
    stepBank.refresh();
    scoreScope.refresh();
}

void Panel::updateStatusLine()
{
    StatusShown now;
    now.running = readings.running();

    for (size_t head = 0; head < now.notes.size(); ++head)
        now.notes[head] = readings.headNote ((int) head);

    // A caption set elsewhere is replaced only when the status differs from statusShown.
    if (statusShown == now)
        return;

    statusShown = now;
    scoreScope.setCaption (statusLine (now.running, now.notes));
}

void Panel::repaintAfterStateChange()
{
    const auto revision = readings.stateRevision();

    // Tests for any difference, not for an increase.
    if (revision == lastRevision)
        return;

    lastRevision = revision;

    for (auto& widget : widgets)
        widget->repaint();

    for (auto& window : choiceWindows)
        window->repaint();
}

void Panel::updateHeadLamps()
{
    for (size_t head = 0; head < headLamps.size(); ++head)
    {
        const auto count = readings.headTriggers ((int) head);

        // Several triggers between two ticks show as one flash, since only a change of the count
        // matters.
        if (count == lastHeadCount[head])
        {
            headFlash[head] *= flashDecay;
        }
        else
        {
            lastHeadCount[head] = count;
            headFlash[head] = 1.0f;
        }

        const auto on = readings.headOn ((int) head);
        // A head that is off stays dark, though its flash goes on decaying underneath.
        headLamps[head]->setLevel (on ? juce::jmax (headFlash[head], idleLampLevel) : 0.0f);
    }
}

void Panel::updateReadouts()
{
    const auto program = readings.presetIndex();

    // Programs count from 0 and are shown from 1; a negative index means no factory program is
    // current.
    if (program < 0)
        programReadout.setBlank();
    else
        programReadout.setValue (program + 1);

    lengthReadout.setValue (readings.length());
    tempoReadout.setValue (juce::roundToInt (readings.tempo()));

    for (auto& channel : channelReadouts)
        channel->refresh();
}

void Panel::updateShiftReadout()
{
    const auto shift = readings.totalShift();
    // A shift waits only while the transport runs. The readout then alternates, blank in even
    // periods of blinkMs and lit in odd ones; when stopped it shows the total steadily.
    const auto waiting = readings.running() && shift != readings.appliedShift();

    if (waiting && (now() / blinkMs) % 2 == 0)
        shiftReadout.setBlank();
    else
        shiftReadout.setValue (shift);
}

void Panel::updateSongSlots()
{
    const auto current = readings.songSlot();
    const auto songOn = parameterValue (ov::paramIds::song) > 0.5f;

    for (int slot = 0; slot < numSongSlots; ++slot)
    {
        const auto bars = readings.songBars (slot);
        const auto shift = readings.songShift (slot);
        // The current slot is fully lit even with the song switched off or no bars set; other
        // slots glow only if the song is on and they have bars.
        const auto level = slot == current ? currentSlotLevel : (songOn && bars > 0 ? waitingSlotLevel : 0.0f);
        slotLamps[(size_t) slot]->setLevel (level);

        // Readouts are stored in pairs, shift before bars: slot 3 uses entries 6 and 7.
        auto& shiftShown = *songReadouts[(size_t) (2 * slot)];
        auto& barsShown = *songReadouts[(size_t) (2 * slot + 1)];

        // A slot without bars hides its shift but still shows 0 bars.
        if (bars > 0)
            shiftShown.setValue (shift);
        else
            shiftShown.setBlank();

        barsShown.setValue (bars);
    }

    // No slot is current below 0. The bar counts from 0, so the first one reads 1.
    if (current < 0)
        songBarReadout.setBlank();
    else
        songBarReadout.setValue (readings.songBar() + 1);
}

void Panel::updateTape()
{
    const auto name = readings.presetName();

    if (name != tape.text)
    {
        tape.text = name;
        tape.repaint();
    }
}
} // namespace ov::ui
