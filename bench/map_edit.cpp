// Mouse editing through the view's edit control, as a user drives it, on generated pages of 5,000 and
// 50,000 devices on a grid, each with a name label and link lines to its right and lower neighbours; an
// 800 x 600 view shows the middle of the page. Each benchmark times both sizes side by side
// (bench/size_pair.h) and reports per figure the larger page's time over the smaller's as "ratio", with its
// bound:
//   2   pointer work over a fixed area: a mouse move over the view (the hit object found under the cursor,
//       then the control's move), a hit test at a device, a click that selects a device, the selection of
//       a rubber band over a fixed block of 10 x 10 devices;
//       a fixed block of 325 components (3 rows of 41 devices with the links between them) moved by a drag:
//       its release, and the undo and the redo of the move through the control's command stack
//       a switch of 32 ports dragged by one unit: the move onto it, the press, the drag and the release
//   12  whole-page work: select all; every component moved by a drag: its release, undo and redo
// and "MoveEveryComponent.undo_over_release:ratio", the undo of moving every component over that move's
// release on the 50,000-device page, bound 2.
// Run by hand on a Release build, pinned to a core other work leaves alone:
//   taskset -c N build-release/bench/map_edit --benchmark_repetitions=5
//       --benchmark_report_aggregates_only=true
// Where an undo costs more than linear in its command's components, undoing the move of every component of
// the larger page takes minutes: run MoveEveryComponent alone then, with one repetition (--benchmark_filter).
#include "bench/edit_map_page.h"
#include "bench/offscreen_app.h"
#include "bench/size_pair.h"
#include "graphics/command/x_commands_controler.h"
#include "graphics/comp/comp_device.h"
#include "graphics/edit/map_edit_ctrl.h"
#include "graphics/l2/comp_switch.h"
#include "graphics/l2/comp_switch_port.h"
#include "graphics/map/net_map.h"
#include "graphics/module/graphics_module.h"
#include "platform/ui/wnd/messages.h"
#include "platform/ui/wnd/scroll_view.h"

#include <benchmark/benchmark.h>

#include <QApplication>

#include <cstdlib>
#include <map>
#include <memory>
#include <string>
#include <vector>

using vexa::bench::kFixedWorkBound;
using vexa::bench::kWholePageBound;
using vexa::bench::Seconds;
using vexa::bench::SizeRun;
using vexa::ui::CPoint;
using vexa::ui::CRect;

namespace {

class PageView : public vexa::ui::CScrollView {
protected:
    void OnDraw(vexa::ui::CDC*) override {}
};

constexpr unsigned kButton = vexa::ui::MK_LBUTTON;
constexpr unsigned kShift = vexa::ui::MK_SHIFT;

struct Fixture {
    int n;
    CNetMap page;
    PageView view;
    CMapEditCtrl ctrl;
    std::vector<CCompDevice*> devices;
    int columns;
    int middleRow, middleColumn;

    explicit Fixture(int size) : n(size), columns(vexa::bench::EditPageColumns(size)) {
        devices = vexa::bench::BuildEditMapPage(page, n, {false, true, false, false});
        page.SetActiveZoom(1.0);
        middleRow = n / columns / 2;
        middleColumn = columns / 2;
        view.Create(nullptr, CRect(0, 0, 800, 600), 0, vexa::ui::WS_VISIBLE);
        view.SetScrollSizes(vexa::ui::MM_TEXT, page.GetNetMapSize());
        ctrl.SetContainer(&view);
        ctrl.SetNetMap(&page);
        ctrl.SetType(1);
        page.SetParentWnd(&view);
        // The middle device 300 units right of and 250 below the view's corner.
        const CRect middle = Device(middleRow, 0)->GetNormalRect(1.0);
        view.ScrollToPosition(CPoint(middle.left + middleColumn * 100 - 300, middle.top - 250));
        Settle();
    }

    CCompDevice* Device(int row, int column) const {
        return devices[static_cast<std::size_t>(row * columns + column)];
    }

    // A point in the view over the device this many rows and columns from the middle one, near its top left
    // corner: off the links, which meet at the device's centre.
    CPoint ClientOver(int rows, int columns_) const {
        const CRect device = Device(middleRow + rows, middleColumn + columns_)->GetNormalRect(1.0);
        const CPoint scroll = view.GetScrollPosition();
        return CPoint(device.left + 8 - scroll.x, device.top + 8 - scroll.y);
    }

    CPoint PagePoint(CPoint client) const {
        const CPoint scroll = view.GetScrollPosition();
        return CPoint(client.x + scroll.x, client.y + scroll.y);
    }

    // The page rectangle around rows x columns devices starting this many rows and columns from the middle
    // one, reaching halfway to the devices around them.
    CRect Block(int rows, int columns_, int fromRow, int fromColumn) const {
        const CRect first = Device(middleRow + fromRow, middleColumn + fromColumn)->GetNormalRect(1.0);
        return CRect(first.left - 25, first.top - 25, first.left + columns_ * 100 - 35,
                     first.top + rows * 100 - 35);
    }

