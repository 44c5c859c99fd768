#pragma once

#include <cmath>

// How the panel's drawing relates to the window's pixels, by the renderer's pixel scale (window pixels
// per panel unit). Scales are products of floats, so each test allows a little either side.
namespace ov::ui
{
inline constexpr float pixelScaleTolerance = 1.0e-4f;

/** One panel unit to one window pixel: images copy without resampling and whole-unit bounds are whole
    pixels. */
inline bool isOnePixelPerUnit (float pixelScale) noexcept
{
    return std::abs (pixelScale - 1.0f) <= pixelScaleTolerance;
}

/** At or below the design size: double-resolution artwork is drawn from its copies averaged to half. */
inline bool isAtOrBelowDesignScale (float pixelScale) noexcept
{
    return pixelScale <= 1.0f + pixelScaleTolerance;
}
} // namespace ov::ui
