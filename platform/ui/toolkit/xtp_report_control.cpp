/*
 * Keeps records, the rows that stand for them and a QTreeWidget in step by giving a record, its
 * row and its top-level tree item the same index. AddRecord only stores; Populate drops the old
 * rows and builds rows and tree items anew from m_records and m_columns. The focus lives in
 * m_focused and is written from two sides: by the tree's current-item signal, and by SetFocusedRow
 * and Populate, which block that signal while they change the tree.
 */
#include "platform/ui/toolkit/xtp_report_control.h"

#include <QHeaderView>
#include <QTreeWidget>

namespace vexa::ui {

CXTPReportRecordItem* CXTPReportRecord::AddItem(std::unique_ptr<CXTPReportRecordItem> item) {
    if (!item)
        return nullptr;
    m_items.push_back(std::move(item));
    return m_items.back().get();
}

CXTPReportRecordItem* CXTPReportRecord::GetItem(int index) const {
    return index >= 0 && index < GetItemCount() ? m_items[static_cast<size_t>(index)].get() : nullptr;
}

CXTPReportRow* CXTPReportRows::GetAt(int index) const {
    return index >= 0 && index < GetCount() ? m_rows[static_cast<size_t>(index)].get() : nullptr;
}

// Steps by the index stored in row. With rows 0 to 4, row 2 gives row 3 and row 4 gives itself, so
// a loop over the rows has to stop when the answer equals its argument; null comes only from an
// empty list.
CXTPReportRow* CXTPReportRows::GetNext(CXTPReportRow* row) const {
    if (m_rows.empty())
        return nullptr;
    if (!row)
        return GetAt(0);
    CXTPReportRow* next = GetAt(row->GetIndex() + 1);
    return next ? next : row;
}

CXTPReportRow* CXTPReportRows::GetPrev(CXTPReportRow* row) const {
    if (m_rows.empty())
        return nullptr;
    if (!row)
        return GetAt(GetCount() - 1);
    CXTPReportRow* prev = GetAt(row->GetIndex() - 1);
    return prev ? prev : row;
}

CXTPReportControl::CXTPReportControl() = default;

CXTPReportControl::~CXTPReportControl() {
    ReleaseWindow();
}

bool CXTPReportControl::Create(uint32_t style, const CRect& rect, CWnd* parent, uint32_t id) {
    return CWnd::Create(parent, rect, id, style | WS_CHILD);
}

QWidget* CXTPReportControl::CreateWidget(QWidget* parent) {
    m_tree = new QTreeWidget(parent);
    m_tree->setRootIsDecorated(false);
    m_tree->setSelectionMode(QAbstractItemView::SingleSelection);
    m_tree->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_tree->header()->setStretchLastSection(false);
    QObject::connect(m_tree, &QTreeWidget::currentItemChanged, m_tree, [this](QTreeWidgetItem* now) {
        // Without a current item the index is -1, which GetAt turns into null, so losing the
        // current item also clears the focus.
        const int index = now ? m_tree->indexOfTopLevelItem(now) : -1;
        m_focused = m_rows ? m_rows->GetAt(index) : nullptr;
    });
    return m_tree;
}

int CXTPReportControl::AddColumn(const std::string& caption, int width) {
    m_columns.push_back(caption);
    m_widths.push_back(width);
    if (m_tree) {
        QStringList labels;
        for (const std::string& c : m_columns)
            labels << QString::fromStdString(c);
        m_tree->setColumnCount(static_cast<int>(m_columns.size()));
        m_tree->setHeaderLabels(labels);
        m_tree->setColumnWidth(static_cast<int>(m_columns.size()) - 1, width);
    }
    return static_cast<int>(m_columns.size()) - 1;
}

CXTPReportRecord* CXTPReportControl::AddRecord(std::unique_ptr<CXTPReportRecord> record) {
    if (!record)
        return nullptr;
    m_records.push_back(std::move(record));
    return m_records.back().get();
}

void CXTPReportControl::Populate() {
    m_focused = nullptr;
    if (m_tree) {
        // m_rows still holds the old rows here, so a current-item signal during the clearing could
        // set m_focused to a row about to be deleted.
        const QSignalBlocker quiet(m_tree);
        m_tree->clear();
    }
    m_rows = std::make_unique<CXTPReportRows>();
    for (const auto& record : m_records) {
        const int index = m_rows->GetCount();
        m_rows->m_rows.push_back(std::make_unique<CXTPReportRow>(record.get(), index));
        if (!m_tree)
            continue;
        auto* item = new QTreeWidgetItem();
        for (int c = 0; c < static_cast<int>(m_columns.size()); ++c)
            if (const CXTPReportRecordItem* cell = record->GetItem(c))
                item->setText(c, QString::fromStdString(cell->GetCaption()));
        const QSignalBlocker quiet(m_tree);
        m_tree->addTopLevelItem(item);
    }
}

void CXTPReportControl::SetFocusedRow(CXTPReportRow* row) {
    // The index is read from row itself, so row must still be alive. A row of another control
    // fails the pointer comparison and the focus stays.
    if (row && (!m_rows || m_rows->GetAt(row->GetIndex()) != row))
        return;
    m_focused = row;
    if (!m_tree)
        return;
    const QSignalBlocker quiet(m_tree);
    QTreeWidgetItem* item = row ? m_tree->topLevelItem(row->GetIndex()) : nullptr;
    m_tree->setCurrentItem(item);
    if (item)
        m_tree->scrollToItem(item);
}

} // namespace vexa::ui
