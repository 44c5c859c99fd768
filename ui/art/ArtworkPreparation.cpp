#include "ui/art/ArtworkPreparation.h"

#include "BinaryData.h"
#include "ui/art/PanelBackdrop.h"
#include "ui/look/Images.h"

#include <mutex>

namespace ov::ui
{
namespace
{
std::mutex registryLock;
std::weak_ptr<ArtworkPreparation> current; // guarded by registryLock
} // namespace

class ArtworkPreparation::Worker : private juce::Thread
{
public:
    static constexpr int startDelayMs = 400;

    Worker() : juce::Thread ("Orvik artwork") { startThread (juce::Thread::Priority::low); }

    ~Worker() override { stopThread (-1); }

    void waitUntilDone()
    {
        notify(); // someone is waiting: no more holding back
        done.wait (-1);
    }
    bool isDone() const { return done.wait (0); }

private:
    void run() override
    {
        // A host that scans plug-ins makes an instance and drops it again at once: hold back a little,
        // so that such an instance neither spends the work nor waits for an image being decoded.
        wait (startDelayMs);

        decodeEveryImage();

        if (! threadShouldExit())
            PanelBackdrop::getInstance()->getDesignSize();

        done.signal();
    }

    void decodeEveryImage()
    {
        for (int i = 0; i < BinaryData::namedResourceListSize && ! threadShouldExit(); ++i)
        {
            const juce::String resource (BinaryData::namedResourceList[i]);

            if (resource.endsWith ("_png"))
                decoded.push_back (decodeEmbeddedImage (resource.dropLastCharacters (4)));
        }
    }

    std::vector<juce::Image> decoded; // keeps the image cache from letting go of them
    juce::WaitableEvent done { true };
};

ArtworkPreparation::ArtworkPreparation() : worker (std::make_unique<Worker>()) {}

ArtworkPreparation::~ArtworkPreparation() = default;

std::shared_ptr<ArtworkPreparation> ArtworkPreparation::start()
{
    const std::lock_guard<std::mutex> lock (registryLock);

    if (auto running = current.lock())
        return running;

    std::shared_ptr<ArtworkPreparation> created (new ArtworkPreparation());
    current = created;
    return created;
}

void ArtworkPreparation::waitForAnyUnderWay()
{
    std::shared_ptr<ArtworkPreparation> running;
    {
        const std::lock_guard<std::mutex> lock (registryLock);
        running = current.lock();
    }

    if (running != nullptr)
        running->waitUntilReady();
}

bool ArtworkPreparation::isReady() const
{
    return worker->isDone();
}

void ArtworkPreparation::waitUntilReady()
{
    worker->waitUntilDone();
}
} // namespace ov::ui
