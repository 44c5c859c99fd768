// The one door for edits of the saved state that are not parameters, and the undo history behind it
// (message thread).
#include "OrvikProcessor.h"

#include "ParameterLayout.h"
#include "engine/Names.h"
#include "programs/ScoreEditing.h"

namespace
{
constexpr juce::int64 diceSeedFactor = 7919;

juce::String layerDescription (const char* action, int layer)
{
    // The clamp keeps the name lookup within the table for any layer number.
    return juce::String (action) + " " + ov::layerNames()[juce::jlimit (0, ov::numLayers - 1, layer)];
}
} // namespace

//==============================================================================
void OrvikProcessor::setStepDegree (int step, int degree, const juce::String& description)
{
    const auto s = (size_t) juce::jlimit (0, ov::numSteps - 1, step);
    degree = juce::jlimit (ov::restDegree, ov::maxDegree, degree);
    // The setters that simply store return true and leave it to edit() to find out, by comparing
    // states, whether anything really changed.
    edit (description, EditScope::score, [&] { score.degree[s].store (degree); return true; });
}

void OrvikProcessor::setStepValue (int layer, int step, float value, const juce::String& description)
{
    // Other layers are refused rather than clamped, since a clamp would write the value into a
    // layer the caller did not name. Notes are set through setStepDegree.
    if (layer <= ov::layerNote || layer >= ov::numLayers)
        return;

    const auto s = (size_t) juce::jlimit (0, ov::numSteps - 1, step);
    // The value goes onto the grid before it is stored, so undo compares and restores the same
    // number that a save writes.
    value = ov::onSavedGrid (juce::jlimit (0.0f, 1.0f, value));
    edit (description, EditScope::score, [&] { score.layer[(size_t) layer][s].store (value); return true; });
}

void OrvikProcessor::setStepKey (int step, bool on, const juce::String& description)
{
    const auto s = (size_t) juce::jlimit (0, ov::numSteps - 1, step);
    edit (description, EditScope::score, [&] { score.stepOn[s].store (on); return true; });
}

void OrvikProcessor::setSongSlotShift (int slot, int shift, const juce::String& description)
{
    const auto s = (size_t) juce::jlimit (0, ov::numSongSlots - 1, slot);
    shift = juce::jlimit (-ov::maxShift, ov::maxShift, shift);
    edit (description, EditScope::score, [&] { score.songShift[s].store (shift); return true; });
}

void OrvikProcessor::setSongSlotBars (int slot, int bars, const juce::String& description)
{
    const auto s = (size_t) juce::jlimit (0, ov::numSongSlots - 1, slot);
    bars = juce::jlimit (0, ov::maxSongBars, bars);
    edit (description, EditScope::score, [&] { score.songBars[s].store (bars); return true; });
}

void OrvikProcessor::diceLayer (int layer)
{
    ++diceCounter;

    // The counter keeps two presses within the same millisecond apart.
    const auto seed = (juce::int64) diceCounter * diceSeedFactor + (juce::int64) juce::Time::getMillisecondCounter();
    edit (layerDescription ("DICE", layer), EditScope::score, [&] { ov::diceLayer (score, layer, seed); return true; });
}

void OrvikProcessor::clearLayer (int layer)
{
    edit (layerDescription ("CLEAR", layer), EditScope::score, [&] { ov::clearLayer (score, layer); return true; });
}

void OrvikProcessor::rotateScore (int direction)
{
    const auto* length = parameters.getRawParameterValue (ov::paramIds::steps);

    if (length == nullptr)
        return;

    // The raw value is in the parameter's own units, so it is the step count itself, 1 to 16, and
    // not a 0..1 fraction.
    const auto steps = (int) length->load();
    // Here the result comes from the rotation itself: false ends the edit before the program
    // number is dropped.
    edit (direction < 0 ? "ROTATE LEFT" : "ROTATE RIGHT", EditScope::score,
          [&] { return ov::rotateScore (score, steps, direction); });
}

void OrvikProcessor::setEditLayer (int layer)
{
    layer = juce::jlimit (0, ov::numLayers - 1, layer);

    // The exchange returns the old layer, so choosing the layer already shown is not reported. The
    // layer is still part of every captured state, so undo and redo of other edits put it back as
    // well.
    if (editLayer.exchange (layer) != layer)
        hostStateReporter.stateChanged();
}

//==============================================================================
void OrvikProcessor::beginEditGroup()
{
    const juce::ScopedLock lock (historyLock);
    ++editGroupDepth;
}

void OrvikProcessor::endEditGroup()
{
    const juce::ScopedLock lock (historyLock);

    // An end without a begin is ignored; a negative depth would keep later edits from closing
    // their step.
    if (editGroupDepth == 0)
        return;

    if (--editGroupDepth == 0)
        closeOpenStep();
}

