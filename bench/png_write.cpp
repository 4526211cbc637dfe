// Page export speed: a 4000 x 3000 page-like picture (flat background, grid and diagonal lines, labels)
// written as PNG through the bitmap variant of SaveHelper::pngWrite, as page export calls it, and through
// QImage::save at the same zlib level (libpng's default, 6). Compare the two times of one run.
#include "guitoolkit/image/save_helper.h"
#include "platform/ui/gdi/dc.h"
#include "platform/ui/gdi/gdi_objects.h"
#include "bench/offscreen_app.h"

#include <benchmark/benchmark.h>

#include <QGuiApplication>
#include <QImage>
#include <QImageWriter>
#include <QPainter>

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

using namespace vexa::ui;

namespace {

QGuiApplication& App() {
    return vexa::bench::OffscreenApp("png_write");
}

const CBitmap& Page() {
    static const CBitmap page = [] {
        App();
        CBitmap bmp;
        bmp.CreateBitmap(4000, 3000);
        QPainter p(&bmp.Image());
        p.fillRect(bmp.Image().rect(), QColor(250, 250, 245));
        p.setPen(QPen(QColor(200, 200, 210), 1));
        for (int x = 0; x < 4000; x += 100)
            p.drawLine(x, 0, x, 2999);
        for (int y = 0; y < 3000; y += 100)
            p.drawLine(0, y, 3999, y);
        p.setPen(QPen(QColor(20, 60, 160), 3));
        for (int i = 0; i < 300; ++i)
            p.drawLine((i * 137) % 4000, (i * 251) % 3000, (i * 379 + 500) % 4000, (i * 113 + 700) % 3000);
        p.setFont(QFont("Liberation Sans", 11));
        p.setPen(Qt::black);
        for (int i = 0; i < 600; ++i)
            p.drawText((i * 311) % 3900, 20 + (i * 173) % 2960,
                       QString("Router-%1 Gi0/%2").arg(i).arg(i % 48));
        return bmp;
    }();
    return page;
}

std::string OutPath(const char* name) {
    const char* dir = std::getenv("TMPDIR");
    return std::string(dir && *dir ? dir : "/tmp") + "/" + name + "-" + std::to_string(getpid()) + ".png";
}

off_t FileSize(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 ? st.st_size : -1;
}

void BM_SaveHelperPngWrite(benchmark::State& state) {
    const CBitmap& page = Page();
    const std::string path = OutPath("savehelper");
    CDC dc;
    dc.CreateCompatibleDC(nullptr);
    for (auto _ : state)
        if (SaveHelper::pngWrite(path, &dc, page, "") != 0)
            state.SkipWithError("pngWrite failed");
    state.counters["bytes"] = double(FileSize(path)); // equal sizes show equal compression settings
    unlink(path.c_str());
}
BENCHMARK(BM_SaveHelperPngWrite)->Unit(benchmark::kMillisecond)->UseRealTime();

// The row writer alone, on rows already top-down R, G, B: what the bitmap variant adds is the difference.
void BM_SaveHelperRowWriter(benchmark::State& state) {
    const QImage rows = Page().Image().convertToFormat(QImage::Format_RGB888);
    const std::string path = OutPath("rows");
    for (auto _ : state)
        if (SaveHelper::pngWrite(path, rows.width(), rows.height(), rows.constBits(), "") != 0)
            state.SkipWithError("pngWrite failed");
    unlink(path.c_str());
}
BENCHMARK(BM_SaveHelperRowWriter)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_QImageSavePng(benchmark::State& state) {
    const CBitmap& page = Page();
    const std::string path = OutPath("qimage");
    for (auto _ : state) {
        QImageWriter writer(QString::fromStdString(path), "png");
        writer.setCompression(65);
        if (!writer.write(page.Image()))
            state.SkipWithError("QImage save failed");
    }
    state.counters["bytes"] = double(FileSize(path));
    unlink(path.c_str());
}
BENCHMARK(BM_QImageSavePng)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

BENCHMARK_MAIN();
