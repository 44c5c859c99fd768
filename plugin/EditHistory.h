#pragma once

#include "EditableState.h"

#include <deque>
#include <optional>

namespace ov
{

// The steps that undo and redo walk through. Recording a step drops every step that was undone before
// it; beyond `capacity` steps the oldest is forgotten. Plain data, no locking: its owner serialises use.
class EditHistory
{
public:
    static constexpr size_t capacity = 256;

    void record (EditStep step);
    void clear() noexcept;

    // The step to take back, moving the history one step back; nothing when there is none.
    std::optional<EditStep> undo();
    // The step to do again, moving the history one step on; nothing when there is none.
    std::optional<EditStep> redo();

    size_t undoableSteps() const noexcept { return applied; }
    size_t redoableSteps() const noexcept { return steps.size() - applied; }

private:
    std::deque<EditStep> steps;
    size_t applied = 0; // steps [0, applied) are done, [applied, size) undone
};

} // namespace ov
