/*
 * Shows a text file in a syntax editor, modal or modeless, and saves it back, optionally through a
 * host callback. ShowFileContent is the entry point: it checks the file, then runs a modal dialog
 * from the stack or creates or reuses a modeless one on the heap. A path set before the window
 * exists is only stored, and OnInitDialog loads it once the editor is there. Saving and closing
 * meet in DoSave and Close, guarded by the modified flag. Modeless dialogs enter a shared list
 * while alive and delete themselves from the event loop after their window is destroyed.
 */
#include "guitoolkit/dialogs/file_content_dlg.h"

#include "guitoolkit/dialogs/file_content_resources.h"
#include "guitoolkit/dialogs/file_dialog_ex.h"

#include "core/base/pathname.h"
#include "core/storage/ov_file_system.h"
#include "core/text/legacy_text.h"
#include "platform/os/path_resolve.h"
#include "platform/os/whole_file.h"
#include "platform/ui/dlg/message_box.h"
#include "platform/ui/dlg/ui_services.h"
#include "platform/ui/richtext/rtf_code_page.h"
#include "platform/ui/wnd/edit.h"
#include "platform/ui/wnd/messages.h"

#include <QCoreApplication>
#include <QMenu>
#include <QMenuBar>

#include <sys/stat.h>

#include <algorithm>
#include <cctype>
#include <cstring>

using namespace vexa::ui;

namespace {

constexpr const char* kCaption = "Orvant Corrin";
// The callback's buffer for another path.
constexpr size_t kPathBuffer = 260;

std::string Lower(std::string text) {
    // The cast to unsigned char is needed because tolower is undefined for negative values, which
    // bytes above 127 have where char is signed.
    for (char& c : text)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

void ReplaceAll(std::string& text, const std::string& what, const std::string& with) {
    // The search resumes behind the inserted text. Without that, replacing "\n" by "\r\n" would
    // find the same "\n" forever. For the same reason what must not be empty.
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + with.size()))
        text.replace(at, what.size(), with);
}

} // namespace

// Holds pointers without owning them. A modeless dialog adds itself in its constructor and leaves
// in OnDestroy, or in the destructor if it never had a window.
std::list<CShowFileContentDlg*> CShowFileContentDlg::m_ModalessDlgList;

CShowFileContentDlg::CShowFileContentDlg(bool modal, bool editable, CWnd* parent,
                                         FileContentCallback callback, void* userData, bool suspendOnSaveAs)
    : CXTPDialog(IDD_SHOW_FILE_CONTENT, parent), m_bEditable(editable),
      m_hIcon(Resources::Instance().LoadIcon(IDI_APP_ICON)), m_bModal(modal),
      m_bSuspendCallbackOnSaveAs(suspendOnSaveAs), m_pCallback(callback), m_pUserData(userData) {
    RegisterFileContentResources();
    // The entry is made before any window exists, which is why users of the list also test
    // IsWindow.
    if (!m_bModal)
        m_ModalessDlgList.push_back(this);
    BindCommands();
}

CShowFileContentDlg::~CShowFileContentDlg() {
    // Does nothing for a modal dialog or for one that OnDestroy already took out.
    m_ModalessDlgList.remove(this);
    if (m_pFindReplaceDlg && m_pFindReplaceDlg->IsWindow())
        m_pFindReplaceDlg->DestroyWindow();
    // The editor is a member and outlives this body, so its link to the dialog is cut before the
    // dialog goes away.
    m_wndEditCtrl.SetOwnerDialog(nullptr);
    ReleaseWindow();
}

// ---- the entry point and the list of modeless dialogs ----

