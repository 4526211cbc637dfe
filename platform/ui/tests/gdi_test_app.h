#pragma once
// Shared helpers of the drawing tests.

#include <QImage>
#include <QRect>

namespace vexa::ui::gditest {

void EnsureGuiApp();
QImage WhiteSurface(int w, int h);
int CountColor(const QImage& image, QRgb color);
// Smallest rectangle holding every pixel that differs from the background (empty when none).
QRect InkBounds(const QImage& image, QRgb background = 0xFFFFFFFF);

} // namespace vexa::ui::gditest
