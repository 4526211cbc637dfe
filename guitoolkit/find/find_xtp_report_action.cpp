/*
 * Steps through the report's rows from the focused one and moves the focus to the first match. The
 * focus is the only memory between calls, so the next search goes on from the row found last.
 */
#include "guitoolkit/find/find_xtp_report_action.h"

#include "platform/ui/dlg/message_box.h"
#include "platform/ui/toolkit/xtp_report_control.h"

using namespace vexa::ui;

bool CFindXTPReportAction::FindNext(const FIND_CONTEXT* context) {
    if (!context || !m_report)
        return false;
    CXTPReportRows* rows = m_report->GetRows();
    if (!rows)
        return false;
    if (context->direction != 0 && context->direction != 1)
        return false;
    const bool down = context->direction == 1;
    CXTPReportRow* examined = m_report->GetFocusedRow();
    CXTPReportRow* candidate = down ? rows->GetNext(examined) : rows->GetPrev(examined);
    // The walk ends at a null row, and also when the step returns the row just examined, which
    // would otherwise loop for ever.
    while (candidate && candidate != examined) {
        const CXTPReportRecord* record = candidate->GetRecord();
        if (!record)
            return false;
        const CXTPReportRecordItem* item = record->GetItem(m_findCol);
        if (!item)
            return false;
        // An empty text is found at position 0, so it matches the first row examined.
        if (item->GetCaption().find(context->text) != std::string::npos) {
            m_report->SetFocusedRow(candidate);
            return true;
        }
        examined = candidate;
        candidate = down ? rows->GetNext(examined) : rows->GetPrev(examined);
    }
    return false;
}

void CFindXTPReportAction::PromptFindEnd() {
    MessageBox("The Corrin has finished searching.", {}, MB_OK | MB_ICONINFORMATION);
}
