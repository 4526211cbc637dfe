#pragma once
// Scripted stand-ins for every user-interaction service: each records what it was asked and answers from a
// queue filled by the test (a default answer when the queue is empty). ScriptedServices installs them all
// while it lives.

#include "platform/ui/dlg/dialog.h"
#include "platform/ui/dlg/file_dialog.h"
#include "platform/ui/dlg/font_dialog.h"
#include "platform/ui/dlg/menu.h"
#include "platform/ui/dlg/message_box.h"
#include "platform/ui/dlg/print_dialog.h"
#include "platform/ui/dlg/shell_services.h"

#include <deque>
#include <functional>
#include <string>
#include <vector>

namespace vexa::ui::testing {

class ScriptedMessageBox : public MessageBoxService {
public:
    // Answers IDOK, or IDYES for Yes/No boxes, when nothing is queued.
    int Show(const MessageBoxRequest& request) override;
    std::deque<int> answers;
    std::vector<MessageBoxRequest> asked;
};

class ScriptedFileDialog : public FileDialogService {
public:
    // Cancels when nothing is queued.
    FileDialogResult Run(const FileDialogRequest& request) override;
    std::deque<FileDialogResult> answers;
    std::vector<FileDialogRequest> asked;
};

class ScriptedPopupMenu : public PopupMenuService {
public:
    struct Shown {
        Menu menu;
        CPoint point;
        uint32_t flags = 0;
    };
    // Dismisses (0) when nothing is queued.
    uint32_t Track(const PopupMenuRequest& request) override;
    std::deque<uint32_t> answers;
    std::vector<Shown> asked;
};

class ScriptedPrintDialog : public PrintDialogService {
public:
    PrintDialogResult Run(const PrintDialogRequest& request) override;
    std::deque<PrintDialogResult> answers;
    std::vector<PrintDialogRequest> asked;
};

class ScriptedFontDialog : public FontDialogService {
public:
    FontDialogResult Run(const FontDialogRequest& request) override;
    std::deque<FontDialogResult> answers;
    std::vector<FontDialogRequest> asked;
};

class ScriptedUrlOpen : public UrlOpenService {
public:
    bool Open(const std::string& url) override;
    std::vector<std::string> opened;
};

class ScriptedClipboard : public ClipboardService {
public:
    void SetText(const std::string& text) override { this->text = text; }
    std::string GetText() override { return text; }
    std::string text;
};

// Runs modal dialogs without an event loop: builds the window, hands the dialog to the next queued script
// (which fills controls and presses buttons) and returns the dialog's result (IDCANCEL when the script did
// not end it).
class ScriptedDialogs : public DialogRunner {
public:
    using Script = std::function<void(Dialog&)>;
    int Run(Dialog& dlg) override;
    std::deque<Script> scripts;
    std::vector<uint32_t> shown; // template ids in order
};

class ScriptedServices {
public:
    ScriptedServices();
    ~ScriptedServices();
    ScriptedServices(const ScriptedServices&) = delete;
    ScriptedServices& operator=(const ScriptedServices&) = delete;

    ScriptedMessageBox messageBox;
    ScriptedFileDialog fileDialog;
    ScriptedPopupMenu popupMenu;
    ScriptedPrintDialog printDialog;
    ScriptedFontDialog fontDialog;
    ScriptedUrlOpen urlOpen;
    ScriptedClipboard clipboard;
    ScriptedDialogs dialogs;

private:
    void Install(bool on);
};

} // namespace vexa::ui::testing
