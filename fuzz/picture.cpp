// Pictures of every form the program reads (metafiles, PNG, BMP, GIF, JPEG), taken as the symbols, icons
// and inserted pictures take them: the image made from the bytes, then drawn small and at its own size.
#include "platform/ui/gdi/image.h"

#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QRectF>

#include <cstdint>
#include <cstdlib>

// The font library keeps what it looked up for the life of the process, as the test programs know too.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libfontconfig.so\n";
}

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    // Metafile text lays out with fonts, which need the GUI application.
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    static QGuiApplication app(*argc, *argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const vexa::ui::Image image(data, size);
    if (image.GetLastStatus() != vexa::ui::Ok)
        return 0;
    if (image.GetWidth() == 0 || image.GetHeight() == 0)
        std::abort(); // a picture that loads has a size
    QImage surface(40, 40, QImage::Format_ARGB32_Premultiplied);
    surface.fill(Qt::white);
    QPainter painter(&surface);
    image.Draw(painter, QRectF(2, 2, 36, 36), true);
    painter.end();
    if (image.GetWidth() <= 512 && image.GetHeight() <= 512)
        (void)image.ToQImage();
    return 0;
}
