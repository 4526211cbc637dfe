#pragma once
// A light sortable list: a header click sorts its column by the column's sort type (text, number, date or
// none), each click reversing that column's direction; columns from a threshold on are kept at width 0 and
// the others at 39 pixels or more; rows are found by a keyword typed into a find box of the parent dialog
// (and again with F3); Shift-clicks on check boxes check or uncheck ranges. CListCtrlExtSort does one sort:
// it swaps each row's item data for a sort record while the list sorts and gives it back when it goes.

#include "core/runtime/ov_time.h"
#include "platform/ui/wnd/list_ctrl.h"

#include <array>
#include <string>
#include <vector>

enum tagListCtrlSortType {
    LISTSORT_TEXT = 0,
    LISTSORT_NUMBER = 1,
    LISTSORT_DATE = 2,
    LISTSORT_NONE = 3,
};

class CListCtrlExtSort {
public:
    CListCtrlExtSort() = default;
    // Replaces every row's item data by a record of it and its text in the column (type 3: nothing).
    CListCtrlExtSort(vexa::ui::CListCtrl* list, int column, tagListCtrlSortType type);
    ~CListCtrlExtSort();
    CListCtrlExtSort(const CListCtrlExtSort&) = delete;
    CListCtrlExtSort& operator=(const CListCtrlExtSort&) = delete;

    void SortItems(bool ascending);

    // The comparisons by record: number and date answer only 1 (the first goes after the second) or 0.
    struct Record {
        uint32_t data = 0;
        std::string text;
        long long number = 0;
        COleDateTime date;
    };
    static int CompareText(const Record* a, const Record* b, bool ascending);
    static int CompareNumber(const Record* a, const Record* b, bool ascending);
    static int CompareDate(const Record* a, const Record* b, bool ascending);

private:
    const Record* RecordOf(uint32_t key) const;

    tagListCtrlSortType m_type = LISTSORT_NONE;
    vexa::ui::CListCtrl* m_list = nullptr;
    std::vector<Record> m_records; // item data k + 1 names record k while the sort runs
};

class CListCtrlExt : public vexa::ui::CListCtrl {
public:
    CListCtrlExt();

    // Columns 0 to 30; column 31 always sorts as text.
    void SetColType(int col, tagListCtrlSortType type);
    tagListCtrlSortType GetColType(int col) const;
    void SetHideCol(int col) { m_hideFrom = col; }
    void Checkall();
    void Uncheckall();
    // Gives the rows between the anchor and row the anchor's check state, then makes row the anchor.
    void CheckShiftAll(int row);
    void SetLastCheckItem(int row) { m_checkAnchor = row; }
    // The image of the row's first column; 0 when the row does not exist.
    int GetImageIndex(int row) const;
    int InsertItemEx(int index, const std::string& text, const std::vector<std::string>& others);

    // ---- keyword search ----
    void SetKeyword(const char* text);
    // The next row whose first cell begins with the keyword (ignoring case). With a dialog, an empty keyword
    // is read from its edit box and the button shows "Find Next" while a search runs.
    bool FindByText(vexa::ui::CWnd* dialog, uint32_t editId, uint32_t buttonId);
    // Restarts the search when the dialog's edit box no longer holds the keyword.
    void ResetFind(vexa::ui::CWnd* dialog, uint32_t editId, uint32_t buttonId);
    bool IsFindCompleted() const { return m_findCompleted; }
    const std::string& GetKeyword() const { return m_keyword; }

protected:
    bool OnChildNotify(vexa::ui::Message& notice, vexa::ui::LRESULT* result) override;

private:
    void SortColumn(int col);
    vexa::ui::LRESULT OnCheckClick();

    bool m_findCompleted = true;
    int m_hideFrom = 100;
    int m_lastFound = -1;
    int m_checkAnchor = 0;
    std::string m_keyword;
    std::array<tagListCtrlSortType, 32> m_types{};
    std::array<int, 32> m_directions{};
};
