// Hosts the built VST3 as a host does (JUCE's hosting, an audio thread paced in real time, the editor in
// a window of its own on the X display) and measures what the open panel costs: the CPU time of this
// process and of the X server with the editor open and then closed, playing and stopped, in one run.
// Run it through scripts/measure-panel-cost.sh, which gives it an X server of its own and names it.
#include "CpuClocks.h"
#include "FakeInput.h"
#include "TransportPlayHead.h"
#include "XErrorHandler.h"
#include "ui/panel/PanelLayout.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <thread>

namespace
{
using namespace ov::panelcost;

constexpr double sampleRate = 48000.0;
constexpr int blockSize = 512;
constexpr double tempo = 120.0;

struct Options
{
    double seconds = 20.0;
    int program = 7;
    juce::String bundle = ORVIK_VST3_BUNDLE;
    int xServerPid = 0;
};

[[noreturn]] void badArguments (const juce::String& why)
{
    std::cerr << "orvik_panel_cost: " << why << " (usage: orvik_panel_cost [--seconds S] [--program N] [--bundle PATH])\n";
    std::exit (2);
}

Options parseOptions (int argc, char** argv)
{
    Options options;
    for (int i = 1; i < argc; ++i)
    {
        const juce::String name (argv[i]);
        if (i + 1 >= argc)
            badArguments (name + " needs a value");
        const juce::String value (argv[++i]);

        if (name == "--seconds" && value.containsOnly ("0123456789.") && value.getDoubleValue() >= 1.0)
            options.seconds = value.getDoubleValue();
        else if (name == "--program" && value.containsOnly ("0123456789") && value.isNotEmpty())
            options.program = value.getIntValue();
        else if (name == "--bundle")
            options.bundle = value;
        else
            badArguments ("bad option or value: " + name + " " + value);
    }

    if (const char* pid = std::getenv ("ORVIK_X_SERVER_PID"))
        options.xServerPid = juce::String (pid).getIntValue();
    return options;
}

// A host's audio thread: one block every block's duration, on a transport that plays or stands still.
class PacedAudioThread
{
public:
    explicit PacedAudioThread (juce::AudioPluginInstance& p) : plugin (p)
    {
        plugin.setPlayHead (&playHead);
        plugin.prepareToPlay (sampleRate, blockSize);
        thread = std::thread ([this] { run(); });
    }

    ~PacedAudioThread()
    {
        running = false;
        thread.join();
        plugin.releaseResources();
        plugin.setPlayHead (nullptr);
    }

    void setPlaying (bool shouldPlay) { playing = shouldPlay; }
    int noteOns() const { return noteOnsSeen.load(); }

private:
    void run()
    {
        juce::AudioBuffer<float> audio (2, blockSize);
        juce::MidiBuffer midi;
        double ppq = 0.0;
        auto next = std::chrono::steady_clock::now();
        const auto period = std::chrono::microseconds ((long long) (blockSize / sampleRate * 1.0e6));

        while (running)
        {
            const bool isPlaying = playing.load();
            midi.clear();
            playHead.set (isPlaying, tempo, 4, 4, ppq);
            plugin.processBlock (audio, midi);
            for (const auto meta : midi)
                noteOnsSeen += meta.getMessage().isNoteOn() ? 1 : 0;
            if (isPlaying)
                ppq += blockSize / sampleRate * tempo / 60.0;

            next += period;
            std::this_thread::sleep_until (next);
        }
    }

