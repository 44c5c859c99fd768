// What the editor makes of its host's answer to a size it asked for, poll by poll, for the ways hosts
// answer: following, answering with their own window's size, keeping their window and leaving the
// editor's smaller inside it, moving in steps, or changing their minds.
#include "ui/hostwindow/SizeRequestWatch.h"

#include <gtest/gtest.h>

#include <vector>

namespace ov::test
{
namespace
{
using ui::hostwindow::SizeRequestWatch;
using Step = SizeRequestWatch::Step;
using Area = juce::Rectangle<int>;

// `asked` is the size the editor wants and `before` a host window still at its old size, so {
// asked, before } reads as a smaller editor inside an unchanged window.
const Area asked { 0, 0, 1020, 690 };
const Area before { 0, 0, 1360, 920 };

struct Poll
{
    Area editor, host;
};

std::vector<Poll> repeated (Poll poll, int times)
{
    return std::vector<Poll> ((size_t) times, poll);
}

std::vector<Poll> operator+ (std::vector<Poll> a, const std::vector<Poll>& b)
{
    a.insert (a.end(), b.begin(), b.end());
    return a;
}

// The steps that are not `wait`, each with the number of the poll (from 1) that gave it.
std::vector<std::pair<int, Step>> stepsFor (const std::vector<Poll>& polls)
{
    // The watch is told only the size asked for; the old size reaches it through the polls alone.
    // A list that runs out before done leaves done out of the result.
    SizeRequestWatch watch (asked);
    std::vector<std::pair<int, Step>> steps;
    for (size_t i = 0; i < polls.size(); ++i)
    {
        const auto step = watch.poll (polls[i].editor, polls[i].host);
        if (step != Step::wait)
            steps.emplace_back ((int) i + 1, step);
        if (step == Step::done)
            break;
    }
    return steps;
}

TEST (SizeRequestWatchTest, WhatEachKindOfHostAnswerLeadsTo)
{
    // Forty polls outlast the thirtieth, where done is due, so a watch that ends late or not at
    // all shows up in the steps.
    const auto following = repeated ({ asked, asked }, 40);
    const auto answeringWithItsOwnSize = repeated ({ before, before }, 40);
    // Three steady polls of the smaller editor bring fillHostWindow at poll 3; the editor then has
    // the window's size, and polls 4 to 6 bring hostKeptItsWindow.
    const auto keepingItsWindow = repeated ({ asked, before }, 3) + repeated ({ before, before }, 40);
    const auto inSteps = std::vector<Poll> { { Area (0, 0, 1300, 880), Area (0, 0, 1300, 880) },
                                             { Area (0, 0, 1200, 812), Area (0, 0, 1200, 812) },
                                             { Area (0, 0, 1100, 744), Area (0, 0, 1100, 744) } }
                         + following;
    // Five polls at the size asked for must not end the watch, so the later change is still
    // noticed: 5 + 3 = 8 for the fill, 8 + 3 = 11 for the kept window.
    const auto followingThenShrinkingItsWindowBack = repeated ({ asked, asked }, 5) + keepingItsWindow;
    const auto fightingTheEditor = repeated ({ asked, before }, 3) + repeated ({ asked, before }, 40);
    // After the fill at 3 and the kept window at 6 the editor turns smaller again; three polls of
    // that end the watch at 9 instead of filling a second time.
    const auto movingTheEditorAwayAgain = repeated ({ asked, before }, 3) + repeated ({ before, before }, 3)
                                          + repeated ({ asked, before }, 40);
    const auto aPixelOffAfterRounding = repeated ({ Area (0, 0, 1021, 689), asked }, 40);

    const struct
    {
        const char* host;
        std::vector<Poll> polls;
        std::vector<std::pair<int, Step>> steps;
    } cases[] = {
        { "follows", following, { { 30, Step::done } } },
        { "answers with its own window's size", answeringWithItsOwnSize, { { 3, Step::hostKeptItsWindow }, { 30, Step::done } } },
        { "keeps its window, the editor smaller inside it", keepingItsWindow,
          { { 3, Step::fillHostWindow }, { 6, Step::hostKeptItsWindow }, { 30, Step::done } } },
        { "follows in steps", inSteps, { { 30, Step::done } } },
        { "follows, then shrinks its window back", followingThenShrinkingItsWindowBack,
          { { 8, Step::fillHostWindow }, { 11, Step::hostKeptItsWindow }, { 30, Step::done } } },
        { "puts the editor back each time: filled once only", fightingTheEditor, { { 3, Step::fillHostWindow }, { 30, Step::done } } },
        { "moves the editor away again after it filled", movingTheEditorAwayAgain,
          { { 3, Step::fillHostWindow }, { 6, Step::hostKeptItsWindow }, { 9, Step::done } } },
        { "a pixel off after rounding is the same size", aPixelOffAfterRounding, { { 30, Step::done } } },
    };

    for (const auto& c : cases)
        EXPECT_EQ (stepsFor (c.polls), c.steps) << c.host;
}

TEST (SizeRequestWatchTest, AHostThatNeverSettlesIsLeftAlone)
{
    std::vector<Poll> polls;
    // The width alternates between 1000 and 1001, a difference sameArea lets pass, yet it must not
    // count as settled: the one step expected is done at poll 30.
    for (int i = 0; i < 40; ++i)
        polls.push_back ({ Area (0, 0, 1000 + (i % 2), 690), before });
    const auto steps = stepsFor (polls);
    ASSERT_EQ (steps.size(), 1u);
    EXPECT_EQ (steps[0], std::make_pair (30, Step::done));
}

TEST (SizeRequestWatchTest, AreasWithinAPixelOnEverySideAreTheSame)
{
    // Seen by its edges, { 1, -1, 1020, 690 } has its right at 1021 and its bottom at 689, each
    // one pixel off. The refused areas have an edge two pixels off.
    EXPECT_TRUE (SizeRequestWatch::sameArea ({ 0, 0, 1020, 690 }, { 1, -1, 1020, 690 }));
    EXPECT_TRUE (SizeRequestWatch::sameArea ({ 0, 0, 1020, 690 }, { 0, 0, 1021, 689 }));
    EXPECT_FALSE (SizeRequestWatch::sameArea ({ 0, 0, 1020, 690 }, { 0, 0, 1022, 690 }));
    EXPECT_FALSE (SizeRequestWatch::sameArea ({ 0, 0, 1020, 690 }, { 2, 0, 1020, 690 }));
}
} // namespace
} // namespace ov::test
