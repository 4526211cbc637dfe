#pragma once
// The invisible dialog that holds the process's hidden auto-size rich edit (control 10001), on which the
// RTF conversions measure and render.

#include "guitoolkit/richtext/autosize_rich_edit_ctrl.h"
#include "platform/ui/dlg/dialog.h"

class CDlgRichEdit : public vexa::ui::CDialog {
public:
    static constexpr uint32_t kTemplateId = 6661;
    static constexpr uint32_t kRichEditId = 10001;

    explicit CDlgRichEdit(vexa::ui::CWnd* parent = nullptr);

    CAutosizeRichEditCtrl& RichEdit() { return m_richEdit; }

protected:
    bool OnInitDialog() override;

private:
    vexa::ui::CSize m_size; // asked for by the template's own (hidden) rich edit; nothing reads it
    CAutosizeRichEditCtrl m_richEdit;
};
