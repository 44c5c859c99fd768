#pragma once

namespace ov::ui
{
/** What a key shows instead of its label: nothing (the label), or a triangle pointing one way. */
enum class KeyGlyph
{
    none,
    up,
    down,
    right,
    left
};
} // namespace ov::ui
