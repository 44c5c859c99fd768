#include "OrvikProcessor.h"

#include "ParameterLayout.h"
#include "ScoreTree.h"
#include "engine/HotPath.h"

#include <algorithm>
#include <cmath>

namespace
{
const juce::String productName { "Orvik" };
} // namespace

OrvikProcessor::OrvikProcessor()
    : juce::AudioProcessor (BusesProperties().withOutput ("Output", juce::AudioChannelSet::stereo(), true)),
      parameters (*this, nullptr, ov::stateIds::parameters, ov::createParameterLayout()),
      parameterMirror (parameters)
{
    writeProgram (0);
}

OrvikProcessor::~OrvikProcessor()
{
    // What the editor was kept (its artwork may still be in the making) goes first: letting it go may
    // wait for the artwork's thread, which must never wait with the message thread held. No callback
    // of the message thread uses it.
    editorResources.reset();

    teardownHold.engage();
}

const juce::String OrvikProcessor::getName() const
{
    return productName;
}

const juce::String OrvikProcessor::getProgramName (int)
{
    return productName;
}

bool OrvikProcessor::isBusesLayoutSupported (const BusesLayout& layouts) const
{
    const auto output = layouts.getMainOutputChannelSet();
    return output == juce::AudioChannelSet::mono() || output == juce::AudioChannelSet::stereo();
}

//==============================================================================
void OrvikProcessor::prepareToPlay (double sampleRate, int)
{
    engine.prepare (sampleRate);
    // This also forgets the last report, so an LV2 block counts as stopped until the host reports
    // again.
    positionBetweenReports.prepare (sampleRate);
}

// Nothing when the host gave no position for this block.
OV_HOT_PATH std::optional<ov::HostPosition> OrvikProcessor::readHostPosition() const noexcept
{
    auto* hostPlayHead = getPlayHead();
    if (hostPlayHead == nullptr)
        return std::nullopt;

    const auto position = hostPlayHead->getPosition();
    if (! position.hasValue())
        return std::nullopt;

    ov::HostPosition host;

    if (const auto bpm = position->getBpm())
        host.bpm = *bpm;
    // The test is negated so that NaN, which fails every comparison, falls back to the default
    // tempo too, as do infinity and anything up to 1 bpm.
    if (! (host.bpm > 1.0 && std::isfinite (host.bpm)))
        host.bpm = ov::defaultBpm;

    if (const auto samples = position->getTimeInSamples())
        host.timeInSamples = *samples;

    // A host that reports no musical position never counts as playing; an LV2 host's sample position
    // stands in for the beat JUCE's LV2 layer does not pass on, at the default tempo when the host
    // gives none (a JACK transport without a timebase master tells only the frame and the speed).
    if (const auto ppq = position->getPpqPosition())
    {
        host.ppqPosition = *ppq;
        host.isPlaying = position->getIsPlaying();
    }
    else if (wrapperType == wrapperType_LV2 && host.timeInSamples.has_value())
    {
        // The tempo has to be settled before this line, because the conversion from samples to
        // quarter notes uses it.
        host.ppqPosition = ov::ppqAtSample (*host.timeInSamples, getSampleRate(), host.bpm);
        host.isPlaying = position->getIsPlaying();
    }

    // A zero or negative part leaves the default time signature in place and never reaches the
    // division.
    if (const auto sig = position->getTimeSignature())
        if (sig->numerator >= 1 && sig->denominator >= 1)
        {
            // The bar length is in quarter notes: 6/8 gives 4.0 * 6 / 8 = 3.0. Starting with 4.0
            // keeps the division in floating point, so 7/8 gives 3.5.
            host.ppqPerBar = 4.0 * sig->numerator / sig->denominator;
            host.sigNumerator = sig->numerator;
            host.sigDenominator = sig->denominator;
        }

    return host;
}

