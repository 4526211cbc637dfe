#pragma once
// The grid's drop-down list over a cell: the labels of a value|label list, or the files matching a pattern
// (names sorted, Windows wildcards), by title or full name. It opens dropped down on the item that begins
// with the cell's text and ends on focus loss, Tab, Enter, Escape or Control with a leave key; it reports
// the chosen label once to the grid and deletes itself once its window is gone.

#include "platform/ui/wnd/combo_box.h"

#include <memory>
#include <string>

class CInPlaceCombox : public vexa::ui::CComboBox {
public:
    // From an item list: the odd pieces of the "|" separated list are the labels.
    CInPlaceCombox(vexa::ui::CWnd* parent, const vexa::ui::CRect& rect, uint32_t id, int row, int col,
                   const std::string& itemList, const std::string& initText);
    // From the files matching pattern (a folder and a wildcard).
    CInPlaceCombox(vexa::ui::CWnd* parent, const vexa::ui::CRect& rect, uint32_t id, int row, int col,
                   bool fullName, const std::string& pattern, const std::string& initText);
    ~CInPlaceCombox() override;

    void EndEdit();

protected:
    vexa::ui::LRESULT WindowProc(vexa::ui::Message& msg) override;
    void OnKeyDown(uint32_t key, uint32_t repeat, uint32_t flags) override;
    void OnKeyUp(uint32_t key, uint32_t repeat, uint32_t flags) override;
    void OnKillFocus(vexa::ui::CWnd* next) override;
    void OnDropDown() override;

private:
    void Open(vexa::ui::CWnd* parent, vexa::ui::CRect rect, uint32_t id);
    void Finish(int cellHeight);
    void Leave(uint32_t key);
    // The widest item plus a scroll bar and a "0", at most 200 pixels.
    int DroppedWidth() const;

    int m_nRow;
    int m_nCol;
    std::string m_sInitText;
    uint32_t m_nLastChar = 0;
    bool m_bEnded = false;
    bool m_bOpening = false;
    std::shared_ptr<CInPlaceCombox*> m_gone;
};
