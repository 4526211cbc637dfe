/*
 * Each scripted service logs the request first, then reports an empty answer queue, then takes the
 * oldest answer or a default. ScriptedDialogs instead creates the real dialog window and lets a
 * queued script drive it. ScriptedServices swaps the whole set into UiServices and keeps the
 * displaced pointers until its destructor puts them back.
 */
#include "platform/ui/testing/scripted_services.h"

#include "platform/ui/dlg/ui_services.h"

#include <gtest/gtest.h>

namespace vexa::ui::testing {

namespace {
template <class T> T Next(std::deque<T>& q, T fallback) {
    if (q.empty())
        return fallback;
    // Moved out before the pop, which destroys the front element.
    T v = std::move(q.front());
    q.pop_front();
    return v;
}
} // namespace

// ADD_FAILURE is non-fatal and does not return, so the calling service still goes on to hand back
// its default.
void StrictScript::Unscripted(const std::string& what) const {
    if (!m_allowUnscripted)
        ADD_FAILURE() << "Unscripted " << what
                      << ": queue an answer in the scripted service, or call AllowUnscripted() to accept the "
                         "default.";
}

int ScriptedMessageBox::Show(const MessageBoxRequest& request) {
    asked.push_back(request);
    if (answers.empty())
        Unscripted("message box \"" + request.text + "\"");
    const uint32_t b = request.Buttons();
    // With nothing queued, an MB_YESNOCANCEL box yields IDYES and an OK/Cancel box IDOK.
    return Next(answers, b == MB_YESNO || b == MB_YESNOCANCEL ? IDYES : IDOK);
}

FileDialogResult ScriptedFileDialog::Run(const FileDialogRequest& request) {
    asked.push_back(request);
    if (answers.empty())
        Unscripted(std::string(request.open ? "open" : "save") + " file dialog \"" + request.title + "\"");
    return Next(answers, FileDialogResult{});
}

uint32_t ScriptedPopupMenu::Track(const PopupMenuRequest& request) {
    // Stores a copy of the menu, since the request holds only a pointer; a null one is logged as
    // an empty menu.
    asked.push_back(Shown{request.menu ? *request.menu : CMenu(), request.screenPoint, request.flags});
    if (answers.empty())
        Unscripted("popup menu");
    return Next(answers, 0u);
}

PrintDialogResult ScriptedPrintDialog::Run(const PrintDialogRequest& request) {
    asked.push_back(request);
    if (answers.empty())
        Unscripted("print dialog");
    return Next(answers, PrintDialogResult{});
}

FontDialogResult ScriptedFontDialog::Run(const FontDialogRequest& request) {
    asked.push_back(request);
    if (answers.empty())
        Unscripted("font dialog");
    FontDialogResult cancel;
    cancel.font = request.font;
    cancel.color = request.color;
    return Next(answers, cancel);
}

bool ScriptedUrlOpen::Open(const std::string& url) {
    opened.push_back(url);
    return true;
}

int ScriptedDialogs::Run(CDialog& dlg) {
    // Logged before creation, so a dialog whose window fails to build (-1) still appears in shown.
    shown.push_back(dlg.GetTemplateId());
    if (!dlg.CreateDialogWindow())
        return -1;
    // A dialog that ended itself during creation uses up no script; the next dialog gets it.
    if (!dlg.IsEnded() && !scripts.empty()) {
        // Taken off the queue before it runs, so a nested dialog opened by the script gets the
        // following entry.
        Script s = std::move(scripts.front());
        scripts.pop_front();
        s(dlg);
    }
    return dlg.IsEnded() ? dlg.GetResult() : IDCANCEL;
}

ScriptedServices::ScriptedServices()
    : m_prevMessageBox(UiServices::Set(&messageBox)), m_prevFileDialog(UiServices::Set(&fileDialog)),
      m_prevPopupMenu(UiServices::Set(&popupMenu)), m_prevPrintDialog(UiServices::Set(&printDialog)),
      m_prevFontDialog(UiServices::Set(&fontDialog)), m_prevUrlOpen(UiServices::Set(&urlOpen)),
      m_prevClipboard(UiServices::Set(&clipboard)), m_prevDialogs(UiServices::Set(&dialogs)),
      m_prevMail(UiServices::Set(&mail)) {}

// The body runs before the members are destroyed, so UiServices stops pointing at them while they
// still exist.
ScriptedServices::~ScriptedServices() {
    UiServices::Set(m_prevMessageBox);
    UiServices::Set(m_prevFileDialog);
    UiServices::Set(m_prevPopupMenu);
    UiServices::Set(m_prevPrintDialog);
    UiServices::Set(m_prevFontDialog);
    UiServices::Set(m_prevUrlOpen);
    UiServices::Set(m_prevClipboard);
    UiServices::Set(m_prevDialogs);
    UiServices::Set(m_prevMail);
}

void ScriptedServices::AllowUnscripted() {
    messageBox.AllowUnscripted();
    fileDialog.AllowUnscripted();
    popupMenu.AllowUnscripted();
    printDialog.AllowUnscripted();
    fontDialog.AllowUnscripted();
}

} // namespace vexa::ui::testing