OV_HOT_PATH ov::HostPosition OrvikProcessor::positionForBlock (int numSamples) noexcept
{
    // An LV2 host sends the transport only when it changes; a block without a report runs on from
    // the last one.
    if (wrapperType == wrapperType_LV2)
        return positionBetweenReports.next (readHostPosition(), numSamples);
    // In the other formats nothing is carried over: a block without a position gets the default
    // one.
    return readHostPosition().value_or (ov::HostPosition {});
}

OV_HOT_PATH void OrvikProcessor::processBlock (juce::AudioBuffer<float>& audio, juce::MidiBuffer& midi)
{
    juce::ScopedNoDenormals noDenormals;
    audio.clear();
    runEngine (audio.getNumSamples(), midi);
}

void OrvikProcessor::processBlock (juce::AudioBuffer<double>& audio, juce::MidiBuffer& midi)
{
    juce::ScopedNoDenormals noDenormals;
    audio.clear();
    runEngine (audio.getNumSamples(), midi);
}

OV_HOT_PATH void OrvikProcessor::runEngine (int numSamples, juce::MidiBuffer& midi) noexcept
{
    // An empty block only loses its MIDI; the carried position, the published readings and the
    // engine stay as they were.
    if (numSamples <= 0)
    {
        midi.clear();
        return;
    }

    const auto host = positionForBlock (numSamples);
    // Relaxed order is enough because each reading stands alone; a reader may briefly see a new
    // tempo beside the old time signature.
    shownTempo.store (host.bpm, std::memory_order_relaxed);
    shownTimeSignature.store (packTimeSignature (host.sigNumerator, host.sigDenominator), std::memory_order_relaxed);

    engine.process (numSamples, host, parameterMirror.snapshotForBlock(), score, midi);
}

std::uint32_t OrvikProcessor::packTimeSignature (int numerator, int denominator) noexcept
{
    // Holding each part to 16 bits keeps the denominator from spilling into the numerator's half:
    // 6/8 packs as 0x00060008.
    const auto part = [] (int v) { return (std::uint32_t) std::clamp (v, 1, 0xffff); };
    return (part (numerator) << 16) | part (denominator);
}

OrvikProcessor::TimeSignature OrvikProcessor::getShownTimeSignature() const noexcept
{
    const auto packed = shownTimeSignature.load (std::memory_order_relaxed);
    return { (int) (packed >> 16), (int) (packed & 0xffff) };
}

//==============================================================================
void OrvikProcessor::nudgeShift (int delta)
{
    auto* param = parameters.getParameter (ov::paramIds::shift);
    if (param == nullptr)
        return;

    // The sum is done in scale steps, not in the normalised value: a shift of 13 nudged by 3 gives
    // 16 and is held at 14.
    const int current = juce::roundToInt (param->convertFrom0to1 (param->getValue()));
    const int target = juce::jlimit (ov::ranges::shift.minimum, ov::ranges::shift.maximum, current + delta);

    // The begin and end calls must stay paired around the change, so the host takes it as one
    // gesture. They are sent even when the limit leaves the value where it was.
    param->beginChangeGesture();
    param->setValueNotifyingHost (param->convertTo0to1 ((float) target));
    param->endChangeGesture();
}

//==============================================================================
juce::String OrvikProcessor::getPresetName() const
{
    // The caller gets its own copy, made under the lock, because another thread may be assigning
    // the name.
    const juce::ScopedLock lock (presetNameLock);
    return presetName;
}

juce::RangedAudioParameter* OrvikProcessor::findParameter (const juce::String& id) const
{
    // An unknown ID gives null, so callers have to check the result, as nudgeShift does.
    return parameters.getParameter (id);
}

const std::atomic<float>* OrvikProcessor::getRawParameterValue (const juce::String& id) const
{
    return parameters.getRawParameterValue (id);
}

void OrvikProcessor::setPresetName (const juce::String& newName)
{
    const juce::ScopedLock lock (presetNameLock);
    presetName = newName;
}
