#pragma once
// A message box whose caption, text and three button captions come from the caller; the third button runs
// the caller's action and leaves the box open. The wrapper owns a hidden dialog class.

#include <memory>
#include <string>

namespace vexa::ui {
class CWnd;
}

// The action behind the third button.
class IMessageBoxExAction {
public:
    virtual void DoAction() = 0;

protected:
    ~IMessageBoxExAction() = default;
};

struct MSG_DATA {
    std::string caption;
    std::string message;
    std::string actionCaption;
    std::string okCaption;
    std::string cancelCaption;
    IMessageBoxExAction* action = nullptr; // borrowed; null for none
};

class CMessageBoxExDlgImpl;

class CMessageBoxExDlg {
public:
    CMessageBoxExDlg(const MSG_DATA& data, vexa::ui::CWnd* parent = nullptr);
    ~CMessageBoxExDlg();
    CMessageBoxExDlg(const CMessageBoxExDlg&) = delete;
    CMessageBoxExDlg& operator=(const CMessageBoxExDlg&) = delete;

    // IDOK or IDCANCEL.
    int DoModal();

private:
    std::unique_ptr<CMessageBoxExDlgImpl> m_pImpl;
};
