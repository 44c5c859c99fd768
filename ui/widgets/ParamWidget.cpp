/*
 * Links a control to a parameter or to a pair of choice callbacks and gives subclasses one way to
 * read and write either. With a parameter, edits go out through the attachment and come back
 * through its callback, which stores the value and repaints. Choice mode has no such callback, so
 * setIndex repaints by itself. Gestures opened by a subclass stay open until endGesture.
 */
#include "ui/widgets/ParamWidget.h"

#include <cmath>

namespace ov::ui
{
namespace
{
// JUCE reports a huge step count for continuous parameters; above this limit getIndex gives 0 and
// setIndex writes nothing.
constexpr int maxSteppedChoices = 1000;
} // namespace

ParamWidget::~ParamWidget()
{
    // A drag cut short by the editor closing still ends its gesture, so the host does not keep the
    // parameter touched.
    endGesture();
    attachment.reset();
}

void ParamWidget::attach (juce::RangedAudioParameter* p)
{
    // This must come before the parameter changes, because endGesture closes the gesture on
    // whatever the pointer holds at that moment. The parameter has to outlive the binding.
    endGesture();
    attachment.reset();
    parameter = p;

    if (p != nullptr)
    {
        attachment = std::make_unique<juce::ParameterAttachment> (
            *p,
            [this, p] (float realValue)
            {
                value = p->convertTo0to1 (p->getNormalisableRange().snapToLegalValue (realValue));
                repaint();
            },
            nullptr);
        // Runs the callback above once, so the control starts from the parameter's current value.
        attachment->sendInitialUpdate();
    }

    repaint();
}

void ParamWidget::setNormalised (float x)
{
    if (attachment == nullptr)
        return;

    const auto realValue = parameter->convertFrom0to1 (juce::jlimit (0.0f, 1.0f, x));

    if (inGesture)
        attachment->setValueAsPartOfGesture (realValue);
    else
        attachment->setValueAsCompleteGesture (realValue);

    showValue();
}

int ParamWidget::getNumChoices() const
{
    if (parameter != nullptr)
        return parameter->getNumSteps();

    return juce::jmax (2, numChoices);
}

int ParamWidget::getIndex() const
{
    if (parameter != nullptr)
    {
        const auto steps = parameter->getNumSteps();

        if (steps > maxSteppedChoices)
            return 0;

        // With five steps a value of 0.5 gives round(4 * 0.5) = 2; setIndex does the reverse, 2 /
        // 4 = 0.5.
        const auto index = (int) std::round ((float) (steps - 1) * value);
        return juce::jlimit (0, juce::jmax (0, steps - 1), index);
    }

    if (! getChoice)
        return 0;

    const auto choice = getChoice();
    return choice < 0 ? 0 : juce::jmin (choice, juce::jmax (0, numChoices - 1));
}

void ParamWidget::setIndex (int i)
{
    const auto count = getNumChoices();
    i = juce::jlimit (0, juce::jmax (0, count - 1), i);

    if (parameter != nullptr)
    {
        if (count >= 2 && count <= maxSteppedChoices)
            setNormalised ((float) i / (float) (count - 1));

        return;
    }

    if (setChoice)
    {
        setChoice (i);
        repaint();
        showValue();
    }
}

void ParamWidget::mouseEnter (const juce::MouseEvent&)
{
    showValue();
}

void ParamWidget::mouseExit (const juce::MouseEvent&)
{
    if (onLeave)
        onLeave();
}

void ParamWidget::mouseDoubleClick (const juce::MouseEvent&)
{
    if (parameter == nullptr)
        return;

    // Closing an open gesture first makes the reset a complete gesture of its own.
    endGesture();
    setNormalised (parameter->getDefaultValue());
}

void ParamWidget::beginGesture()
{
    if (attachment != nullptr && ! inGesture)
    {
        attachment->beginGesture();
        inGesture = true;
    }
}

void ParamWidget::endGesture()
{
    if (inGesture && parameter != nullptr)
        parameter->endChangeGesture();

    inGesture = false;
}

void ParamWidget::stepByWheel (float& accumulator, float deltaY)
{
    // A deltaY of 0.1 adds 0.6, so the second such event reaches 1.2 and moves one choice. The
    // excess is dropped, and a large delta still moves just one.
    accumulator += deltaY * 6.0f;

    if (std::abs (accumulator) < 1.0f)
        return;

    setIndex (getIndex() + (accumulator > 0.0f ? 1 : -1));
    accumulator = 0.0f;
}

void ParamWidget::showValue()
{
    if (onShowValue)
        onShowValue (*this);
}
} // namespace ov::ui
