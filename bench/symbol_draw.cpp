// Drawing 5,000 device symbols of the shipped images (mixed types, overlays, sides 28 to 80) into a
// 1920 x 1080 image through the device context and CSymbol::OnDraw, against drawing the same rendered
// pictures straight with QPainter. Also counts what a symbol draw allocates.
#include "allocation_count.h"

#include "core/catalog/device_factory.h"
#include "graphics/symbol/symbol.h"
#include "graphics/symbol/symbol_manager.h"
#include "platform/ui/gdi/dc.h"
#include "bench/offscreen_app.h"

#include <benchmark/benchmark.h>

#include <QGuiApplication>
#include <QImage>
#include <QPainter>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;
using vexa::ui::CRect;

namespace {

// Several entries can share one CSymbol, since the scene cycles through the loaded symbols. The
// state is therefore kept here and set on the symbol again before each draw.
struct Placed {
    CSymbol* symbol;
    int state;
    CRect rect;
};

struct Scene {
    std::vector<Placed> symbols;
    // What each placed symbol shows, as device pictures with their places, for the plain twin.
    std::vector<std::pair<QImage, QPoint>> pictures;
};

// A private installation tree with the shipped symbol images and a catalog of one type per type folder.
void MakeTree() {
    // mkdtemp writes the final name over the X characters, so the pattern has to be a writable
    // array.
    char pattern[] = "/tmp/vexa-symbol-bench-XXXXXX";
    std::string root = mkdtemp(pattern);
    fs::copy(VEXA_BENCH_RESOURCE, root + "/Resource", fs::copy_options::recursive);
    fs::create_directories(root + "/conf");
    setenv("VEXA_ROOT", root.c_str(), 1);
    // Both numbers advance together: the nth image folder gets type 20000 + n and default symbol
    // 1000 + n, counting from 0. Directory order is unspecified, so the folder behind a given code
    // can differ between machines.
    int code = 20000, symbol = 1000;
    for (const auto& entry : fs::directory_iterator(root + "/Resource/SymbolImage/Vectorgraph")) {
        std::string dir = root + "/catalog/" + std::to_string(code);
        fs::create_directories(dir);
        // The stream is a temporary, closed at the end of this statement, so each file is complete
        // before the catalog is loaded below.
        std::ofstream(dir + "/main.xml") << "<DeviceType><ID>" << code << "</ID><Name>"
                                         << entry.path().filename().string() << "</Name><Category>1000"
                                         << "</Category><IsVisible>1</IsVisible><ShowOrder>" << code
                                         << "</ShowOrder><DefaultSymbolID>" << symbol
                                         << "</DefaultSymbolID><Actions/></DeviceType>";
        ++code, ++symbol;
    }
    OVDeviceFactory::Instance()->ReloadDeviceTypes(root + "/catalog/", true);
    CSymbolManager::Instance()->Load();
}

Scene& TheScene() {
    // Built on the first call and shared by both benchmarks. The scene is never deleted, so its
    // images are not destroyed during static destruction.
    static Scene* scene = [] {
        vexa::bench::OffscreenApp("symbol_draw");
        MakeTree();
        auto* s = new Scene;
        std::vector<CSymbol*> all;
        CSymbolManager::Instance()->FindSymbolList(-1, all);
        const int sides[] = {28, 40, 53, 64, 80};
        // Bit masks: an image is shown when its flag shares a bit with the state, so 1 | 128 shows
        // the images flagged 1 and those flagged 128.
        const int states[] = {1, 1 | 128, 1 | 4096, 1 | 128 | 4096, 1 | 2};
        for (int i = 0; i < 5000; ++i) {
            CSymbol* symbol = all[size_t(i) % all.size()];
            // The side changes every 7 symbols and the state with every symbol, so each full run
            // of 35 meets all 25 pairs of side and state.
            int side = sides[(i / 7) % 5];
            // The left edge stays below 1840 and the largest side is 80, so no symbol crosses the
            // right border. For i = 100 the place is (500, 100).
            int x = (i * 97) % (1920 - 80), y = (i * 61) % (1080 - 80);
            // The height follows the image's proportions in whole numbers. Multiplying first
            // matters: side 28 with a 40 x 30 original gives 28 * 30 / 40 = 21, while 30 / 40
            // taken first would give 0.
            CRect rect(x, y, x + side, y + side * symbol->GetOriginHeight() / symbol->GetOriginWidth());
            s->symbols.push_back({symbol, states[i % 5], rect});
            // The plain twin: each image the symbol shows, rendered once at its drawn size.
            SymbolImageSet set;
            std::string drawn;
            if (!CSymbolManager::Instance()->GetImages(symbol->GetImageName(), set))
                continue;
            for (const auto& [flag, image] : set) {
                if (!(states[i % 5] & flag) || !image)
                    continue;
                // Rendering at the size of the real rectangle lets the twin place the picture at a
                // point, with no scaling left for the timed loop.
                CRect r = symbol->GetRealRect(image, flag, rect);
                s->pictures.emplace_back(image->ToQImage(QSize(r.Width(), r.Height())), QPoint(r.left, r.top));
            }
        }
        return s;
    }();
    return *scene;
}

void BM_SymbolsThroughContext(benchmark::State& state) {
    Scene& scene = TheScene();
    QImage img(1920, 1080, QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::white);
    vexa::ui::CDC dc(&img);
    // Reserved before the timing, so filling this string with up to 64 characters needs no new
    // buffer in the counted loop.
    std::string drawn;
    drawn.reserve(64);
    for (const Placed& p : scene.symbols) { // warm: every size rendered once
        p.symbol->SetActiveState(p.state);
        p.symbol->OnDraw(&dc, p.rect, 1.0f, 1, false, drawn);
    }
    int64_t allocations = 0;
    for (auto _ : state) {
        // Taking the difference around the inner loop leaves the setup and the warming draws out
        // of the count.
        int64_t before = vexa::bench::AllocationCount();
        for (const Placed& p : scene.symbols) {
            p.symbol->SetActiveState(p.state);
            p.symbol->OnDraw(&dc, p.rect, 1.0f, 1, false, drawn);
        }
        allocations += vexa::bench::AllocationCount() - before;
    }
    state.counters["allocs/symbol"] =
        double(allocations) / double(state.iterations() * int64_t(scene.symbols.size()));
    state.SetItemsProcessed(state.iterations() * int64_t(scene.symbols.size()));
}
BENCHMARK(BM_SymbolsThroughContext)->Unit(benchmark::kMillisecond);

void BM_PicturesThroughQPainter(benchmark::State& state) {
    Scene& scene = TheScene();
    QImage img(1920, 1080, QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::white);
    QPainter painter(&img);
    for (auto _ : state)
        for (const auto& [picture, at] : scene.pictures)
            painter.drawImage(at, picture);
    // Counts symbols, not pictures, although one symbol may have several pictures or none. The
    // rate is thus per symbol, as in the benchmark above.
    state.SetItemsProcessed(state.iterations() * int64_t(scene.symbols.size()));
}
BENCHMARK(BM_PicturesThroughQPainter)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
