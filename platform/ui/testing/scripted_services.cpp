#include "platform/ui/testing/scripted_services.h"

#include "platform/ui/dlg/ui_services.h"

namespace vexa::ui::testing {

namespace {
template <class T> T Next(std::deque<T>& q, T fallback) {
    if (q.empty())
        return fallback;
    T v = std::move(q.front());
    q.pop_front();
    return v;
}
} // namespace

int ScriptedMessageBox::Show(const MessageBoxRequest& request) {
    asked.push_back(request);
    const uint32_t b = request.Buttons();
    return Next(answers, b == MB_YESNO || b == MB_YESNOCANCEL ? IDYES : IDOK);
}

FileDialogResult ScriptedFileDialog::Run(const FileDialogRequest& request) {
    asked.push_back(request);
    return Next(answers, FileDialogResult{});
}

uint32_t ScriptedPopupMenu::Track(const PopupMenuRequest& request) {
    asked.push_back(Shown{request.menu ? *request.menu : Menu(), request.screenPoint, request.flags});
    return Next(answers, 0u);
}

PrintDialogResult ScriptedPrintDialog::Run(const PrintDialogRequest& request) {
    asked.push_back(request);
    return Next(answers, PrintDialogResult{});
}

FontDialogResult ScriptedFontDialog::Run(const FontDialogRequest& request) {
    asked.push_back(request);
    FontDialogResult cancel;
    cancel.font = request.font;
    cancel.color = request.color;
    return Next(answers, cancel);
}

bool ScriptedUrlOpen::Open(const std::string& url) {
    opened.push_back(url);
    return true;
}

int ScriptedDialogs::Run(Dialog& dlg) {
    shown.push_back(dlg.GetTemplateId());
    if (!dlg.CreateDialogWindow())
        return -1;
    if (!dlg.IsEnded() && !scripts.empty()) {
        Script s = std::move(scripts.front());
        scripts.pop_front();
        s(dlg);
    }
    return dlg.IsEnded() ? dlg.GetResult() : IDCANCEL;
}

ScriptedServices::ScriptedServices() {
    Install(true);
}

ScriptedServices::~ScriptedServices() {
    Install(false);
}

// Null puts the stock service back.
void ScriptedServices::Install(bool on) {
    UiServices::Set(on ? &messageBox : nullptr);
    UiServices::Set(on ? &fileDialog : nullptr);
    UiServices::Set(on ? &popupMenu : nullptr);
    UiServices::Set(on ? &printDialog : nullptr);
    UiServices::Set(on ? &fontDialog : nullptr);
    UiServices::Set(on ? &urlOpen : nullptr);
    UiServices::Set(on ? &clipboard : nullptr);
    UiServices::Set(on ? &dialogs : nullptr);
}

} // namespace vexa::ui::testing
