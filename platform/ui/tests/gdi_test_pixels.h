#pragma once
// Pixel checks the drawing tests share.

#include <QImage>
#include <QRect>

namespace vexa::ui::gditest {

QImage WhiteSurface(int w, int h);
int CountColor(const QImage& image, QRgb color);
// Smallest rectangle holding every pixel that differs from the background (empty when none).
QRect InkBounds(const QImage& image, QRgb background = 0xFFFFFFFF);

} // namespace vexa::ui::gditest
