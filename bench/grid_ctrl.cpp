// The grid control on a device table of 100,000 rows by 10 columns (plus one fixed row and column):
// - BM_GridFillAndPage against BM_TableViewFillAndPage: the texts are set one by one, the grid is painted
//   offscreen at 1280 x 800, paged down once and painted again; a plain table view over a table model
//   holding the same strings, at the same size and font, does the same. The grid may cost at most 2x.
// - BM_GridPageAt: a page painted at the middle and at the end of 100,000 rows may cost at most 1.2x the
//   same at 10,000 rows.
// - BM_GridSortColumn against BM_StableSortStrings: sorting 100,000 rows by a column of device names may
//   cost at most 1.5x a stable sort of the same strings.
// Run by hand on a Release build:
//   build-release/bench/grid_ctrl --benchmark_repetitions=3 --benchmark_report_aggregates_only=true
#include "guitoolkit/grid/grid_ctrl.h"
#include "platform/ui/wnd/messages.h"

#include <benchmark/benchmark.h>

#include <QAbstractTableModel>
#include <QApplication>
#include <QHeaderView>
#include <QImage>
#include <QScrollBar>
#include <QTableView>

#include <algorithm>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

using vexa::ui::CRect;

namespace {

constexpr int kRows = 100000;
constexpr int kCols = 10;
constexpr int kWidth = 1280;
constexpr int kHeight = 800;

void StartApp() {
    static int argc = 1;
    static char name[] = "grid_ctrl";
    static char* argv[] = {name, nullptr};
    static QApplication* app = [] {
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
        return new QApplication(argc, argv);
    }();
    (void)app;
}

const char* const kHeadings[kCols] = {"Interface", "IP Address", "Mask", "MAC",  "Status",
                                      "Speed",     "Duplex",     "VLAN", "Peer", "Description"};

// The texts of an interface, ARP and MAC table row.
std::string Text(int row, int col) {
    const int a = row / 4096, b = (row / 64) % 64, c = row % 64;
    switch (col) {
    case 0:
        return "GigabitEthernet" + std::to_string(a) + "/" + std::to_string(b) + "/" + std::to_string(c);
    case 1:
        return "10." + std::to_string(a) + "." + std::to_string(b) + "." + std::to_string(c + 1);
    case 2:
        return "255.255.255.252";
    case 3: {
        char mac[20];
        std::snprintf(mac, sizeof mac, "00%02x.%04x.%04x", a & 0xFF, (b * 977) & 0xFFFF, (row * 31) & 0xFFFF);
        return mac;
    }
    case 4:
        return row % 7 == 0 ? "down" : "up";
    case 5:
        return row % 3 == 0 ? "10G" : "1G";
    case 6:
        return "full";
    case 7:
        return std::to_string(100 + row % 400);
    case 8:
        return "sw-core-" + std::to_string(row % 97);
    default:
        return "uplink to access switch " + std::to_string(row % 1000);
    }
}

const std::vector<std::string>& Texts() {
    static const std::vector<std::string> texts = [] {
        std::vector<std::string> t;
        t.reserve(size_t(kRows) * kCols);
        for (int r = 0; r < kRows; ++r)
            for (int c = 0; c < kCols; ++c)
                t.push_back(Text(r, c));
        return t;
    }();
    return texts;
}

QImage& Surface() {
    static QImage image(kWidth, kHeight, QImage::Format_RGB32);
    return image;
}

// A grid of rows data rows in a host window of the benchmark's size.
struct GridFixture {
    vexa::ui::CWnd host;
    CGridCtrl grid;

