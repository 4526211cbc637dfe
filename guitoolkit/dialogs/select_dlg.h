#pragma once
// A "Select" dialog: a report-view list under a search box, returning what the caller takes from the
// selected rows. The caller fills the list, finds rows and collects the selection through three borrowed
// interfaces; Enter in the search box searches instead of closing, and a double click on a row acts as OK.

#include "platform/ui/dlg/dialog.h"
#include "platform/ui/wnd/list_ctrl.h"

#include <string>
#include <vector>

class CSelectDlg : public vexa::ui::CDialog {
public:
    static const uint32_t IDD;

    // Finds a row of the list by the search string in one column.
    class SearchIntf {
    public:
        explicit SearchIntf(int column) : m_column(column) {}
        virtual ~SearchIntf() = default;
        SearchIntf(const SearchIntf&) = default;
        SearchIntf& operator=(const SearchIntf&) = default;
        // exact non-zero: a cell equal to the search string, else one containing it.
        virtual bool Search(vexa::ui::CListCtrl* list, int exact) = 0;
        void SetSearchStr(const std::string& text) { m_searchStr = text; }

    protected:
        std::string m_searchStr;
        int m_column;
    };

    class GetSelectedIntf {
    public:
        virtual ~GetSelectedIntf() = default;
        virtual void GetSelected(vexa::ui::CListCtrl* list) = 0;
    };

    class FillListIntf {
    public:
        virtual ~FillListIntf() = default;
        virtual void InitList(vexa::ui::CListCtrl* list) = 0;
        virtual void FillList(vexa::ui::CListCtrl* list) = 0;
    };

    // The interfaces are borrowed; search may be null (a search by the first column's text).
    CSelectDlg(FillListIntf* fill, GetSelectedIntf* get, const std::string& caption,
               SearchIntf* search = nullptr, vexa::ui::CWnd* parent = nullptr);

    vexa::ui::CListCtrl& List() { return m_list; }

    bool PreTranslateMessage(vexa::ui::Message& msg) override;

protected:
    bool OnInitDialog() override;
    void DoDataExchange(vexa::ui::CDataExchange& dx) override;
    void OnOK() override { OnBnClickedOk(); }
    vexa::ui::LRESULT DefWindowProc(vexa::ui::Message& msg) override;
    // OK and a double click: the get interface collects the selection, the dialog ends with IDOK.
    void OnBnClickedOk();

private:
    void RunSearch();

    std::string m_searchStr;
    vexa::ui::CListCtrl m_list;
    FillListIntf* m_fill;
    GetSelectedIntf* m_get;
    SearchIntf* m_search;
    std::string m_caption;
};

// A search by the text of one column (case-sensitive); the first matching row is selected and focused.
class CSimpleSearch : public CSelectDlg::SearchIntf {
public:
    explicit CSimpleSearch(int column = 0) : SearchIntf(column) {}
    bool Search(vexa::ui::CListCtrl* list, int exact) override;
};

// Collects the column's text of every selected row, in row order.
class CSimpleGetSelected : public CSelectDlg::GetSelectedIntf {
public:
    explicit CSimpleGetSelected(int column = 0) : m_column(column) {}
    void GetSelected(vexa::ui::CListCtrl* list) override;

    std::vector<std::string> m_selected;
    int m_column;
};
