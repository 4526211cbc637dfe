#pragma once
// A list that puts a progress bar into one column of every row: a bar is made when its row is inserted
// (ids from 100 up, announced to the parent as WM_COMMAND with code 16 and the bar's handle), goes with its
// row and follows column resizing. Bars follow the row order as long as rows are appended at the end.

#include "platform/ui/wnd/list_ctrl.h"
#include "platform/ui/wnd/progress_ctrl.h"

#include <memory>
#include <vector>

class CProgressListCtrl : public vexa::ui::CListCtrl {
public:
    CProgressListCtrl();
    ~CProgressListCtrl() override;

    // The column that gets the bars (set before rows are inserted); -1: none.
    void SetProgressCtrlColumn(int col) { m_column = col; }
    // The bar of the row (null when it has none).
    vexa::ui::CProgressCtrl* GetProgressCtrlByItem(int row) const;
    vexa::ui::CProgressCtrl* GetProgressCtrlByID(uint32_t id) const;

protected:
    bool OnChildNotify(vexa::ui::Message& notice, vexa::ui::LRESULT* result) override;

private:
    void OnRowInserted(int row);
    void OnRowDeleting(int row);
    void OnColumnTracked(int col);

    std::vector<std::unique_ptr<vexa::ui::CProgressCtrl>> m_bars;
    uint32_t m_nextId = 100;
    int m_column = -1;
};
