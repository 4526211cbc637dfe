#pragma once
// A modeless "Find" box that hands the search to an action: each "Find Next" builds a FIND_CONTEXT (text,
// match case, direction) and calls the action's FindNext; when that finds nothing the action tells the user
// (PromptFindEnd). Cancel only hides the box. CFindStrDlg owns at most one box.

#include "platform/ui/dlg/dialog.h"

#include <memory>
#include <string>

constexpr uint32_t IDD_FIND_STR = 1090;
constexpr uint32_t IDC_FIND_STR_TEXT = 1093;
constexpr uint32_t IDC_FIND_STR_UP = 1094;
constexpr uint32_t IDC_FIND_STR_DOWN = 1095;
constexpr uint32_t IDC_FIND_STR_MATCH_CASE = 1096;

struct FIND_CONTEXT {
    std::string text;
    bool matchCase = false;
    int direction = 1; // 1 down, 0 up
};

class FindActionIntf {
public:
    virtual ~FindActionIntf() = default;
    // True when found; the search stops there.
    virtual bool FindNext(const FIND_CONTEXT* context) = 0;
    // Called when FindNext answered false.
    virtual void PromptFindEnd() = 0;
};

class CFindStrDlgImpl : public vexa::ui::CDialog {
public:
    explicit CFindStrDlgImpl(FindActionIntf* action, vexa::ui::CWnd* parent = nullptr);

    void SetFindStr(const std::string& text);
    const std::string& GetFindStr() const { return m_strFind; }
    void SetFindActionIntf(FindActionIntf* action) { m_action = action; }
    // As the "Find Next" button does.
    void RunFindNext();

    std::string m_strFind;
    int m_bMatchCase = 0;
    int m_nDirection = 1;

protected:
    bool OnInitDialog() override;
    void DoDataExchange(vexa::ui::CDataExchange& dx) override;
    void OnOK() override { RunFindNext(); }
    void OnCancel() override { ShowWindow(vexa::ui::SW_HIDE); }

private:
    void EnableFindNext();

    FindActionIntf* m_action; // borrowed
};

class CFindStrDlg {
public:
    CFindStrDlg();
    ~CFindStrDlg();
    CFindStrDlg(const CFindStrDlg&) = delete;
    CFindStrDlg& operator=(const CFindStrDlg&) = delete;

    // False when a box exists already or its window cannot be made.
    bool Create(FindActionIntf* action, vexa::ui::CWnd* parent);
    void SetFindStr(const std::string& text);
    std::string GetFindStr() const;
    void SetFindActionIntf(FindActionIntf* action);
    // Runs "Find Next" when there is a box with a text.
    void FindNext();
    void ShowDlg(bool show);
    vexa::ui::WndHandle GetSafeHwnd() const;
    // Destroys the box's window; the box object stays until the owner goes.
    void DestroyWindow();
    CFindStrDlgImpl* GetDlg() const { return m_dlg.get(); }

private:
    std::unique_ptr<CFindStrDlgImpl> m_dlg;
};
