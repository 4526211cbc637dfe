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
    UiServices::Set(&messageBox);
    UiServices::Set(&fileDialog);
    UiServices::Set(&popupMenu);
    UiServices::Set(&printDialog);
    UiServices::Set(&fontDialog);
    UiServices::Set(&urlOpen);
    UiServices::Set(&clipboard);
    UiServices::Set(&dialogs);
}

ScriptedServices::~ScriptedServices() {
    UiServices::Set(static_cast<MessageBoxService*>(nullptr));
    UiServices::Set(static_cast<FileDialogService*>(nullptr));
    UiServices::Set(static_cast<PopupMenuService*>(nullptr));
    UiServices::Set(static_cast<PrintDialogService*>(nullptr));
    UiServices::Set(static_cast<FontDialogService*>(nullptr));
    UiServices::Set(static_cast<UrlOpenService*>(nullptr));
    UiServices::Set(static_cast<ClipboardService*>(nullptr));
    UiServices::Set(static_cast<DialogRunner*>(nullptr));
}

} // namespace vexa::ui::testing
