#pragma once
// A list whose check boxes behave as radio buttons: checking a row unchecks the row checked before and makes
// the new row the only selected one; the boxes are drawn with radio-button images (GuiRes bitmap 5323, or
// the three-state 761). In check-box style it is a plain list with check boxes. Every reflected notice
// still reaches the parent, so it sees each item change.

#include "platform/ui/gdi/image_list.h"
#include "platform/ui/wnd/list_ctrl.h"

class CRadioButtonListCtrl : public vexa::ui::CListCtrl {
public:
    enum Style { STYLE_RADIO = 0, STYLE_CHECKBOX = 1 };

    CRadioButtonListCtrl();

    // Both settings take effect when the window is made or subclassed.
    void SetStyle(Style style) { m_style = style; }
    void SetRadio3State(bool on) { m_threeState = on; }
    int GetSelectedItem() const { return m_selected; }

protected:
    void PreSubclassWindow() override;
    bool OnChildNotify(vexa::ui::Message& notice, vexa::ui::LRESULT* result) override;

private:
    void Prepare();

    vexa::ui::CImageList m_stateImages;
    int m_selected = -1;
    Style m_style = STYLE_RADIO;
    bool m_threeState = false;
};
