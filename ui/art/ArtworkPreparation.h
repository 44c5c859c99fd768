#pragma once

#include <juce_graphics/juce_graphics.h>

#include <memory>
#include <vector>

namespace ov::ui
{
/** Gets the panel's artwork ready on a background thread while nobody looks at it yet: decodes every
    embedded image and composes the panel's backdrop, so that an editor opened later finds them made
    instead of spending most of a second on them. A plug-in instance in a host starts it when it is
    created (the thread holds back 0.4 s first, for hosts that make an instance only to scan it); an
    editor that opens while it still runs makes it go on at once and waits for it.

    One preparation runs per process at a time, shared by every holder; the decoded images stay in
    JUCE's image cache while a holder exists. The last holder to go stops the thread (waiting at most
    for the image being decoded). */
class ArtworkPreparation
{
public:
    ~ArtworkPreparation();

    /** Starts the preparation, or joins the one that is running or finished. Any thread. */
    static std::shared_ptr<ArtworkPreparation> start();

    /** Waits until a preparation that is under way has finished; returns at once when none is.
        Message thread: the panel calls it before it touches any shared artwork. */
    static void waitForAnyUnderWay();

    bool isReady() const;

private:
    class Worker;

    ArtworkPreparation();
    void waitUntilReady();

    std::unique_ptr<Worker> worker;

    JUCE_DECLARE_NON_COPYABLE (ArtworkPreparation)
};

/** Constructed first in a panel: waits for a preparation under way, so that nothing the panel builds
    draws text or touches the shared artwork while the background thread does. */
struct ArtworkReady
{
    ArtworkReady() { ArtworkPreparation::waitForAnyUnderWay(); }
};
} // namespace ov::ui
