/*
 * Drives a processor with a simulated transport, sizes an editor and takes its picture, and writes
 * pictures as PNG.
 */
#include "PanelSnapshot.h"

#include "render/TransportPlayHead.h"
#include "plugin/OrvikProcessor.h"
#include "ui/panel/PanelLayout.h"

#include <cmath>

namespace ov::snapshot
{
namespace
{
constexpr double sampleRate = 48000.0;
constexpr int blockSize = 512;
constexpr double bpm = 120.0;
} // namespace

void playTransport (OrvikProcessor& processor, double quarters)
{
    if (quarters <= 0.0)
        return;

    // The play head must outlive every block that reads it; it is detached again afterwards.
    render::TransportPlayHead playHead;
    processor.setPlayHead (&playHead);
    processor.prepareToPlay (sampleRate, blockSize);

    juce::AudioBuffer<float> audio (2, blockSize);
    juce::MidiBuffer midi;
    const auto quartersPerBlock = blockSize * bpm / (60.0 * sampleRate);
    // A block is 512 * 120 / (60 * 48000) = 0.0213 quarter notes, so one quarter needs 46.875
    // blocks and is rounded up to 47.
    const auto blocks = (int) std::ceil (quarters / quartersPerBlock);

    for (int block = 0; block < blocks; ++block)
    {
        midi.clear();
        // The position is multiplied out from the block number, so rounding errors do not add up
        // over a long run.
        playHead.set (true, bpm, 4, 4, block * quartersPerBlock);
        processor.processBlock (audio, midi);
    }

    processor.setPlayHead (nullptr);
}

juce::Image snapshotEditorAt (juce::AudioProcessorEditor& editor, double scale)
{
    editor.setSize (juce::roundToInt (ui::layout::panelWidth * scale), juce::roundToInt (ui::layout::panelHeight * scale));
    return editor.createComponentSnapshot (editor.getLocalBounds(), true, 1.0f);
}

bool writePng (const juce::Image& image, const juce::File& file)
{
    // A FileOutputStream on an existing file starts at its end, so without this the new picture
    // would be appended to the old one.
    file.deleteFile();
    juce::FileOutputStream out (file);

    if (out.failedToOpen())
        return false;

    return juce::PNGImageFormat().writeImageToStream (image, out);
}
} // namespace ov::snapshot
