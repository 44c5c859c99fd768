// The panel's size menu as data: what it offers, what it ticks, and what a result asks for.
#include "ui/zoom/ZoomMenu.h"

#include <gtest/gtest.h>

namespace ov::test
{
namespace
{
using namespace ui::zoom;

struct Row
{
    int id;
    juce::String text;
    bool ticked;
};

// Reduces a menu to the rows that can be picked. Headers and separators are dropped, so a row's
// index matches the percentage table in the test.
std::vector<Row> itemsOf (const juce::PopupMenu& menu)
{
    std::vector<Row> rows;
    for (juce::PopupMenu::MenuItemIterator it (menu); it.next();)
    {
        const auto& item = it.getItem();
        if (! item.isSectionHeader && ! item.isSeparator)
            rows.push_back ({ item.itemID, item.text, item.isTicked });
    }
    return rows;
}

TEST (ZoomMenuTest, OffersTheFiveSizesAndTicksTheOneShowing)
{
    // 1.2496 is close enough to 1.25 to tick 125%, while 0.8 and 1400/1360 (about 1.03) tick
    // nothing.
    const struct
    {
        double scale;
        int tickedPercent; // 0: none of the sizes is showing
    } cases[] = { { 1.0, 100 }, { 0.6, 60 }, { 0.75, 75 }, { 1.25, 125 }, { 1.5, 150 }, { 1.2496, 125 },
                  { 0.8, 0 }, { 1400.0 / 1360.0, 0 } };

    for (const auto& c : cases)
    {
        const auto rows = itemsOf (buildZoomMenu (c.scale));
        // Has to be an ASSERT: the loop below indexes a five-element array by row, and a sixth row
        // would read past its end.
        ASSERT_EQ (rows.size(), 5u);
        const int percents[] = { 60, 75, 100, 125, 150 };

        for (size_t i = 0; i < rows.size(); ++i)
        {
            EXPECT_EQ (rows[i].text, juce::String (percents[i]) + "%");
            EXPECT_EQ (rows[i].ticked, percents[i] == c.tickedPercent) << c.scale << " " << rows[i].text;
            EXPECT_EQ (readZoomResult (rows[i].id), percents[i] / 100.0) << "the item asks for its own size";
        }
    }
}

TEST (ZoomMenuTest, ADismissedMenuOrAForeignResultAsksForNothing)
{
    // 0 is what JUCE reports for a dismissed menu. 59, 61, 99 and 101 are neighbours of real
    // percentages, showing that a result is not snapped to the nearest size.
    for (const auto result : { 0, -1, 1, 59, 61, 99, 101, 200, 9000 })
        EXPECT_FALSE (readZoomResult (result).has_value()) << result;
}
} // namespace
} // namespace ov::test