    std::size_t Selected() { return ctrl.GetSelectObjectList()->size(); }

    // What the view does on a mouse move: the hit object is the component under the cursor, unless a drag
    // holds the mouse.
    void MouseMove(unsigned flags, CPoint client) {
        if (!(flags & kButton))
            ctrl.SetHitObject(page.OnPassComponent(PagePoint(client)));
        ctrl.OnMouseMove(flags, client);
    }

    // A drag of the selection by one unit, from a selected device under the cursor, pressed with Shift so
    // that the whole selection drags; answers the release's seconds.
    double DragSelection(CPoint from, int dx) {
        CCompBase* hit = page.OnPassComponent(PagePoint(from));
        if (!hit || !hit->IsSelected())
            std::abort(); // a press beside the selection would start a rubber band
        ctrl.SetHitObject(hit);
        ctrl.OnLButtonDown(kButton | kShift, from);
        const CPoint to(from.x + dx, from.y);
        ctrl.OnMouseMove(kButton | kShift, to);
        return Seconds([&] { ctrl.OnLButtonUp(kButton | kShift, to); });
    }

    // The repaints the page and the control asked for, untimed: a view between two user actions.
    static void Settle() { QCoreApplication::processEvents(); }
};

Fixture& FixtureOf(int n) {
    vexa::bench::OffscreenApp<QApplication>("map_edit", [] { InitGraphics(); });
    static std::map<int, std::unique_ptr<Fixture>> fixtures;
    auto& slot = fixtures[n];
    if (!slot)
        slot = std::make_unique<Fixture>(n);
    return *slot;
}

// ---- pointer work over a fixed area

// Over the middle device and over the empty space between it and its neighbours, in turn.
BOTH_SIZES(MouseMove, kFixedWorkBound, [](int n) {
    Fixture& f = FixtureOf(n);
    const CPoint device = f.ClientOver(0, 0), empty(device.x + 45, device.y + 45);
    return Seconds([&] {
        f.MouseMove(0, device);
        f.MouseMove(0, empty);
    });
});

BOTH_SIZES(HitTestAtDevice, kFixedWorkBound, [](int n) {
    Fixture& f = FixtureOf(n);
    const CPoint at = f.PagePoint(f.ClientOver(0, 0));
    return Seconds([&] { benchmark::DoNotOptimize(f.page.OnPassComponent(at)); });
});

// A click on the middle device, then on its right neighbour, each selecting its device: the move onto it
// (which finds the hit object), the press and the release.
BOTH_SIZES(ClickSelect, kFixedWorkBound, [](int n) {
    Fixture& f = FixtureOf(n);
    double seconds = 0;
    for (int column : {0, 1}) {
        const CPoint at = f.ClientOver(0, column);
        if (f.page.OnPassComponent(f.PagePoint(at)) != f.Device(f.middleRow, f.middleColumn + column))
            std::abort(); // a press on nothing would start a rubber band
        seconds += Seconds([&] {
            f.MouseMove(0, at);
            f.ctrl.OnLButtonDown(kButton, at);
            f.ctrl.OnLButtonUp(kButton, at);
        });
    }
    if (f.Selected() != 1)
        std::abort();
    f.ctrl.SelectClear();
    Fixture::Settle();
    return seconds;
});

// The selection a rubber band over 10 x 10 devices around the middle makes when the band is let go.
BOTH_SIZES(RubberBand10x10, kFixedWorkBound, [](int n) {
    Fixture& f = FixtureOf(n);
    const CRect band = f.Block(10, 10, -5, -5);
    const double seconds = Seconds([&] { f.ctrl.SetSelectByRect(band, 1.0); });
    if (f.Selected() != 280) // 100 devices and 180 links
        std::abort();
    f.ctrl.SelectClear();
    Fixture::Settle();
    return seconds;
});

// ---- whole-page selection

void SelectAll(benchmark::State& state) {
    std::size_t selected[2] = {0, 0};
    vexa::bench::TimeFiguresBothSizes(state, [&](int n, SizeRun& run) {
        Fixture& f = FixtureOf(n);
        run.Add("SelectAll", kWholePageBound, Seconds([&] { f.ctrl.SelectAll(); }));
        selected[n == vexa::bench::kPageSizes[0] ? 0 : 1] = f.Selected();
        f.ctrl.SelectClear();
        Fixture::Settle();
    });
    state.counters["selected_5000"] = static_cast<double>(selected[0]);
    state.counters["selected_50000"] = static_cast<double>(selected[1]);
}
BENCHMARK(SelectAll)->UseManualTime()->Unit(benchmark::kMillisecond);

// ---- moves and their undo and redo

// The selection dragged by one unit (right and back left on alternate runs, so the page stays where it
// was), then undone and redone through the control's command stack.
void MoveUndoRedo(Fixture& f, SizeRun& run, const std::string& name, double bound, CPoint from, int& dx) {
    run.Add(name + ".release", bound, f.DragSelection(from, dx));
    Fixture::Settle();
    CXCommandsControler& commands = f.ctrl.GetCmdControler();
    if (!commands.CanUndo())
        std::abort(); // the drag recorded no step
    run.Add(name + ".undo", bound, Seconds([&] { commands.Undo(1); }));
    Fixture::Settle();
    run.Add(name + ".redo", bound, Seconds([&] { commands.Redo(1); }));
    Fixture::Settle();
    commands.Reset();
    f.ctrl.SelectClear();
    Fixture::Settle();
    dx = -dx;
}

void MoveBlock325(benchmark::State& state) {
    std::map<int, int> dx;
    vexa::bench::TimeFiguresBothSizes(state, [&](int n, SizeRun& run) {
        Fixture& f = FixtureOf(n);
        f.ctrl.SetSelectByRect(f.Block(3, 41, -1, -20), 1.0);
        if (f.Selected() != 325) // 123 devices and 202 links
            std::abort();
        dx.try_emplace(n, 1);
        MoveUndoRedo(f, run, "MoveBlock325", kFixedWorkBound, f.ClientOver(0, 0), dx[n]);
    });
}
BENCHMARK(MoveBlock325)->UseManualTime()->Unit(benchmark::kMillisecond);

void MoveEveryComponent(benchmark::State& state) {
    std::map<int, int> dx;
    const auto figures = vexa::bench::TimeFiguresBothSizes(
        state,
        [&](int n, SizeRun& run) {
            Fixture& f = FixtureOf(n);
            f.ctrl.SelectAll();
            dx.try_emplace(n, 1);
            MoveUndoRedo(f, run, "MoveEveryComponent", kWholePageBound, f.ClientOver(0, 0), dx[n]);
        },
        false);
    const auto iterations = static_cast<double>(state.iterations());
    const int large = vexa::bench::kPageSizes[1];
    const double release = figures.Mean("MoveEveryComponent.release", large, iterations);
    state.counters["MoveEveryComponent.undo_over_release:ratio"] =
        release > 0 ? figures.Mean("MoveEveryComponent.undo", large, iterations) / release : 0;
    state.counters["MoveEveryComponent.undo_over_release:bound"] = 2;
}
BENCHMARK(MoveEveryComponent)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);

