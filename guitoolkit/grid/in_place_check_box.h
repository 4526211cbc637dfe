#pragma once
// The grid's check box over a cell whose text is "Yes" or "No". It ends on focus loss, Tab, Enter, Escape
// (which reports the text it started with, as the other editors do) or Control with a leave key, reports
// once to the grid and deletes itself once its window is gone.

#include "platform/ui/wnd/button.h"

#include <memory>
#include <string>

class CInPlaceCheckBox : public vexa::ui::CButton {
public:
    CInPlaceCheckBox(vexa::ui::CWnd* parent, const vexa::ui::CRect& rect, uint32_t id, int row, int col,
                     const std::string& initText);
    ~CInPlaceCheckBox() override;

    void EndEdit();

protected:
    vexa::ui::LRESULT WindowProc(vexa::ui::Message& msg) override;
    bool OnClicked() override;
    void OnKeyDown(uint32_t key, uint32_t repeat, uint32_t flags) override;
    void OnKeyUp(uint32_t key, uint32_t repeat, uint32_t flags) override;
    void OnKillFocus(vexa::ui::CWnd* next) override;

private:
    void Leave(uint32_t key);

    int m_nRow;
    int m_nCol;
    std::string m_sInitText;
    uint32_t m_nLastChar = 0;
    bool m_bEnded = false;
    std::shared_ptr<CInPlaceCheckBox*> m_gone;
};
