#pragma once
// Doubles made page integers, and integer steps on them. Out of range values saturate and not-a-number gives
// 0, so coordinates read from a damaged page can never make the conversion undefined.

#include <algorithm>
#include <cstdint>

// Truncated toward zero.
constexpr int32_t TruncateToInt(double v) {
    if (!(v == v))
        return 0;
    if (v >= 2147483647.0)
        return INT32_MAX;
    if (v <= -2147483648.0)
        return INT32_MIN;
    return static_cast<int32_t>(v);
}

// v moved by by, held within the integer range.
constexpr int32_t Saturated(int32_t v, int by) {
    return static_cast<int32_t>(std::clamp<int64_t>(int64_t{v} + by, INT32_MIN, INT32_MAX));
}

// A coordinate read from a page, held within kPageCoordinateLimit units of the origin: far beyond any page,
// and far enough from the ends of the integer range that what drawing makes of a few of them (sums, widths,
// zoomed values) stays in it.
constexpr int32_t kPageCoordinateLimit = 1 << 24;
constexpr int32_t PageCoordinate(int32_t v) {
    return v < -kPageCoordinateLimit  ? -kPageCoordinateLimit
           : v > kPageCoordinateLimit ? kPageCoordinateLimit
                                      : v;
}
// The same for a double; not-a-number gives 0.
constexpr double PageCoordinate(double v) {
    return !(v == v)                   ? 0.0
           : v < -kPageCoordinateLimit ? -kPageCoordinateLimit
           : v > kPageCoordinateLimit  ? kPageCoordinateLimit
                                       : v;
}

// A page's stored zoom: one that is not a number above 0, or one so large that zoomed page coordinates would
// leave the integer range, reads as 1.0.
constexpr double kMaxPageZoom = 64.0;
constexpr double PageZoom(double zoom) {
    return zoom > 0 && zoom <= kMaxPageZoom ? zoom : 1.0;
}

// Rounded half away from zero: (int)(v + 0.5 * sign(v)).
constexpr int32_t RoundToInt(double v) {
    return TruncateToInt(v > 0 ? v + 0.5 : v < 0 ? v - 0.5 : v);
}

// An angle in radians as whole tenths of a degree, to the nearest, with pi taken as labels take it; in
// double, so that a float angle of 135 degrees is not 1349 tenths, nor one of 270 degrees 2699.
constexpr int AngleTenths(double radians) {
    return RoundToInt(radians * 1800 / 3.1415926);
}

// A zoom in whole percent, as the labels' zoom thresholds count it: saturating, so that no zoom a page
// gives makes the conversion undefined.
constexpr int ZoomPercent(double zoom) {
    return TruncateToInt((zoom + 0.005) * 100);
}
