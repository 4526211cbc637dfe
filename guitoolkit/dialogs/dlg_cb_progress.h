#pragma once
// A plain modeless progress box driven step by step by its owner: AddPos advances the bar by one every
// SetTimes calls and wraps from 99 to 0. Enter, Escape and the close box do nothing; the owner destroys it.

#include "platform/ui/dlg/dialog.h"

#include <string>

class CDlgCBProgress : public vexa::ui::CDialog {
public:
    explicit CDlgCBProgress(const char* title, vexa::ui::CWnd* parent = nullptr);

    // Makes the box modeless; false when it cannot be made.
    bool Create(vexa::ui::CWnd* parent);
    void SetDisplayText(const char* text);
    void SetRange(int lower, int upper);
    // The bar advances once every `times` AddPos calls (at least 1); restarts the count.
    void SetTimes(int times);
    void AddPos();
    void SetPos(int pos);
    int GetPos() const;

protected:
    bool OnInitDialog() override;
    void OnOK() override {}
    void OnCancel() override {}

private:
    std::string m_title;
    int m_nTimes = 1;
    int m_nCalls = 0;
};
