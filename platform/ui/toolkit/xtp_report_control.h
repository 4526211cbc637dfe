#pragma once
// The report control, as far as a search over its rows needs it: columns, records of text items, the rows
// that show them in record order, and one focused row. Populate builds the rows from the records.
//
// Records belong to the control; rows are made by Populate and live until the next Populate or the end of
// the window. A record item is found by the index it was added at.

#include "platform/ui/wnd/wnd.h"

#include <memory>
#include <string>
#include <vector>

class QTreeWidget;

namespace vexa::ui {

class CXTPReportControl;

class CXTPReportRecordItem {
public:
    explicit CXTPReportRecordItem(std::string caption = {}) : m_caption(std::move(caption)) {}
    virtual ~CXTPReportRecordItem() = default;
    // The text the item shows in its column.
    virtual std::string GetCaption() const { return m_caption; }
    void SetCaption(const std::string& caption) { m_caption = caption; }

private:
    std::string m_caption;
};

class CXTPReportRecord {
public:
    // Takes the item; its index is the number of items added before it.
    CXTPReportRecordItem* AddItem(std::unique_ptr<CXTPReportRecordItem> item);
    // Null for an index without an item.
    CXTPReportRecordItem* GetItem(int index) const;
    int GetItemCount() const { return static_cast<int>(m_items.size()); }

private:
    std::vector<std::unique_ptr<CXTPReportRecordItem>> m_items;
};

class CXTPReportRow {
public:
    CXTPReportRow(CXTPReportRecord* record, int index) : m_record(record), m_index(index) {}
    CXTPReportRecord* GetRecord() const { return m_record; }
    int GetIndex() const { return m_index; }

private:
    CXTPReportRecord* m_record; // borrowed from the control
    int m_index;
};

class CXTPReportRows {
public:
    int GetCount() const { return static_cast<int>(m_rows.size()); }
    // Null outside the rows.
    CXTPReportRow* GetAt(int index) const;
    // The row after (before) row; at the last (first) row that row itself. Without a row: the first (last).
    CXTPReportRow* GetNext(CXTPReportRow* row) const;
    CXTPReportRow* GetPrev(CXTPReportRow* row) const;

private:
    friend class CXTPReportControl;
    std::vector<std::unique_ptr<CXTPReportRow>> m_rows;
};

class CXTPReportControl : public CWnd {
public:
    CXTPReportControl();
    ~CXTPReportControl() override;

    bool Create(uint32_t style, const CRect& rect, CWnd* parent, uint32_t id);

    int AddColumn(const std::string& caption, int width);
    // Takes the record; it shows once Populate has run.
    CXTPReportRecord* AddRecord(std::unique_ptr<CXTPReportRecord> record);
    // Rebuilds the rows from the records; the focus goes.
    void Populate();
    // Null before the first Populate.
    CXTPReportRows* GetRows() const { return m_rows.get(); }
    CXTPReportRow* GetFocusedRow() const { return m_focused; }
    // Focuses, selects and shows the row (a row of this control, or null for none).
    void SetFocusedRow(CXTPReportRow* row);

protected:
    QWidget* CreateWidget(QWidget* parent) override;

private:
    QTreeWidget* m_tree = nullptr;
    std::vector<std::string> m_columns;
    std::vector<int> m_widths;
    std::vector<std::unique_ptr<CXTPReportRecord>> m_records;
    std::unique_ptr<CXTPReportRows> m_rows;
    CXTPReportRow* m_focused = nullptr;
};

} // namespace vexa::ui
