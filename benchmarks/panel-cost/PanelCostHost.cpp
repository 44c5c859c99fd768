// Hosts the built VST3 as a host does (JUCE's hosting, an audio thread paced in real time, the editor in
// a window of its own on the X display) and measures what the open panel costs: the CPU time of this
// process and of the X server with the editor open and then closed, playing and stopped, in one run.
// Run it through scripts/measure-panel-cost.sh, which gives it an X server of its own and names it.
#include "CpuClocks.h"
#include "FakeInput.h"
#include "TransportPlayHead.h"
#include "WindowSystemErrors.h"
#include "ui/panel/PanelLayout.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <algorithm>
#include <atomic>
#include <functional>
#include <vector>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <thread>
#include <unistd.h>

namespace
{
using namespace ov::panelcost;

constexpr double sampleRate = 48000.0;
constexpr int blockSize = 512;
constexpr double tempo = 120.0;

struct Options
{
    double seconds = 20.0;
    int rounds = 1;
    int program = 7; // -1: leave the plug-in as it loads (a plug-in other than Orvik)
    juce::String bundle = ORVIK_VST3_BUNDLE;
    int xServerPid = 0;
};

[[noreturn]] void badArguments (const juce::String& why)
{
    std::cerr << "orvik_panel_cost: " << why << " (usage: orvik_panel_cost [--seconds S] [--rounds R] [--program N|none] [--bundle PATH])\n";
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
        else if (name == "--rounds" && value.containsOnly ("0123456789") && value.getIntValue() >= 1 && value.length() <= 3)
            options.rounds = value.getIntValue();
        else if (name == "--program" && value.containsOnly ("0123456789") && value.isNotEmpty())
            options.program = value.getIntValue();
        else if (name == "--program" && value == "none")
            options.program = -1;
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
    int threadId() const { return tid.load(); }
    int noteOns() const { return noteOnsSeen.load(); }

private:
    void run()
    {
        tid = thisThreadId();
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
    std::atomic<int> tid { 0 };
    std::thread thread;
};

struct Reading
{
    double hostPercent = 0.0;
    double serverPercent = 0.0;
    double hostWakeupsPerSecond = 0.0;
    double total() const { return hostPercent + serverPercent; }
};

void printRow (const char* what, const Reading& r);

// CPU time so far: the host's without its audio thread, and the X server's; and the host's wake-ups
// without its audio thread.
struct Sample
{
    std::int64_t hostNs = 0, serverNs = 0, hostWakeups = 0;
    double wallMs = 0.0;

    static Sample now (int xServerPid, int audioThread)
    {
        return { processCpuNs (getpid(), audioThread).value_or (0), processCpuNs (xServerPid).value_or (0),
                 processWakeups (getpid(), audioThread).value_or (0), juce::Time::getMillisecondCounterHiRes() };
    }
};

Reading shareBetween (const Sample& start, const Sample& end)
{
    const auto wallNs = (end.wallMs - start.wallMs) * 1.0e6;
    return { 100.0 * (double) (end.hostNs - start.hostNs) / wallNs, 100.0 * (double) (end.serverNs - start.serverNs) / wallNs,
             1.0e9 * (double) (end.hostWakeups - start.hostWakeups) / wallNs };
}

struct Phase
{
    const char* name;
    bool playing, editorOpen;
    Reading reading;
};

// Runs the phases from inside the message loop, which waits for its next message as a host's does
// (JUCE's timed loop polls every millisecond, which would cost more than the panel): each phase is set
// up, settles for a while, then is measured; the loop ends after the last.
class PhaseRunner : private juce::Timer
{
public:
    using Enter = std::function<void (const Phase&)>;

    PhaseRunner (std::vector<Phase>& p, double seconds, Enter e, std::function<Sample()> s)
        : phases (p), measuredMs (seconds * 1000.0), enter (std::move (e)), sample (std::move (s))
    {
        begin();
        startTimer (250);
    }

private:
    static constexpr double settleMs = 1500.0;

    void begin()
    {
        enter (phases[current]);
        measuring = false;
        stageStart = juce::Time::getMillisecondCounterHiRes();
    }

    void timerCallback() override
    {
        const auto elapsed = juce::Time::getMillisecondCounterHiRes() - stageStart;
        if (! measuring && elapsed >= settleMs)
        {
            start = sample();
            measuring = true;
            stageStart = start.wallMs;
        }
        else if (measuring && elapsed >= measuredMs)
        {
            phases[current].reading = shareBetween (start, sample());
            printRow (phases[current].name, phases[current].reading);
            if (++current < phases.size())
                begin();
            else
            {
                stopTimer();
                juce::MessageManager::getInstance()->stopDispatchLoop();
            }
        }
    }

    std::vector<Phase>& phases;
    const double measuredMs;
    Enter enter;
    std::function<Sample()> sample;
    size_t current = 0;
    bool measuring = false;
    double stageStart = 0.0;
    Sample start;
};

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

// Open minus closed in each round (phases `open` and `closed` of every four), the median of each share.
Reading medianOpenPanel (const std::vector<Phase>& phases, size_t open, size_t closed)
{
    std::vector<double> host, server, wakeups;
    for (size_t round = 0; round + 3 < phases.size(); round += 4)
    {
        const auto& o = phases[round + open].reading;
        const auto& c = phases[round + closed].reading;
        host.push_back (o.hostPercent - c.hostPercent);
        server.push_back (o.serverPercent - c.serverPercent);
        wakeups.push_back (o.hostWakeupsPerSecond - c.hostWakeupsPerSecond);
    }

    const auto median = [] (std::vector<double> values)
    {
        std::sort (values.begin(), values.end());
        const auto middle = values.size() / 2;
        return values.size() % 2 == 1 ? values[middle] : 0.5 * (values[middle - 1] + values[middle]);
    };
    return { median (host), median (server), median (wakeups) };
}

void printRow (const char* what, const Reading& r)
{
    std::printf ("%-26s host (less its audio thread) %6.2f %%   X server %6.2f %%   together %6.2f %%   host wake-ups %5.0f/s\n",
                 what, r.hostPercent, r.serverPercent, r.total(), r.hostWakeupsPerSecond);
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

    ov::test::ignoreWindowSystemErrors();
    if (options.program >= 0 && ! chooseProgram (*plugin, options.program))
        return 1;

    if (options.xServerPid <= 0 || ! processCpuNs (options.xServerPid).has_value())
        std::cerr << "orvik_panel_cost: no X server process given (ORVIK_X_SERVER_PID); its share reads 0\n";

    PacedAudioThread audio (*plugin);
    std::unique_ptr<juce::AudioProcessorEditor> editor;
    // The four phases, over again for each round: the closed and open phases of a round lie close in
    // time, so the median of the rounds' differences rides out the machine's slow drifts.
    std::vector<Phase> phases;
    for (int round = 0; round < options.rounds; ++round)
        phases.insert (phases.end(), { { "playing, editor closed", true, false, {} }, { "playing, editor open", true, true, {} },
                                       { "stopped, editor open", false, true, {} }, { "stopped, editor closed", false, false, {} } });
    const auto enter = [&] (const Phase& phase)
    {
        audio.setPlaying (phase.playing);
        if (! phase.editorOpen)
            editor.reset();
        else if (editor == nullptr)
        {
            editor.reset (plugin->createEditorIfNeeded());
            showOnDesktop (*editor);
        }
    };

    std::printf ("At %.0f bpm, %d-sample blocks at %.0f Hz, %.0f s a phase, %d round(s)\n", tempo, blockSize,
                 sampleRate, options.seconds, options.rounds);
    {
        PhaseRunner runner (phases, options.seconds, enter,
                            [&] { return Sample::now (options.xServerPid, audio.threadId()); });
        juce::MessageManager::getInstance()->runDispatchLoop();
    }

    std::printf ("\nThe open panel, of one core (open minus closed; the median of the rounds):\n");
    printRow ("while playing", medianOpenPanel (phases, 1, 0));
    printRow ("while stopped", medianOpenPanel (phases, 2, 3));
    std::printf ("(%d note-ons played)\n", audio.noteOns());
    return audio.noteOns() > 0 || options.program < 0 ? 0 : 1;
}