void CShowFileContentDlg::ShowFileContent(const char* path, bool editable, bool reuse, uint32_t, bool modal,
                                          FileContentCallback callback, void* userData, CWnd* parent,
                                          bool suspendOnSaveAs) {
    if (!path || !*path)
        return;
    struct stat st {};
    if (::stat(path, &st) != 0) {
        MessageBox("The configuration file does not exist.", {}, MB_OK | MB_ICONWARNING, parent);
        return;
    }
    // The division drops the remainder: 3145727 bytes gives 2 and opens at once, while 3145728
    // bytes gives 3 and asks first.
    if (st.st_size / 1048576 > 2 && MessageBox("The file size is larger than 3 MB, continue?", kCaption,
                                               MB_YESNO | MB_ICONQUESTION, parent) != IDYES)
        return;
    if (modal) {
        CShowFileContentDlg dlg(true, editable, parent, callback, userData, suspendOnSaveAs);
        // The path is stored before DoModal creates the window, and OnInitDialog then loads it.
        dlg.SetFullPath(path);
        dlg.DoModal();
        return;
    }
    // A reused dialog keeps the editable flag, callback and user data it was created with; only
    // the path is set again, which reloads the file.
    CShowFileContentDlg* dlg = reuse ? FindModalessDlg(path, 0) : nullptr;
    if (!dlg) {
        dlg = new CShowFileContentDlg(false, editable, parent, callback, userData, suspendOnSaveAs);
        if (!dlg->CreateModeless(parent)) {
            // Only a dialog whose window could not be created is deleted here. Otherwise it
            // deletes itself after its window is destroyed.
            delete dlg;
            return;
        }
    }
    dlg->SetFullPath(path);
    dlg->ShowWindow(SW_SHOWNORMAL); // restored when minimised
    dlg->SetForegroundWindow();
}

CShowFileContentDlg* CShowFileContentDlg::FindModalessDlg(const char* path, int kind) {
    if (!path)
        return nullptr;
    // Paths are compared as plain strings, so two spellings of the same file count as different.
    // Dialogs whose window does not exist are passed over.
    for (CShowFileContentDlg* dlg : m_ModalessDlgList)
        if (dlg->m_nKind == kind && dlg->m_strFullPath == path && dlg->IsWindow())
            return dlg;
    return nullptr;
}

void CShowFileContentDlg::DestroyModalessDlg(CShowFileContentDlg* dlg) {
    // The pointer is looked up in the list before it is used, so one to a dialog that has already
    // gone is compared but never followed.
    if (std::find(m_ModalessDlgList.begin(), m_ModalessDlgList.end(), dlg) != m_ModalessDlgList.end() &&
        dlg->IsWindow())
        dlg->DestroyWindow();
}

void CShowFileContentDlg::DestroyAllModalessDlg() {
    // Destroying a window removes its dialog from the list, which would break a loop over the list
    // itself. The copied pointers stay valid because the objects are deleted later, from the event
    // loop.
    const std::list<CShowFileContentDlg*> copy = m_ModalessDlgList;
    for (CShowFileContentDlg* dlg : copy)
        if (dlg->IsWindow())
            dlg->DestroyWindow();
}

// ---- window ----

bool CShowFileContentDlg::OnInitDialog() {
    CXTPDialog::OnInitDialog();
    SetIcon(m_hIcon, true);
    SetIcon(m_hIcon, false);

    // The editor has to exist before the layout, the loading and the line selection below, all of
    // which work on it.
    m_wndEditCtrl.Create(this, GetClientRect(), IDC_FILE_CONTENT_EDIT,
                         WS_CHILD | WS_VISIBLE | WS_HSCROLL | WS_VSCROLL | WS_BORDER);
    m_wndEditCtrl.SetLineNumbers(true);
    m_wndEditCtrl.EnableOleDrag(true);
    m_wndEditCtrl.SetOwnerDialog(this);
    m_wndEditCtrl.SetConfigFile(
        vexa::os::ResolvePath(OVFileSystem::GetSystemResourceFolder() + "SyntaxEditconfig/SyntaxEdit.ini"));
    // The extension is fixed and not taken from the opened path.
    m_wndEditCtrl.SetFileExt(".dr");

    if (auto menu = Resources::Instance().LoadMenu(IDR_FILE_CONTENT_MENU))
        m_menu = std::move(*menu);
    // A read-only dialog loses the first entry of the first submenu. This has to come before
    // BuildMenuBar, which fills the Qt menus from m_menu.
    if (!m_bEditable)
        if (CMenu* file = m_menu.GetSubMenu(0))
            file->DeleteMenu(0, MF_BYPOSITION);
    BuildMenuBar();
    LayoutEditor();

    if (!m_strFullPath.empty())
        OnSetFullPath();
    // Comes after loading because the line is checked against the number of rows. It also gives
    // the editor the focus.
    SetLocateLine(m_nLocateLine);
    return true;
}

