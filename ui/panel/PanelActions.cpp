// What the panel's keys do, the EDIT selector, and the message line under the score display.
#include "ui/panel/Panel.h"

#include "engine/Names.h"
#include "plugin/OrvikProcessor.h"
#include "plugin/ParameterLayout.h"
#include "ui/panel/PanelLayout.h"
#include "ui/panel/PanelText.h"

namespace ov::ui
{
// Turns key actions, head toggles and EDIT changes into calls on the processor or its parameters
// and reports them as short messages. Where an action has a message, the action comes first and
// the text is composed after it. Messages go through showMessage, which replaces the caption and
// sets a fresh deadline for messageExpired to test.
void Panel::showMessage (const juce::String& text)
{
    scoreScope.setCaption (text);
    statusShown.reset();
    messageUntil = now() + messageMs;
}

// Moves only the deadline and leaves the caption alone. The new time counts from now and is not
// added to what was left.
void Panel::lingerMessage()
{
    messageUntil = now() + lingerMs;
}

// The deadline itself still counts as showing: with messageUntil at 1000, a clock of 1000 gives 0
// and 1001 gives 1, which is expired.
bool Panel::messageExpired() const noexcept
{
    // Signed difference, so the comparison survives the counter wrapping round.
    return (juce::int32) (clock() - messageUntil) > 0;
}

float Panel::parameterValue (const juce::String& id) const
{
    return readings.parameter (id);
}

void Panel::showShiftMessage()
{
    const auto waitsForBar = juce::roundToInt (parameterValue (ov::paramIds::shiftAt)) == shiftAtNextBar
                             && readings.running();
    showMessage (shiftMessage (readings.totalShift(), waitsForBar));
}

void Panel::showWidgetValue (ParamWidget& widget)
{
    if (auto* parameter = widget.getParameter())
        showMessage (widget.label + "  " + parameter->getCurrentValueAsText());
}

// The target is worked out once, so the preset applied and the one named in the message are the
// same.
void Panel::stepProgram (int delta)
{
    const auto target = programStepTarget (readings.presetIndex(), delta);
    processor.applyPreset (target);
    showMessage (programMessage (target));
}

// EDIT has no parameter behind it, so its choice is read and written through these callbacks, and
// it needs its own message callback because showWidgetValue shows nothing without a parameter.
void Panel::makeEditSelector (ParamWidget& widget)
{
    widget.numChoices = ov::numLayers;
    widget.getChoice = [this] { return readings.editLayer(); };
    widget.setChoice = [this] (int layer) { processor.setEditLayer (layer); };
    widget.onShowValue = [this] (ParamWidget&) { showMessage ("EDIT  " + layerName (readings.editLayer())); };
}

void Panel::toggleHead (int head)
{
    auto* parameter = processor.findParameter (ov::headParamId (head, ov::paramIds::headOn));

    if (parameter == nullptr)
        return;

    // The value is normalised to 0..1, and exactly 0.5 counts as off here and in the message
    // below.
    const auto turnOn = parameter->getValue() <= 0.5f;
    // The gesture calls bracket the change so that a host can treat it as one edit when recording
    // automation.
    parameter->beginChangeGesture();
    parameter->setValueNotifyingHost (turnOn ? 1.0f : 0.0f);
    parameter->endChangeGesture();
    showMessage (headMessage (head, parameter->getValue() > 0.5f));
}

void Panel::runKeyAction (int key)
{
    // Read once, so the layer changed and the layer named in the message agree.
    const auto layer = readings.editLayer();

    switch (key)
    {
        case layout::prevKey: stepProgram (-1); break;
        case layout::nextKey: stepProgram (+1); break;
        case layout::saveKey: openSaveDialog(); break;
        case layout::diceKey:
            processor.diceLayer (layer);
            showMessage ("DICE  NEW " + layerName (layer));
            break;
        case layout::clearKey:
            processor.clearLayer (layer);
            showMessage ("CLEAR  " + layerName (layer));
            break;
        case layout::rotateLeftKey:
            processor.rotateScore (-1);
            showMessage ("ROTATE LEFT");
            break;
        case layout::rotateRightKey:
            processor.rotateScore (+1);
            showMessage ("ROTATE RIGHT");
            break;
        case layout::shiftDownKey:
            processor.nudgeShift (-1);
            showShiftMessage();
            break;
        case layout::shiftUpKey:
            processor.nudgeShift (+1);
            showShiftMessage();
            break;
        default: break;
    }
}

// Clicks land on the panel itself only where no control takes them: the bare face.
void Panel::mouseDown (const juce::MouseEvent& e)
{
    if (e.mods.isPopupMenu() && onFaceRightClick != nullptr)
        onFaceRightClick (e);
}
} // namespace ov::ui
