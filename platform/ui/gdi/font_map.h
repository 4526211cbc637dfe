#pragma once
// Turns the stored font record into a Qt font: the faces maps ask for map onto the metric-compatible fonts
// installed here, and heights are pixels at 96 dots per inch so text measures the same on every machine.

#include "platform/ui/gdi/types.h"

#include <QFont>

#include <string>

namespace vexa::ui {

constexpr int kLogicalDpi = 96;
constexpr int kDotsPerMeter = 3780; // 96 dots per inch

// The installed family drawn for a requested face (and character set).
std::string MapFaceName(const std::string& face, uint8_t charSet = DEFAULT_CHARSET);

// A Qt font for the record; heights are multiplied by scale (logical to device units). Escapement is not
// part of a Qt font: the drawing code turns the text itself.
QFont MakeQFont(const LOGFONT& lf, double scale = 1.0);

// Em size in pixels for a height in points at 96 dots per inch: -MulDiv(points, 96, 72).
int32_t PointsToHeight(double points);

} // namespace vexa::ui