void CShowFileContentDlg::BuildMenuBar() {
    m_menuBar = new QMenuBar(GetWidget());
    for (int i = 0; i < m_menu.GetMenuItemCount(); ++i) {
        // A top-level entry without a submenu gets no place in the menu bar.
        const CMenu* popup = m_menu.GetSubMenu(i);
        if (!popup)
            continue;
        QMenu* qmenu = m_menuBar->addMenu(QString::fromStdString(m_menu.Items()[i].text));
        popup->FillQMenu(*qmenu);
        // Items follow the update rules each time the menu opens.
        QObject::connect(qmenu, &QMenu::aboutToShow, qmenu, [this, qmenu] {
            for (QAction* a : qmenu->actions()) {
                if (a->isSeparator())
                    continue;
                CCmdUI ui(a->data().toUInt());
                OnUpdateCmdMsg(ui);
                a->setEnabled(ui.IsEnabled());
            }
        });
        // The action's data holds the command id, so a chosen entry takes the WM_COMMAND route
        // through the dialog.
        QObject::connect(qmenu, &QMenu::triggered, qmenu,
                         [this](QAction* a) { SendMessage(WM_COMMAND, a->data().toUInt(), 0); });
    }
}

void CShowFileContentDlg::LayoutEditor() {
    // A size message can arrive before OnInitDialog has created the editor.
    if (!m_wndEditCtrl.IsWindow())
        return;
    CRect rc = GetClientRect();
    // A true result means the layout has been taken over, and the standard one is skipped.
    if (OnSizeUseCustom(rc.Width(), rc.Height()))
        return;
    if (m_menuBar) {
        // The menu bar lies inside the client area, so the editor has to start below its height.
        const int height = m_menuBar->sizeHint().height();
        m_menuBar->setGeometry(0, 0, rc.Width(), height);
        rc.top += height;
    }
    m_wndEditCtrl.MoveWindow(rc);
}

void CShowFileContentDlg::OnSize(uint32_t type, int cx, int cy) {
    CXTPDialog::OnSize(type, cx, cy);
    LayoutEditor();
}

void CShowFileContentDlg::OnDestroy() {
    if (m_pFindReplaceDlg && m_pFindReplaceDlg->IsWindow())
        m_pFindReplaceDlg->DestroyWindow();
    CXTPDialog::OnDestroy();
    // A modal dialog lives on the stack of ShowFileContent and must not be deleted. m_deleting
    // keeps a second destroy message from queuing a second delete.
    if (!m_bModal && !m_deleting) {
        m_deleting = true;
        // Taken out at once, not when the object is deleted, so FindModalessDlg cannot return a
        // dialog that is going away.
        m_ModalessDlgList.remove(this);
        // The window is still being taken down here; the object goes from the event loop.
        QMetaObject::invokeMethod(
            QCoreApplication::instance(), [this] { PostNcDestroy(); }, Qt::QueuedConnection);
    }
}

void CShowFileContentDlg::PostNcDestroy() {
    // Valid only for objects made with new, which OnDestroy ensures by queuing this for modeless
    // dialogs alone.
    delete this;
}

LRESULT CShowFileContentDlg::WindowProc(Message& msg) {
    // Keys that arrive at the dialog itself pass the same filter, with the dialog as their target.
    if ((msg.message == WM_KEYDOWN || msg.message == WM_CHAR) && PreTranslateMessage(this, msg))
        return 0;
    if (msg.message == WM_NOTIFY)
        if (const auto* notify = msg.Payload<SyntaxEditNotify>();
            notify && notify->idFrom == IDC_FILE_CONTENT_EDIT)
            return OnNotify(*notify);
    return CXTPDialog::WindowProc(msg);
}

