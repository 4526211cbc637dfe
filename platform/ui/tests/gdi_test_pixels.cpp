/*
 * Makes white images and scans them pixel by pixel, comparing only the low 24 bits so that alpha
 * never matters.
 */
#include "platform/ui/tests/gdi_test_pixels.h"

namespace vexa::ui::gditest {

QImage WhiteSurface(int w, int h) {
    QImage image(w, h, QImage::Format_RGB32);
    image.fill(Qt::white);
    return image;
}

int CountColor(const QImage& image, QRgb color) {
    int n = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            n += (image.pixel(x, y) & 0xFFFFFF) == (color & 0xFFFFFF);
    return n;
}

QRect InkBounds(const QImage& image, QRgb background) {
    // Starts null, so the first differing pixel becomes the bounds and later ones widen it.
    QRect r;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if ((image.pixel(x, y) & 0xFFFFFF) != (background & 0xFFFFFF))
                r |= QRect(x, y, 1, 1);
    return r;
}

} // namespace vexa::ui::gditest
