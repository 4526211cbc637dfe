#pragma once
// A dialog built in code that hosts the edits under test: each edit is attached to an edit control of the
// dialog, as a dialog's code attaches it, and the dialog records the notices and colour requests it gets.

#include "platform/ui/dlg/dialog.h"
#include "platform/ui/gdi/gdi_objects.h"
#include "platform/ui/wnd/edit.h"

#include <cstdint>
#include <vector>

class EditHostDlg : public vexa::ui::CDialog {
public:
    // The brush the dialog answers colour requests with; null answers none.
    const vexa::ui::CBrush* brush = nullptr;
    // EN_CHANGE notices, by control id.
    std::vector<uint32_t> changes;
    std::vector<uint32_t> commands;

    // Adds an edit control with the id and attaches edit to it (call after Open).
    bool Attach(vexa::ui::CWnd& edit, uint32_t id) {
        AddControl({vexa::ui::DialogControlKind::Edit, id, "",
                    vexa::ui::CRect(10, 10 + 30 * Count(), 200, 34 + 30 * Count())});
        ++m_count;
        return edit.SubclassDlgItem(id, this);
    }
    bool Open() { return CreateDialogWindow(); }

protected:
    const vexa::ui::CBrush* OnCtlColor(vexa::ui::CDC*, vexa::ui::CWnd*, uint32_t) override { return brush; }
    vexa::ui::LRESULT WindowProc(vexa::ui::Message& msg) override {
        if (msg.message == vexa::ui::WM_COMMAND) {
            if (vexa::ui::HIWORD(msg.wParam) == vexa::ui::EN_CHANGE)
                changes.push_back(vexa::ui::LOWORD(msg.wParam));
            else
                commands.push_back(vexa::ui::LOWORD(msg.wParam));
        }
        return CDialog::WindowProc(msg);
    }

private:
    int Count() const { return m_count; }
    int m_count = 0;
};