// ---- loading ----

bool CShowFileContentDlg::SetFullPath(const char* path) {
    if (!path || !*path)
        return false;
    m_strFullPath = path;
    // Without a window the path is only kept, and OnInitDialog loads it later.
    if (IsWindow())
        OnSetFullPath();
    return true;
}

void CShowFileContentDlg::OnSetCaptionTitle() {
    if (IsWindow())
        SetWindowText(m_strFullPath);
    else
        m_strWaitingCaption = m_strFullPath;
}

void CShowFileContentDlg::OnSetFullPath() {
    OnSetCaptionTitle();
    std::string bytes;
    std::string text;
    if (vexa::os::ReadWholeFile(m_strFullPath, bytes)) {
        // The editor takes a C string: a NUL would cut off the rest of the file.
        std::erase(bytes, '\0');
        // Text that is already valid UTF-8 is kept as it is; other bytes are converted from the
        // legacy encoding.
        if (!vexa::ui::rtf::IsValidUtf8(bytes))
            bytes = LegacyTextToUtf8(bytes);
        size_t start = 0;
        // Brings all line ends to "\r\n", also after the last line: "a\nb" becomes "a\r\nb\r\n". A
        // carriage return within a line becomes a space, so it cannot start an extra row and shift
        // the line numbers.
        while (start < bytes.size()) {
            size_t end = bytes.find('\n', start);
            const size_t next = end == std::string::npos ? bytes.size() : end + 1;
            std::string line = bytes.substr(start, (end == std::string::npos ? bytes.size() : end) - start);
            while (!line.empty() && (line.back() == '\r' || line.back() == '\n'))
                line.pop_back();
            std::replace(line.begin(), line.end(), '\r', ' ');
            text += line + "\r\n";
            start = next;
        }
    }
    // The editor is handed a text of odd length.
    if (text.empty())
        text.push_back(' ');
    // For example, "a\r\nb\r\n" has 6 bytes and gets a space to make 7.
    if (text.size() % 2 == 0)
        text += ' ';
    m_wndEditCtrl.SetNewText(text.c_str());
}

void CShowFileContentDlg::SetLocateLine(int line) {
    // Remembered even without a window, so a line set early is applied by OnInitDialog.
    m_nLocateLine = line;
    if (!m_wndEditCtrl.IsWindow())
        return;
    if (line >= 1 && line <= m_wndEditCtrl.GetRowsCount()) {
        m_wndEditCtrl.SetTopRow(line - 6);
        // Columns start at 1 and count UTF-16 units, not bytes, hence the QString. A line "abc" is
        // selected from column 1 to 4.
        m_wndEditCtrl.Select(
            line, 1, line,
            static_cast<int>(QString::fromStdString(m_wndEditCtrl.GetLineText(line)).size()) + 1);
    }
    m_wndEditCtrl.SetFocus();
}

// ---- saving and closing ----

