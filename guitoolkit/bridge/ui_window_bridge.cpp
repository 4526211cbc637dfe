/*
 * Callers hand over plain handles and control ids, and each method turns them into UI-layer
 * windows or widgets and gives back a plain value, so the calling side needs no UI types. A
 * control id of 0 means the window itself when text or focus is asked for. A handle that leads to
 * no window gives an empty text, no focus change or false. CmdTargetLink stands apart from this
 * and passes command ids on to a UI-layer target.
 */
#include "guitoolkit/bridge/ui_window_bridge.h"

#include "platform/ui/app/win_app.h"
#include "platform/ui/dlg/dialog.h"
#include "platform/ui/dlg/message_box.h"
#include "platform/ui/wnd/wnd.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QListWidget>
#include <QThread>

using vexa::ui::CDialog;
using vexa::ui::Message;
using vexa::ui::CWnd;

namespace {

// The widget of a dialog control, or null (id 0 names the window itself, which is no list).
QWidget* ControlWidget(const DlgControl& control) {
    // The cast gives null both for an unknown handle and for a window that is no dialog, so
    // selections can be read from CDialog controls alone, while text and focus also work through
    // GetDlgItem.
    auto* dlg = dynamic_cast<CDialog*>(CWnd::FromHandle(control.dialog));
    return dlg && control.id ? dlg->GetControl(control.id) : nullptr;
}

} // namespace

int64_t UiWindowBridge::Send(WindowHandle target, uint32_t message, uint64_t wParam, int64_t lParam,
                             std::any payload) {
    Message msg(message, static_cast<vexa::ui::WPARAM>(wParam), static_cast<vexa::ui::LPARAM>(lParam),
                std::move(payload));
    return CWnd::SendMessage(target, msg);
}

bool UiWindowBridge::Post(WindowHandle target, uint32_t message, uint64_t wParam, int64_t lParam,
                          std::any payload) {
    return CWnd::PostMessage(target, Message(message, static_cast<vexa::ui::WPARAM>(wParam),
                                            static_cast<vexa::ui::LPARAM>(lParam), std::move(payload)));
}

WindowHandle UiWindowBridge::MainWindow() {
    vexa::ui::CWinApp* app = vexa::ui::CWinApp::Get();
    return app && app->m_pMainWnd ? app->m_pMainWnd->GetSafeHwnd() : kNoWindow;
}

bool UiWindowBridge::IsWindowThread() {
    QCoreApplication* app = QCoreApplication::instance();
    // Without an application object no thread counts as the window thread, not even the main one.
    return app && QThread::currentThread() == app->thread();
}

int UiWindowBridge::MessageBox(const std::string& text, const std::string& caption, uint32_t type,
                               WindowHandle owner) {
    return vexa::ui::MessageBox(text, caption, type, CWnd::FromHandle(owner));
}

std::string UiWindowBridge::GetControlText(const DlgControl& control) {
    CWnd* wnd = CWnd::FromHandle(control.dialog);
    if (!wnd)
        return {};
    if (!control.id)
        return wnd->GetWindowText();
    if (auto* dlg = dynamic_cast<CDialog*>(wnd))
        return dlg->GetDlgItemText(control.id);
    CWnd* child = wnd->GetDlgItem(control.id);
    return child ? child->GetWindowText() : std::string();
}

void UiWindowBridge::SetControlFocus(const DlgControl& control) {
    CWnd* wnd = CWnd::FromHandle(control.dialog);
    if (!wnd)
        return;
    if (!control.id) {
        wnd->SetFocus();
    } else if (auto* dlg = dynamic_cast<CDialog*>(wnd)) {
        dlg->GotoDlgCtrl(control.id);
    } else if (CWnd* child = wnd->GetDlgItem(control.id)) {
        child->SetFocus();
    }
}

bool UiWindowBridge::GetSelectedItemText(const DlgControl& control, std::string& text) {
    QWidget* widget = ControlWidget(control);
    // qobject_cast accepts null, so a missing control falls through both casts to the final false.
    // On false, text keeps what the caller had in it.
    if (auto* combo = qobject_cast<QComboBox*>(widget)) {
        if (combo->currentIndex() < 0)
            return false;
        text = combo->itemText(combo->currentIndex()).toStdString();
        return true;
    }
    if (auto* list = qobject_cast<QListWidget*>(widget)) {
        if (!list->currentItem())
            return false;
        text = list->currentItem()->text().toStdString();
        return true;
    }
    return false;
}

// Only the id reaches the target; the code and both pointers are dropped. A null target reports
// the command as not handled.
bool CmdTargetLink::OnCmdMsg(uint32_t id, int /*code*/, void* /*extra*/, void* /*handlerInfo*/) {
    return m_target && m_target->OnCmdMsg(id);
}
