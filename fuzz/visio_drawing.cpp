// Diagram drawings: read through the import library into SVG pages, then each page parsed and drawn small.
#include "platform/ui/visio/visio_drawing.h"

#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QSvgRenderer>

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    // SVG text lays out with fonts, which need the GUI application.
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    static QGuiApplication app(*argc, *argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    vexa::ui::VisioDrawing drawing;
    if (!drawing.LoadData(data, size))
        return 0;
    QImage image(48, 48, QImage::Format_ARGB32_Premultiplied);
    for (const vexa::ui::VisioPage& page : drawing.Pages()) {
        image.fill(Qt::white);
        QPainter painter(&image);
        page.renderer->render(&painter, QRectF(0, 0, 48, 48));
    }
    return 0;
}