bool CShowFileContentDlg::DoSave(const std::string& path, bool notify) {
    if (path.empty()) {
        MessageBox("The file path cannot be empty!", {}, MB_OK, this);
        return false;
    }
    std::string text = m_wndEditCtrl.GetText();
    // The callback is given the text with plain "\n" line ends; the file form is restored before
    // writing.
    ReplaceAll(text, "\r\n", "\n");

    bool reportAfter = false;
    if (m_pCallback) {
        char other[kPathBuffer] = {};
        // The callback may stop or replace the write: a negative result refuses the save, 1 and 2
        // count as saved without writing here, and others go on to the write. It gets a writable
        // pointer, so changes made in place end up in the file, but the length stays as it is.
        const int result = m_pCallback(10, const_cast<char*>(path.c_str()), text.data(), other, m_pUserData);
        if (result < 0)
            return false;
        if (result == 1) {
            SetModifiedFlag(false);
            return true;
        }
        if (result == 2) {
            // The length is bounded by the buffer, so a path that fills it without a terminating
            // NUL is still read within its limits.
            const std::string otherPath(other, strnlen(other, kPathBuffer));
            if (!otherPath.empty())
                SetFullPath(otherPath.c_str());
            // Cleared after the other file was loaded, so nothing the loading did to the flag
            // remains.
            SetModifiedFlag(false);
            return true;
        }
        reportAfter = result == 3;
    }

    ReplaceAll(text, "\n", "\r\n");
    if (!vexa::os::WriteFileReplacing(path, text)) {
        MessageBox("The system failed to save the file!", {}, MB_OK, this);
        return false;
    }
    SetModifiedFlag(false);
    // Result 3 asks for a second call once the file is written, after which the dialog closes. The
    // flag is already cleared, so closing asks no question. Save As passes notify as false and
    // stays open.
    if (notify && reportAfter && m_pCallback) {
        m_pCallback(11, const_cast<char*>(path.c_str()), nullptr, nullptr, m_pUserData);
        OnCancel();
    }
    return true;
}

void CShowFileContentDlg::OnFileSave() {
    if (CanSave() == CanSaveWrite)
        DoSave(m_strFullPath, true);
}

void CShowFileContentDlg::OnFileSaveAs() {
    const Pathname current(m_strFullPath);
    std::string name, ext = "txt";
    if (current.isFile()) {
        name = current.file();
        ext = current.extComp();
    }
    // The filter matching the current extension is put first.
    const std::string filter =
        Lower(ext) == "config"
            ? "Config File (*.config)|*.config|Text File (*.txt)|*.txt|All Files (*.*)|*.*||"
            : "Text File (*.txt)|*.txt|Config File (*.config)|*.config|All Files (*.*)|*.*||";
    CFileDialogEx dlg(false, ext, name, OFN_OVERWRITEPROMPT | OFN_HIDEREADONLY | OFN_EXTENSIONDIFFERENT,
                      filter, nullptr, 259);
    if (dlg.DoModal() != IDOK)
        return;
    std::string path = dlg.GetPathName();
    const std::string chosenExt = Lower(Pathname(path).fileExt());
    // Other extensions are extended, not replaced: "notes.dat" becomes "notes.dat.txt". Lower lets
    // "A.CONFIG" pass unchanged.
    if (chosenExt != ".txt" && chosenExt != ".config")
        path += ".txt";
    // While the callback is suspended, DoSave writes the file directly. It is put back afterwards
    // whether or not the save succeeded.
    const FileContentCallback callback = m_pCallback;
    if (m_bSuspendCallbackOnSaveAs)
        m_pCallback = nullptr;
    DoSave(path, false);
    m_pCallback = callback;
}

// Tells whether the dialog may close. A cancelled question or a failed save keeps it open, and
// answering No drops the changes.
bool CShowFileContentDlg::PrepareExit() {
    if (!m_bModified)
        return true;
    switch (
        MessageBox("Do you want to save your modifications?", {}, MB_YESNOCANCEL | MB_ICONQUESTION, this)) {
    case IDCANCEL:
        return false;
    case IDNO:
        return true;
    default:
        break;
    }
    switch (CanSave()) {
    case CanSaveWrite:
        return DoSave(m_strFullPath, true);
    // Counts as already saved, so the dialog may close without a write.
    case CanSaveAsSaved:
        return true;
    default:
        return false;
    }
}

bool CShowFileContentDlg::Close(int result) {
    m_wndEditCtrl.ClearApperceiveData(true);
    // Saving inside PrepareExit can already have closed a modeless window through DoSave and
    // OnCancel. The window test then stops a second close.
    if (!PrepareExit() || !IsWindow())
        return false;
    if (m_bModal)
        EndDialog(result);
    else
        DestroyWindow();
    return true;
}

// Goes through the same save question as OnCancel; only the result of a modal dialog differs.
void CShowFileContentDlg::OnOK() {
    Close(IDOK);
}

void CShowFileContentDlg::OnCancel() {
    Close(IDCANCEL);
}
