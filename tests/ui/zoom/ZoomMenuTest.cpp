// The panel's size menu as data: what it offers, what it ticks, and what a result asks for.
#include "ui/zoom/ZoomMenu.h"

#include <gtest/gtest.h>

#include <array>

namespace ov::test
{
namespace
{
using namespace ui::zoom;

// Holds copies of the item fields the tests check, so the rows stay valid after the temporary menu
// they were read from is gone.
struct Row
{
    int id;
    juce::String text;
    bool ticked, enabled;
};

// Walks the top level of the menu in order and skips headers and separators, so row 0 is the first
// size and row 4 the last.
std::vector<Row> itemsOfMenu (const juce::PopupMenu& menu)
{
    std::vector<Row> rows;
    for (juce::PopupMenu::MenuItemIterator it (menu); it.next();)
    {
        const auto& item = it.getItem();
        if (! item.isSectionHeader && ! item.isSeparator)
            rows.push_back ({ item.itemID, item.text, item.isTicked, item.isEnabled });
    }
    return rows;
}

TEST (ZoomMenuTest, OffersTheFiveSizesAndTicksTheOneShowing)
{
    const struct
    {
        double scale;
        // A scale close to a size still ticks it, as 1.2496 does 125 %, while 1400 / 1360, about
        // 1.03, is too far from 100 % to tick anything.
        int tickedPercent; // 0: none of the sizes is showing
    } cases[] = { { 1.0, 100 }, { 0.6, 60 }, { 0.75, 75 }, { 1.25, 125 }, { 1.5, 150 }, { 1.2496, 125 },
                  { 0.8, 0 }, { 1400.0 / 1360.0, 0 } };

    for (const auto& c : cases)
    {
        const auto rows = itemsOfMenu (buildZoomMenu (c.scale));
        // Stops here on a wrong count, since the loop below uses the row index on the five
        // percents too.
        ASSERT_EQ (rows.size(), 5u);
        const int percents[] = { 60, 75, 100, 125, 150 };

        for (size_t i = 0; i < rows.size(); ++i)
        {
            EXPECT_EQ (rows[i].text, juce::String (percents[i]) + "%");
            // With tickedPercent 0 no percent matches, so every row must be unticked; otherwise
            // exactly one is ticked.
            EXPECT_EQ (rows[i].ticked, percents[i] == c.tickedPercent) << c.scale << " " << rows[i].text;
            EXPECT_EQ (readZoomResult (rows[i].id), percents[i] / 100.0) << "the item asks for its own size";
        }
    }
}

// A size is offered when the editor's window at that size, with room for the host's frame (40 x 110),
// fits the display's work area; 60 % is always offered.
TEST (ZoomMenuTest, OffersOnlyTheSizesWhoseWindowFitsTheWorkArea)
{
    using Area = juce::Rectangle<int>;
    const struct
    {
        const char* what;
        std::optional<Area> workArea;
        // At 100 % the window needs 1360 + 40 by 920 + 110, that is 1400 x 1030, and at 75 % 1060
        // x 800. Either side can decide: 1920 x 1200 is wide enough for 125 % (1740 x 1260) but
        // too low.
        std::array<bool, 5> offered; // 60, 75, 100, 125, 150
    } cases[] = {
        { "no display known", std::nullopt, { true, true, true, true, true } },
        { "1920 x 1080", Area (0, 0, 1920, 1080), { true, true, true, false, false } },
        { "1920 x 1080 with a panel of 40 at the bottom", Area (0, 0, 1920, 1040), { true, true, true, false, false } },
        { "1920 x 1200", Area (0, 0, 1920, 1200), { true, true, true, false, false } },
        { "2560 x 1440", Area (0, 0, 2560, 1440), { true, true, true, true, false } },
        { "3840 x 2160, a second display to the right", Area (1920, 0, 3840, 2160), { true, true, true, true, true } },
        { "exactly 100 %", Area (0, 0, 1400, 1030), { true, true, true, false, false } },
        { "a pixel short of 100 %", Area (0, 0, 1400, 1029), { true, true, false, false, false } },
        { "exactly 75 %", Area (0, 0, 1060, 800), { true, true, false, false, false } },
        { "1024 x 768", Area (0, 0, 1024, 768), { true, false, false, false, false } },
        { "too small for anything: 60 % all the same", Area (0, 0, 640, 480), { true, false, false, false, false } },
    };

    for (const auto& c : cases)
    {
        const auto rows = itemsOfMenu (buildZoomMenu (1.0, c.workArea));
        ASSERT_EQ (rows.size(), 5u) << c.what;
        for (size_t i = 0; i < rows.size(); ++i)
            EXPECT_EQ (rows[i].enabled, c.offered[i]) << c.what << ", " << rows[i].text;
    }

    // The size showing is ticked even where it would no longer fit.
    const auto rows = itemsOfMenu (buildZoomMenu (1.5, Area (0, 0, 1920, 1080)));
    // Row 4 is 150 %, which needs a width of 2040 + 40 = 2080, more than the 1920 there is.
    EXPECT_TRUE (rows[4].ticked);
    EXPECT_FALSE (rows[4].enabled);
}

TEST (ZoomMenuTest, ADismissedMenuOrAForeignResultAsksForNothing)
{
    // A dismissed menu returns 0. The 1 must fail as well, so item ids cannot simply count up from
    // 1.
    for (const auto result : { 0, -1, 1, 59, 61, 99, 101, 200, 9000 })
        EXPECT_FALSE (readZoomResult (result).has_value()) << result;
}
} // namespace
} // namespace ov::test
