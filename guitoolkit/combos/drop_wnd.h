#pragma once
// The drop window of a drop-down host combo over a tree class T (which has SetAttachWnd): a top-level tool
// window that holds the mouse capture while shown and closes itself on Enter, Escape or a mouse press or
// wheel outside itself, telling its host by WM_COMMAND BN_DROPCHANGE.

#include "guitoolkit/combos/user_combo_box.h"
#include "platform/ui/wnd/messages.h"

#include <QWidget>

template <class T> class CDropWnd : public T {
public:
    explicit CDropWnd(vexa::ui::CWnd* host) { T::SetAttachWnd(host); }

    // Makes the window top-level with the given style, on top of the others and owned by the host.
    bool CreateDrop(uint32_t style, uint32_t id) {
        if (!T::Create(style & ~vexa::ui::WS_VISIBLE, vexa::ui::CRect(), nullptr, id))
            return false;
        T::GetWidget()->setWindowFlags(Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
        T::SetOwner(T::GetAttachWnd());
        return true;
    }

    vexa::ui::LRESULT WindowProc(vexa::ui::Message& msg) override {
        using namespace vexa::ui;
        const uint32_t m = msg.message;
        if (m == WM_KEYDOWN && (msg.wParam == VK_RETURN || msg.wParam == VK_ESCAPE)) {
            const WndHandle self = T::GetSafeHwnd();
            Close();
            if (!CWnd::FromHandle(self))
                return 0;
        } else if (m == WM_LBUTTONDOWN || (m >= WM_LBUTTONDBLCLK && m <= WM_MOUSEWHEEL)) {
            CPoint screen = CWnd::MessagePoint(msg);
            if (m == WM_MOUSEWHEEL)
                screen = CPoint(GET_X_LPARAM(msg.lParam), GET_Y_LPARAM(msg.lParam));
            else
                T::ClientToScreen(screen);
            if (!T::GetWindowRect().PtInRect(screen)) {
                Close();
                return 0;
            }
        }
        const LRESULT result = T::WindowProc(msg);
        if (m == WM_SHOWWINDOW && T::IsWindow()) {
            if (msg.wParam)
                T::SetCapture();
            else if (CWnd::GetCapture() == this)
                CWnd::ReleaseCapture();
        }
        return result;
    }

    // Releases the capture, hides and tells the host.
    void Close() {
        using namespace vexa::ui;
        if (CWnd::GetCapture() == this)
            CWnd::ReleaseCapture();
        T::ShowWindow(SW_HIDE);
        if (CWnd* host = T::GetAttachWnd())
            host->SendMessage(WM_COMMAND,
                              static_cast<WPARAM>(T::GetDlgCtrlID() & 0xFFFF) |
                                  (static_cast<WPARAM>(CUserComboBox::BN_DROPCHANGE) << 16),
                              static_cast<LPARAM>(T::GetSafeHwnd()));
    }
};
