#include "guitoolkit/richtext/rich_text_resources.h"

#include "guitoolkit/richtext/autosize_rich_edit_ctrl.h"
#include "guitoolkit/richtext/dlg_rich_edit.h"
#include "platform/ui/app/resources.h"
#include "platform/ui/dlg/menu.h"

using namespace vexa::ui;

void RegisterRichTextResources() {
    Resources& res = Resources::Instance();

    CMenu popup;
    popup.AppendMenu(MF_STRING, ID_FORMAT_FONT, "Font");
    popup.AppendMenu(MF_SEPARATOR);
    popup.AppendMenu(MF_STRING, ID_EDIT_CUT, "Cut");
    popup.AppendMenu(MF_STRING, ID_EDIT_COPY, "Copy");
    popup.AppendMenu(MF_STRING, ID_EDIT_PASTE, "Paste");
    popup.AppendMenu(MF_SEPARATOR);
    popup.AppendMenu(MF_STRING, ID_EDIT_SELECT_ALL, "Select All");
    CMenu menu;
    menu.AppendPopup("RichEdit", std::move(popup));
    res.AddMenu(CAutosizeRichEditCtrl::kMenuId, std::move(menu));

    // 320 x 199 dialog units of an 8-point dialog font, in pixels. The template's own rich edit stays
    // hidden and unused, so the layout leaves it out.
    DialogTemplate tpl;
    tpl.caption = "Dialog";
    tpl.size = CSize(480, 323);
    tpl.controls.push_back({DialogControlKind::DefButton, IDOK, "OK", CRect(395, 11, 470, 34)});
    tpl.controls.push_back({DialogControlKind::Button, IDCANCEL, "Cancel", CRect(395, 39, 470, 62)});
    res.AddDialog(CDlgRichEdit::kTemplateId, std::move(tpl));
}
