#pragma once
// Headless mouse editing: a scroll view showing a page forwards its mouse messages to a CMapEditCtrl as
// the page view does, keeps the hit object current before each move without a drag, and records the
// messages the controller sends it.

#include "graphics/comp/comp_base.h"
#include "graphics/edit/map_edit_ctrl.h"
#include "graphics/map/net_map.h"
#include "graphics/module/graphics_module.h"
#include "platform/ui/testing/input_script.h"
#include "platform/ui/wnd/message.h"
#include "platform/ui/wnd/scroll_view.h"

#include <QTimer>

#include <memory>
#include <vector>

namespace edittest {

struct Sent {
    uint32_t msg;
    vexa::ui::WPARAM w;
    vexa::ui::LPARAM l;
    CMapEditCtrl::NoteDrop drop{};
};

class EditView : public vexa::ui::CScrollView {
public:
    CMapEditCtrl ctrl;
    CNetMap* page = nullptr;
    std::vector<Sent> sent;

    bool Open(CNetMap& map, vexa::ui::CRect rect = vexa::ui::CRect(0, 0, 600, 400)) {
        page = &map;
        if (!Create(nullptr, rect, 0, vexa::ui::WS_VISIBLE))
            return false;
        ctrl.SetContainer(this);
        ctrl.SetNetMap(&map);
        ctrl.SetType(1);
        map.SetParentWnd(this);
        SetScrollSizes(vexa::ui::MM_TEXT, map.GetNetMapSize());
        for (uint32_t m : {0x43Fu, 0x607u, 0x682u, 0x683u, 0x60Au})
            OnMessage(m, [this](vexa::ui::Message& msg) {
                sent.push_back({msg.message, msg.wParam, msg.lParam});
                return vexa::ui::LRESULT(0);
            });
        OnMessage(0x609, [this](vexa::ui::Message& msg) {
            Sent s{msg.message, msg.wParam, msg.lParam};
            if (auto* drop = msg.Payload<CMapEditCtrl::NoteDrop>())
                s.drop = *drop;
            sent.push_back(s);
            return vexa::ui::LRESULT(0);
        });
        return true;
    }
    int Count(uint32_t msg) const {
        int n = 0;
        for (const Sent& s : sent)
            n += s.msg == msg;
        return n;
    }

protected:
    void OnDraw(vexa::ui::CDC*) override {}
    void OnMouseMove(uint32_t flags, vexa::ui::CPoint pt) override {
        if (!(flags & vexa::ui::MK_LBUTTON) || !vexa::ui::CWnd::GetCapture()) {
            const vexa::ui::CPoint scroll = GetScrollPosition();
            ctrl.SetHitObject(page->OnPassComponent(vexa::ui::CPoint(pt.x + scroll.x, pt.y + scroll.y)));
        }
        ctrl.OnMouseMove(flags, pt);
    }
    void OnLButtonDown(uint32_t flags, vexa::ui::CPoint pt) override { ctrl.OnLButtonDown(flags, pt); }
    void OnLButtonUp(uint32_t flags, vexa::ui::CPoint pt) override { ctrl.OnLButtonUp(flags, pt); }
    void OnRButtonDown(uint32_t flags, vexa::ui::CPoint pt) override { ctrl.OnRButtonDown(flags, pt); }
    void OnCaptureChanged(vexa::ui::CWnd* wnd) override { ctrl.OnCaptureChanged(wnd); }
};

// The library's registrations for a test's lifetime: the page makes links, shapes and the other
// registered kinds only while they are in place.
class GraphicsLibrary {
public:
    GraphicsLibrary() { InitGraphics(); }
    ~GraphicsLibrary() { ExitGraphics(); }
    GraphicsLibrary(const GraphicsLibrary&) = delete;
    GraphicsLibrary& operator=(const GraphicsLibrary&) = delete;
};

// Guards a test against a tracking loop that never ends: the capture goes after two seconds.
class CaptureGuard {
public:
    CaptureGuard() {
        m_timer.setSingleShot(true);
        QObject::connect(&m_timer, &QTimer::timeout, [] { vexa::ui::CWnd::ReleaseCapture(); });
        m_timer.start(2000);
    }

private:
    QTimer m_timer;
};

} // namespace edittest
