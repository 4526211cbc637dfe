#pragma once
// The file content viewer: a text file (typically a device configuration) in the syntax editor, read-only
// or editable, modal or modeless, with find and replace, bookmarks, undo and redo, Save and Save As. A caller
// may hook saving and offer input hints through one callback (codes below).
//
// Callback codes (code, a, b, c):
//   10 before a save: path, text with LF breaks, a zeroed 260-byte buffer for another path. < 0: no save;
//      1: saved by the callback; 2: saved by the callback, and a path left in the buffer is shown;
//      3: save here and report code 11 afterwards; other: save here.
//   11 after a save here that asked for it: path; the dialog then closes.
//   12 input hint: the ApperceiveData, null, the editor; >= 0: handled.
// Every modeless dialog is listed while its window lives and deletes itself once the window is gone.

#include "guitoolkit/dialogs/file_content_edit.h"
#include "platform/ui/dlg/menu.h"
#include "platform/ui/toolkit/xtp_dialog.h"

#include <QIcon>

#include <cstdint>
#include <list>
#include <memory>
#include <string>

class QMenuBar;

namespace vexa::ui {
struct Message;
}

using FileContentCallback = int (*)(int code, void* a, void* b, void* c, void* userData);

// The record of an input hint (callback code 12).
struct ApperceiveData {
    uint32_t key = 0; // the character, 9 Tab, 8 Backspace, 32 Ctrl+I, 0 the caret moved
    std::string beforeText;
    std::string lineText;
    int x = -1;
    int y = -1;
};

// What CanSave answers: 2 saves through DoSave, 1 counts as saved without writing, other values refuse.
enum CanSaveStatus { CanSaveRefuse = 0, CanSaveAsSaved = 1, CanSaveWrite = 2 };

class CShowFileContentDlg : public vexa::ui::CXTPDialog {
public:
    CShowFileContentDlg(bool modal, bool editable, vexa::ui::CWnd* parent, FileContentCallback callback,
                        void* userData, bool suspendOnSaveAs);
    ~CShowFileContentDlg() override;

    // Shows path: modal, or in a modeless dialog (one already showing the path when reuse is set). A
    // missing file is reported; from 3 MB on the user is asked first.
    static void ShowFileContent(const char* path, bool editable, bool reuse, uint32_t unused, bool modal,
                                FileContentCallback callback, void* userData, vexa::ui::CWnd* parent,
                                bool suspendOnSaveAs);
    static CShowFileContentDlg* FindModalessDlg(const char* path, int kind);
    static void DestroyModalessDlg(CShowFileContentDlg* dlg);
    static void DestroyAllModalessDlg();
    static const std::list<CShowFileContentDlg*>& ModalessDlgs() { return m_ModalessDlgList; }

    CXTPSyntaxEditCtrlExt& GetEditCtrl() { return m_wndEditCtrl; }
    bool IsModified() const { return m_bModified; }
    bool IsEditable() const { return m_bEditable; }
    // The dialog's menu (File, Edit); the Save item is gone in a read-only dialog.
    const vexa::ui::CMenu& GetMenu() const { return m_menu; }

    virtual CanSaveStatus CanSave() { return CanSaveWrite; }
    // Reports a key (or the caret, key 0) to the callback; true when it handled it.
    bool CallbackApperceive(uint32_t key, vexa::ui::CPoint screenPoint);
    // The dialog's key handling ahead of target (the editor or the dialog): true swallows the message.
    virtual bool PreTranslateMessage(vexa::ui::CWnd* target, vexa::ui::Message& msg);
    // Runs a command when its update rule enables it; false when it did not run.
    bool RunCommand(uint32_t id);
    bool SetFullPath(const char* path);
    const std::string& GetFullPath() const { return m_strFullPath; }
    void SetLocateLine(int line);
    vexa::ui::CXTPSyntaxEditFindReplaceDlg* GetFindReplaceDlg() { return m_pFindReplaceDlg.get(); }

    vexa::ui::LRESULT WindowProc(vexa::ui::Message& msg) override;

protected:
    bool OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;
    void OnSize(uint32_t type, int cx, int cy) override;
    void OnDestroy() override;
    // The editor's notifications; the result goes back to it.
    virtual vexa::ui::LRESULT OnNotify(const vexa::ui::SyntaxEditNotify& notify);
    virtual void OnSetFullPath();
    virtual void OnSetCaptionTitle();
    // True when the derived class laid the controls out itself.
    virtual bool OnSizeUseCustom(int /*cx*/, int /*cy*/) { return false; }
    // Once the window of a modeless dialog is gone; it deletes the object.
    virtual void PostNcDestroy();

    bool DoSave(const std::string& path, bool notify);
    bool PrepareExit();
    void SetModifiedFlag(bool modified) { m_bModified = modified; }
    void _EditFindReplace(int replace);

private:
    void BindCommands();
    void OnFileSave();
    void OnFileSaveAs();
    void OnEditRepeat();
    void ShowContextMenu();
    void BuildMenuBar();
    void LayoutEditor();
    bool Close(int result);

    std::string m_strWaitingCaption;
    CXTPSyntaxEditCtrlExt m_wndEditCtrl;
    std::string m_strFullPath;
    int m_nKind = 0;
    bool m_bEditable;
    QIcon m_hIcon;
    bool m_bModal;
    bool m_bModified = false;
    bool m_bSuspendCallbackOnSaveAs;
    int m_nLocateLine = -1;
    FileContentCallback m_pCallback;
    void* m_pUserData;
    std::unique_ptr<CXTPSyntaxEditFindReplaceDlgEx> m_pFindReplaceDlg;
    vexa::ui::CMenu m_menu;
    QMenuBar* m_menuBar = nullptr;
    bool m_deleting = false;

    static std::list<CShowFileContentDlg*> m_ModalessDlgList;
};