// ---- dragging a switch

// A switch of 32 ports seven rows below the middle device, selected: added to the page on first use, after
// the figures above, and kept selected.
CCompSwitch* SelectedSwitch(Fixture& f) {
    static std::map<int, CCompSwitch*> switches;
    CCompSwitch*& sw = switches[f.n];
    if (!sw) {
        const CRect below = f.Device(f.middleRow + 7, f.middleColumn)->GetNormalRect(1.0);
        sw = new CCompSwitch();
        sw->SetNormalRect(CRect(below.left, below.top, below.left + 200, below.top + 60));
        sw->SetDevNmgrID("switch");
        f.page.AddCreatedComponent(sw, true, true);
        for (int i = 0; i < 32; ++i) {
            auto* port = new CCompSwitchPort();
            port->SetPortName(("p" + std::to_string(i)).c_str());
            port->SetSwitchName("switch");
            port->SetPositionIndex(0, i);
            port->SetNormalRect(
                CRect(below.left + 2 + 6 * i, below.top, below.left + 7 + 6 * i, below.top + 6));
            f.page.AddCreatedComponent(port, true, true);
            port->SetParentCompID(static_cast<int>(sw->GetObjectID()));
            sw->AddPort(port);
        }
        Fixture::Settle();
    }
    if (f.Selected() != 1 || !sw->IsSelected()) {
        f.ctrl.SelectClear();
        f.ctrl.SetObjectSelect(sw, 0);
    }
    return sw;
}

// The switch dragged by one unit from a point below its ports (right and back left on alternate runs): the
// move onto it, the press, the move that drags it with its ports, and the release; the undo step it records
// is dropped untimed.
BOTH_SIZES(DragSwitch, kFixedWorkBound, [](int n) {
    static std::map<int, int> dx;
    Fixture& f = FixtureOf(n);
    CCompSwitch* sw = SelectedSwitch(f);
    const CRect at = sw->GetNormalRect(1.0);
    const CPoint scroll = f.view.GetScrollPosition();
    const CPoint from(at.left + 100 - scroll.x, at.top + 40 - scroll.y);
    if (f.page.OnPassComponent(f.PagePoint(from)) != sw)
        std::abort(); // a press beside the switch would start a rubber band
    int& step = dx.try_emplace(n, 1).first->second;
    const CPoint to(from.x + step, from.y);
    const double seconds = Seconds([&] {
        f.MouseMove(0, from);
        f.ctrl.OnLButtonDown(kButton, from);
        f.ctrl.OnMouseMove(kButton, to);
        f.ctrl.OnLButtonUp(kButton, to);
    });
    if (sw->GetNormalRect(1.0).left != at.left + step)
        std::abort(); // the press did not drag the switch
    step = -step;
    f.ctrl.GetCmdControler().Reset();
    Fixture::Settle();
    return seconds;
});

} // namespace

BENCHMARK_MAIN();
