/*
 * Keeps undo and redo as one list with a cursor: undo returns the step before it, redo the step at
 * it, and neither removes anything.
 */
#include "EditHistory.h"

namespace ov
{

void EditHistory::record (EditStep step)
{
    steps.erase (steps.begin() + (std::ptrdiff_t) applied, steps.end());
    steps.push_back (std::move (step));

    if (steps.size() > capacity)
        steps.pop_front();

    // The cursor goes to the end even when the oldest step was just dropped.
    applied = steps.size();
}

void EditHistory::clear() noexcept
{
    steps.clear();
    applied = 0;
}

std::optional<EditStep> EditHistory::undo()
{
    if (applied == 0)
        return std::nullopt;

    return steps[--applied];
}

std::optional<EditStep> EditHistory::redo()
{
    if (applied == steps.size())
        return std::nullopt;

    return steps[applied++];
}

} // namespace ov
