#pragma once

#include "WidgetTestSupport.h"

#include "plugin/OrvikProcessor.h"

#include <gtest/gtest.h>

namespace ov::test
{
/** A message thread, the plug-in's processor, and a recorder of what its host sees. */
class WidgetFixture : public ::testing::Test
{
protected:
    juce::ScopedJuceInitialiser_GUI gui;
    OrvikProcessor processor;
    HostRecorder recorder { processor };

    juce::RangedAudioParameter& param (const juce::String& id)
    {
        auto* p = processor.parameters.getParameter (id);
        jassert (p != nullptr);
        return *p;
    }

    /** Sets a parameter as the host would (outside any widget gesture) and forgets the event. */
    void setFromHost (const juce::String& id, float normalised)
    {
        param (id).setValueNotifyingHost (normalised);
        recorder.clear();
    }
};
} // namespace ov::test
