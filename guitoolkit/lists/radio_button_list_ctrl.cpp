/*
 * Turns the list's check boxes into a single choice by watching state changes and keeping the
 * chosen row in m_selected. Prepare sets the styles and state images when the window is created or
 * subclassed; OnChildNotify then unchecks the previous row and moves the highlight.
 */
#include "guitoolkit/lists/radio_button_list_ctrl.h"

#include "guitoolkit/lists/list_resources.h"
#include "platform/ui/app/resources.h"

using namespace vexa::ui;

CRadioButtonListCtrl::CRadioButtonListCtrl() {
    OnMessage(WM_CREATE, [this](Message&) {
        Prepare();
        return LRESULT(0);
    });
}

void CRadioButtonListCtrl::PreSubclassWindow() {
    Prepare();
}

void CRadioButtonListCtrl::Prepare() {
    CWnd::ModifyStyle(0, LVS_REPORT);
    SetExtendedStyle(LVS_EX_CHECKBOXES);
    if (m_style != STYLE_RADIO)
        return;
    // Starting from a new image list keeps a second call from appending the strip again.
    m_stateImages = CImageList();
    m_stateImages.Create(16, 16, 0, 0, 1);
    const uint32_t bitmap = m_threeState ? kRadioThreeStateBitmap : kRadioBitmap;
    const QPixmap strip = Resources::Instance().LoadBitmap(bitmap);
    if (!strip.isNull())
        m_stateImages.Add(strip.toImage(), RGB(255, 255, 255));
    SetImageList(&m_stateImages, LVSIL_STATE);
}

bool CRadioButtonListCtrl::OnChildNotify(Message& notice, LRESULT* result) {
    const auto* nm = notice.Payload<NMLISTVIEW>();
    if (m_style != STYLE_RADIO || notice.message != WM_NOTIFY || !nm || nm->hdr.code != LVN_ITEMCHANGED)
        return false;
    *result = 0;
    const int row = nm->iItem;
    // Changes of selection or focus alone stop here, which also ends the recursion from the
    // SetItemState calls below.
    if (row == -1 || !((nm->uNewState ^ nm->uOldState) & LVIS_STATEIMAGEMASK))
        return false;
    // The state image number sits in bits 12 to 15: 0x2000 gives 2 (checked), 0x1000 gives 1
    // (unchecked).
    const uint32_t image = (nm->uNewState & LVIS_STATEIMAGEMASK) >> 12;
    if (row == m_selected && image == 1) {
        SetItemState(row, 0, LVIS_SELECTED | LVIS_FOCUSED);
    } else if (row != m_selected && image == 2) {
        // m_selected still names the old row during SetCheck, so a notice raised by that call
        // takes the branch above and clears the old row's highlight.
        const int previous = m_selected;
        if (previous >= 0)
            SetCheck(previous, false);
        m_selected = row;
    }
    if (image == 2) {
        for (int r = 0; r < GetItemCount(); ++r)
            SetItemState(r, 0, LVIS_SELECTED | LVIS_FOCUSED);
        SetItemState(m_selected, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
    }
    // Handled only with a result other than 0: the parent sees every item change.
    return false;
}