    juce::AudioPluginInstance& plugin;
    ov::render::TransportPlayHead playHead;
    std::atomic<bool> running { true };
    std::atomic<bool> playing { false };
    std::atomic<int> noteOnsSeen { 0 };
    std::thread thread;
};

struct Reading
{
    double hostPercent = 0.0;
    double serverPercent = 0.0;
    double total() const { return hostPercent + serverPercent; }
};

// CPU shares of one core over `seconds` of the message loop running.
Reading measure (double seconds, int xServerPid)
{
    const auto hostBefore = thisProcessCpuNs();
    const auto serverBefore = processCpuNs (xServerPid).value_or (0);
    const auto start = juce::Time::getMillisecondCounterHiRes();

    while (juce::Time::getMillisecondCounterHiRes() - start < seconds * 1000.0)
        juce::MessageManager::getInstance()->runDispatchLoopUntil (100);

    const auto wallNs = (juce::Time::getMillisecondCounterHiRes() - start) * 1.0e6;
    const auto serverAfter = processCpuNs (xServerPid).value_or (0);
    return { 100.0 * (double) (thisProcessCpuNs() - hostBefore) / wallNs, 100.0 * (double) (serverAfter - serverBefore) / wallNs };
}

std::unique_ptr<juce::AudioPluginInstance> loadPlugin (juce::VST3PluginFormat& format, const juce::String& bundle)
{
    juce::OwnedArray<juce::PluginDescription> types;
    format.findAllTypesForFile (types, bundle);
    if (types.isEmpty())
        return nullptr;

    juce::String error;
    return format.createInstanceFromDescription (*types[0], sampleRate, blockSize, error);
}

void showOnDesktop (juce::AudioProcessorEditor& editor)
{
    editor.setTopLeftPosition (40, 30);
    editor.setVisible (true);
    editor.addToDesktop (juce::ComponentPeer::windowHasTitleBar);
}

// The plug-in's own state, out of the host's wrapper: the program's number and name as text.
juce::String programInState (juce::AudioPluginInstance& plugin)
{
    juce::MemoryBlock hostState;
    plugin.getStateInformation (hostState);
    const auto wrapper = juce::AudioProcessor::getXmlFromBinary (hostState.getData(), (int) hostState.getSize());
    auto* component = wrapper != nullptr ? wrapper->getChildByName ("IComponent") : nullptr;
    if (component == nullptr)
        return {};

    juce::MemoryBlock own;
    own.fromBase64Encoding (component->getAllSubText());
    // "VC2!", the text's length in four bytes, the XML text.
    constexpr size_t header = 8;
    if (own.getSize() <= header)
        return {};
    const auto text = juce::String::fromUTF8 (static_cast<const char*> (own.getData()) + header, (int) (own.getSize() - header));
    const auto index = text.fromFirstOccurrenceOf ("presetIndex=\"", false, false).upToFirstOccurrenceOf ("\"", false, false);
    const auto name = text.fromFirstOccurrenceOf ("presetName=\"", false, false).upToFirstOccurrenceOf ("\"", false, false);
    return index + " \"" + name + "\"";
}

// The host knows no program list, so the program is chosen as a musician does: the panel's ">" key,
// pressed through the X server's own pointer.
bool chooseProgram (juce::AudioPluginInstance& plugin, int program)
{
    namespace layout = ov::ui::layout;
    ov::hosting::FakeInput input;
    if (! input.isAvailable())
    {
        std::cerr << "orvik_panel_cost: " << input.whyNot() << "\n";
        return false;
    }

    std::unique_ptr<juce::AudioProcessorEditor> editor (plugin.createEditorIfNeeded());
    showOnDesktop (*editor);
    juce::MessageManager::getInstance()->runDispatchLoopUntil (500);

    const auto scale = (float) editor->getWidth() / (float) layout::panelWidth;
    const auto nextKey = layout::keys[(size_t) layout::nextKey].bounds.toFloat().getCentre();
    input.moveTo ((editor->getScreenPosition().toFloat() + nextKey * scale).roundToInt());
    for (int i = 0; i < program; ++i)
    {
        juce::MessageManager::getInstance()->runDispatchLoopUntil (60);
        input.pressButton();
        juce::MessageManager::getInstance()->runDispatchLoopUntil (60);
        input.releaseButton();
    }
    juce::MessageManager::getInstance()->runDispatchLoopUntil (300);
    input.moveTo ({ 1900, 1060 }); // off the panel: the help window rests
    juce::MessageManager::getInstance()->runDispatchLoopUntil (200);
    editor.reset();

    const auto chosen = programInState (plugin);
    std::printf ("Program %s\n", chosen.toRawUTF8());
    if (! chosen.startsWith (juce::String (program) + " "))
    {
        std::cerr << "orvik_panel_cost: the panel did not reach program " << program << "\n";
        return false;
    }
    return true;
}

void printRow (const char* what, const Reading& r)
{
    std::printf ("%-26s host %6.2f %%   X server %6.2f %%   together %6.2f %%\n", what, r.hostPercent, r.serverPercent, r.total());
}
} // namespace

int main (int argc, char** argv)
{
    const auto options = parseOptions (argc, argv);
    juce::ScopedJuceInitialiser_GUI juceRuntime;
    juce::VST3PluginFormat format;

    auto plugin = loadPlugin (format, options.bundle);
    if (plugin == nullptr)
    {
        std::cerr << "orvik_panel_cost: could not load " << options.bundle << "\n";
        return 1;
    }

    ov::hosting::ignoreXErrors();
    if (! chooseProgram (*plugin, options.program))
        return 1;

    if (options.xServerPid <= 0 || ! processCpuNs (options.xServerPid).has_value())
        std::cerr << "orvik_panel_cost: no X server process given (ORVIK_X_SERVER_PID); its share reads 0\n";

    PacedAudioThread audio (*plugin);
    std::unique_ptr<juce::AudioProcessorEditor> editor;
    auto showEditor = [&] (bool show)
    {
        if (! show)
        {
            juce::MessageManager::getInstance()->runDispatchLoopUntil (200); // let the window's last calls run
            editor.reset();
            return;
        }
        editor.reset (plugin->createEditorIfNeeded());
        showOnDesktop (*editor);
    };

    struct Phase
    {
        const char* name;
        bool playing, editorOpen;
        Reading reading;
    };
    Phase phases[] = { { "playing, editor closed", true, false, {} }, { "playing, editor open", true, true, {} },
                       { "stopped, editor open", false, true, {} }, { "stopped, editor closed", false, false, {} } };

    std::printf ("At %.0f bpm, %d-sample blocks at %.0f Hz, %.0f s a phase\n", tempo, blockSize,
                 sampleRate, options.seconds);
    for (auto& phase : phases)
    {
        audio.setPlaying (phase.playing);
        if ((editor != nullptr) != phase.editorOpen)
            showEditor (phase.editorOpen);
        juce::MessageManager::getInstance()->runDispatchLoopUntil (1500); // the window opens and settles
        phase.reading = measure (options.seconds, options.xServerPid);
        printRow (phase.name, phase.reading);
    }
    showEditor (false);

    const auto openPanel = [] (const Reading& open, const Reading& closed)
    { return Reading { open.hostPercent - closed.hostPercent, open.serverPercent - closed.serverPercent }; };
    std::printf ("\nThe open panel, of one core (open minus closed):\n");
    printRow ("while playing", openPanel (phases[1].reading, phases[0].reading));
    printRow ("while stopped", openPanel (phases[2].reading, phases[3].reading));
    std::printf ("(%d note-ons played)\n", audio.noteOns());
    return audio.noteOns() > 0 ? 0 : 1;
}
