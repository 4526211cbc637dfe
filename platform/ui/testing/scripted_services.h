#pragma once
// Scripted stand-ins for every user-interaction service: each records what it was asked and answers from a
// queue filled by the test. A message box, file, print or font dialog or popup menu with nothing queued fails
// the running test, since an unexpected question usually means a wrong path; a test that does not care opts
// in with AllowUnscripted() and gets the default answer. ScriptedServices installs them all while it lives
// and puts back the services installed before it, so scopes nest.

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

// An interaction the test queued no answer for: a test failure naming it, unless allowed.
class StrictScript {
public:
    // With allow, an unscripted interaction takes the service's default answer without failing the test.
    void AllowUnscripted(bool allow = true) { m_allowUnscripted = allow; }

protected:
    void Unscripted(const std::string& what) const;

private:
    bool m_allowUnscripted = false;
};

class ScriptedMessageBox : public MessageBoxService, public StrictScript {
public:
    // Unscripted, answers IDOK, or IDYES for Yes/No boxes.
    int Show(const MessageBoxRequest& request) override;
    std::deque<int> answers;
    std::vector<MessageBoxRequest> asked;
};

class ScriptedFileDialog : public FileDialogService, public StrictScript {
public:
    // Unscripted, cancels.
    FileDialogResult Run(const FileDialogRequest& request) override;
    std::deque<FileDialogResult> answers;
    std::vector<FileDialogRequest> asked;
};

class ScriptedPopupMenu : public PopupMenuService, public StrictScript {
public:
    struct Shown {
        CMenu menu;
        CPoint point;
        uint32_t flags = 0;
    };
    // Unscripted, dismisses the menu (0).
    uint32_t Track(const PopupMenuRequest& request) override;
    std::deque<uint32_t> answers;
    std::vector<Shown> asked;
};

class ScriptedPrintDialog : public PrintDialogService, public StrictScript {
public:
    // Unscripted, cancels.
    PrintDialogResult Run(const PrintDialogRequest& request) override;
    std::deque<PrintDialogResult> answers;
    std::vector<PrintDialogRequest> asked;
};

class ScriptedFontDialog : public FontDialogService, public StrictScript {
public:
    // Unscripted, cancels with the font and colour it was given.
    FontDialogResult Run(const FontDialogRequest& request) override;
    std::deque<FontDialogResult> answers;
    std::vector<FontDialogRequest> asked;
};

class ScriptedUrlOpen : public UrlOpenService {
public:
    bool Open(const std::string& url) override;
    std::vector<std::string> opened;
};

// Records the files handed to the mail composer and answers result.
class ScriptedMail : public MailService {
public:
    bool SendAttachment(const std::string& path) override {
        attached.push_back(path);
        return result;
    }
    std::vector<std::string> attached;
    bool result = true;
};

class ScriptedClipboard : public ClipboardService {
public:
    void SetText(const std::string& text) override {
        this->text = text;
        holdsText = true;
    }
    std::string GetText() override { return holdsText ? text : std::string(); }
    bool HasText() override { return holdsText; }
    std::string text;
    // False: the clipboard holds something that is no text.
    bool holdsText = true;
};

// Runs modal dialogs without an event loop: builds the window, hands the dialog to the next queued script
// (which fills controls and presses buttons) and returns the dialog's result (IDCANCEL when the script did
// not end it).
class ScriptedDialogs : public DialogRunner {
public:
    using Script = std::function<void(CDialog&)>;
    int Run(CDialog& dlg) override;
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
    ScriptedMail mail;

    // Lets every strict service answer an unscripted interaction with its default.
    void AllowUnscripted();

private:
    MessageBoxService* m_prevMessageBox;
    FileDialogService* m_prevFileDialog;
    PopupMenuService* m_prevPopupMenu;
    PrintDialogService* m_prevPrintDialog;
    FontDialogService* m_prevFontDialog;
    UrlOpenService* m_prevUrlOpen;
    ClipboardService* m_prevClipboard;
    DialogRunner* m_prevDialogs;
    MailService* m_prevMail;
};

} // namespace vexa::ui::testing
