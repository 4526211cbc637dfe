#pragma once
// The search action over one column of a report control: from the focused row it walks down or up (no wrap)
// and focuses the first row whose item in the search column contains the text. The text is compared with
// case, whatever the match-case choice says.

#include "guitoolkit/find/find_str_dlg.h"

namespace vexa::ui {
class CXTPReportControl;
}

class CFindXTPReportAction : public FindActionIntf {
public:
    explicit CFindXTPReportAction(vexa::ui::CXTPReportControl* report = nullptr) : m_report(report) {}
    CFindXTPReportAction(const CFindXTPReportAction&) = default;
    CFindXTPReportAction& operator=(const CFindXTPReportAction&) = default;

    void SetReportCtrl(vexa::ui::CXTPReportControl* report) { m_report = report; }
    void SetFindColIndex(int col) { m_findCol = col; }

    // False without rows, at a row without a record or without an item in the search column, and when no
    // row further on matches.
    bool FindNext(const FIND_CONTEXT* context) override;
    // Tells the user that the search reached its end.
    void PromptFindEnd() override;

private:
    vexa::ui::CXTPReportControl* m_report; // borrowed
    int m_findCol = 0;
};