void OrvikProcessor::edit (const juce::String& description, EditScope scope, const std::function<bool()>& change)
{
    const auto withParameters = scope == EditScope::wholeState;
    const auto before = captureState (withParameters);

    if (! change())
        return;

    // This comes before the comparison below, so storing an equal value still counts as an edit
    // when it turns a program number such as 3 into -1.
    if (scope == EditScope::score)
        presetIndex.store (-1);

    // An edit that left everything as it was (a rotation of a uniform score, a slider set to the value
    // it held with no program to drop) is nothing to undo and nothing the host needs to save.
    if (captureState (withParameters) == before)
        return;

    {
        const juce::ScopedLock lock (historyLock);

        // A load that joins a step opened by a score edit adds its parameter values to that step's
        // "before". Without them the step would close without parameters, and undo would leave the
        // loaded ones standing.
        if (! openStep.has_value())
            openStep = ov::EditStep { {}, before, {} };
        else if (withParameters && openStep->before.parameterValues.empty())
            openStep->before.parameterValues = before.parameterValues;

        openStep->description = description;

        if (editGroupDepth == 0)
            closeOpenStep();
    }

    // The report is made after the lock is released, and for edits inside an open group too, so
    // the host hears of a drag before it ends.
    hostStateReporter.stateChanged();
}

// Called with the history lock held.
void OrvikProcessor::closeOpenStep()
{
    // The capture below takes presetNameLock while the history lock is held, so no code may take
    // the two in the opposite order.
    if (! openStep.has_value())
        return;

    auto step = std::move (*openStep);
    openStep.reset();
    // A step that loaded a whole state keeps the parameters on both sides.
    step.after = captureState (! step.before.parameterValues.empty());

    // An edit that changed nothing (a drag back to where it started, a rotation of one step) is no step.
    if (step.after != step.before)
        history.record (std::move (step));
}

juce::String OrvikProcessor::undo()
{
    return walkHistory (false);
}

juce::String OrvikProcessor::redo()
{
    return walkHistory (true);
}

juce::String OrvikProcessor::walkHistory (bool forward)
{
    std::optional<ov::EditStep> step;
    {
        const juce::ScopedLock lock (historyLock);
        // Closing first lets an undo in the middle of a group take back what the group has done so
        // far. If the open step did change something, recording it drops the undone steps, and a
        // redo then finds nothing.
        closeOpenStep();
        step = forward ? history.redo() : history.undo();
    }

    if (! step.has_value())
        return {};

    // The step is a copy, so the restore can run without the lock: it calls out to the host, and a
    // clearing of the history meanwhile does not affect it.
    restoreState (forward ? step->after : step->before);
    return step->description;
}

bool OrvikProcessor::canUndo() const
{
    const juce::ScopedLock lock (historyLock);
    // An open step counts before it is known to differ from its start, so undo may still come back
    // with an empty description.
    return history.undoableSteps() > 0 || openStep.has_value();
}

bool OrvikProcessor::canRedo() const
{
    const juce::ScopedLock lock (historyLock);
    return history.redoableSteps() > 0;
}

void OrvikProcessor::clearHistory()
{
    const juce::ScopedLock lock (historyLock);
    // The open step has to go as well, or closing it later would record a "before" from the
    // cleared past. The group depth stays, so an endEditGroup still to come finds its match.
    history.clear();
    openStep.reset();
}

//==============================================================================
ov::EditableState OrvikProcessor::captureState (bool withParameters) const
{
    ov::EditableState state;
    state.score = ov::snapshotOf (score);
    state.presetIndex = presetIndex.load();
    state.presetName = getPresetName();
    state.editLayer = editLayer.load();

    // Values are stored by position, in the order of getParameters(), and restoreState relies on
    // that same order.
    if (withParameters)
        for (auto* parameter : getParameters())
            state.parameterValues.push_back (parameter->getValue());

    return state;
}

void OrvikProcessor::restoreState (const ov::EditableState& state)
{
    const auto& hostParameters = getParameters();

    // A step without parameters has an empty list, which fails this size check and leaves the
    // host's parameters alone.
    if (state.parameterValues.size() == (size_t) hostParameters.size())
        for (int i = 0; i < hostParameters.size(); ++i)
            hostParameters[i]->setValueNotifyingHost (state.parameterValues[(size_t) i]);

    ov::restoreScore (score, state.score);
    setPresetName (state.presetName);
    presetIndex.store (state.presetIndex);
    editLayer.store (juce::jlimit (0, ov::numLayers - 1, state.editLayer));
    // The revision goes up after the fields are stored, so a reader that sees the new number finds
    // the restored state in place.
    ++stateRevision;
    hostStateReporter.stateChanged();
}
