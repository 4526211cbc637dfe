/*
 * Draws test pictures, registers them as PNG files under a resource id and reads pixels back.
 */
#include "guitoolkit/tests/controls_test_support.h"

#include "platform/ui/app/resources.h"
#include "testing/file_helpers.h"

#include <QPainter>

#include <string>

void RegisterTestBitmap(uint32_t id, const QImage& image) {
    static int serial = 0;
    // A fresh name each time: the resource loader may keep a decoded picture per path.
    const std::string path =
        vexa::test::TempPath("bitmap_" + std::to_string(id) + "_" + std::to_string(++serial) + ".png");
    image.save(QString::fromStdString(path), "PNG");
    vexa::ui::Resources::Instance().AddImagePath(vexa::ui::ResourceKind::Bitmap, id, path);
}

QImage FrameStrip(const std::vector<QColor>& colors, int frameWidth, int height) {
    QImage strip(frameWidth * int(colors.size()), height, QImage::Format_RGB32);
    QPainter painter(&strip);
    // Frame i begins at x = i * frameWidth: with a width of 16 the third colour fills columns 32
    // to 47.
    for (size_t i = 0; i < colors.size(); ++i)
        painter.fillRect(int(i) * frameWidth, 0, frameWidth, height, colors[i]);
    return strip;
}

uint32_t PixelAt(const QImage& image, int x, int y) {
    // Alpha is masked off, so callers can compare with plain 0x00RRGGBB values.
    return image.pixel(x, y) & 0xFFFFFF;
}