    explicit GridFixture(int rows) : grid(1, kCols + 1, 1, 1) {
        host.Create(nullptr, CRect(0, 0, kWidth, kHeight), 0, 0);
        grid.Create(CRect(0, 0, kWidth, kHeight), &host, 1);
        grid.SetRowCount(rows + 1);
        for (int c = 0; c < kCols; ++c)
            grid.SetItemText(0, c + 1, kHeadings[c]);
        const std::vector<std::string>& texts = Texts();
        for (int r = 0; r < rows; ++r) {
            grid.SetItemText(r + 1, 0, std::to_string(r + 1));
            for (int c = 0; c < kCols; ++c)
                grid.SetItemText(r + 1, c + 1, texts[size_t(r) * kCols + size_t(c)]);
        }
    }
    void Paint() { grid.GetWidget()->render(&Surface()); }
};

void BM_GridFillAndPage(benchmark::State& state) {
    StartApp();
    Texts();
    for (auto _ : state) {
        GridFixture f(kRows);
        f.Paint();
        f.grid.SendMessage(vexa::ui::WM_VSCROLL, vexa::ui::SB_PAGEDOWN);
        f.Paint();
        benchmark::DoNotOptimize(Surface().bits());
    }
}
BENCHMARK(BM_GridFillAndPage)->Unit(benchmark::kMillisecond)->Iterations(3);

class TableModel : public QAbstractTableModel {
public:
    std::vector<std::string> cells;
    int rowCount(const QModelIndex& = {}) const override { return kRows; }
    int columnCount(const QModelIndex& = {}) const override { return kCols; }
    QVariant data(const QModelIndex& index, int role) const override {
        if (role != Qt::DisplayRole)
            return {};
        return QString::fromStdString(cells[size_t(index.row()) * kCols + size_t(index.column())]);
    }
    QVariant headerData(int section, Qt::Orientation o, int role) const override {
        if (role != Qt::DisplayRole)
            return {};
        return o == Qt::Horizontal ? QString(kHeadings[section]) : QString::number(section + 1);
    }
};

void BM_TableViewFillAndPage(benchmark::State& state) {
    StartApp();
    const std::vector<std::string>& texts = Texts();
    for (auto _ : state) {
        TableModel model;
        model.cells.reserve(texts.size());
        for (const std::string& t : texts)
            model.cells.push_back(t);
        QTableView view;
        // The grid's cell font: Arial, 12 pixels.
        QFont font("Arial");
        font.setPixelSize(12);
        view.setFont(font);
        view.horizontalHeader()->setDefaultSectionSize(40);
        view.verticalHeader()->setDefaultSectionSize(21);
        view.verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
        view.setModel(&model);
        view.resize(kWidth, kHeight);
        view.render(&Surface());
        view.verticalScrollBar()->triggerAction(QAbstractSlider::SliderPageStepAdd);
        view.render(&Surface());
        benchmark::DoNotOptimize(Surface().bits());
    }
}
BENCHMARK(BM_TableViewFillAndPage)->Unit(benchmark::kMillisecond)->Iterations(3);

// Arg 0: data rows; arg 1: 0 pages at the middle, 1 at the end.
void BM_GridPageAt(benchmark::State& state) {
    StartApp();
    // Kept for the process, as in BM_GridSortColumn: the cell pool may be gone before statics are torn down.
    static std::map<int, GridFixture*> grids;
    const int rows = int(state.range(0));
    GridFixture*& f = grids[rows];
    if (!f)
        f = new GridFixture(rows);
    const int virtualHeight = f->grid.GetVirtualHeight() - f->grid.GetFixedRowHeight();
    const int pos = state.range(1) == 0 ? virtualHeight / 2 : virtualHeight;
    for (auto _ : state) {
        f->grid.SetScrollPos32(vexa::ui::SB_VERT, pos);
        f->Paint();
        benchmark::DoNotOptimize(Surface().bits());
    }
}
BENCHMARK(BM_GridPageAt)->ArgsProduct({{10000, 100000}, {0, 1}})->Unit(benchmark::kMicrosecond);

// Generated device names, with repeats, in a scattered order.
const std::vector<std::string>& DeviceNames() {
    static const std::vector<std::string> names = [] {
        const char* const kinds[] = {"sw-core-", "rt-edge-", "fw-dmz-", "ap-floor"};
        std::vector<std::string> out;
        out.reserve(kRows);
        for (int r = 0; r < kRows; ++r) {
            const unsigned n = (unsigned(r) * 2654435761u) % 20011u; // scattered, about five of each
            out.push_back(std::string(kinds[n % 4]) + std::to_string(n % 5003));
        }
        return out;
    }();
    return names;
}

void BM_GridSortColumn(benchmark::State& state) {
    StartApp();
    const std::vector<std::string>& names = DeviceNames();
    // Kept for the process: the cell pool may be gone before statics are torn down.
    static GridFixture* f = new GridFixture(kRows);
    for (auto _ : state) {
        state.PauseTiming();
        for (int r = 0; r < kRows; ++r)
            f->grid.SetItemText(r + 1, 1, names[size_t(r)]);
        state.ResumeTiming();
        f->grid.SortColumn(1, true);
    }
}
BENCHMARK(BM_GridSortColumn)->Unit(benchmark::kMillisecond);

void BM_StableSortStrings(benchmark::State& state) {
    const std::vector<std::string>& names = DeviceNames();
    for (auto _ : state) {
        state.PauseTiming();
        std::vector<std::string> texts = names;
        state.ResumeTiming();
        std::stable_sort(texts.begin(), texts.end());
        benchmark::DoNotOptimize(texts.data());
    }
}
BENCHMARK(BM_StableSortStrings)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
