#pragma once
// A combo that keeps a tool tip showing its current text (for texts wider than the combo) and widens its
// drop-down list to fit the widest entry when it opens.

#include "platform/ui/wnd/combo_box.h"
#include "platform/ui/wnd/tool_tip_ctrl.h"

#include <cstdint>

class CComboBoxTip : public vexa::ui::CComboBox {
public:
    CComboBoxTip() = default;
    ~CComboBoxTip() override;

    // A null text is ignored; activate true turns the tip on, false leaves it as it is.
    void SetToolTipText(const char* text, bool activate = true);
    // The selected entry's text as the tip, when an entry is selected.
    void SetCurToolTipText(bool activate = true);
    // 0xFFFFFFFF takes the stored minimum; another non-zero width becomes the new minimum (0 is used once).
    // A width narrower than the widest entry becomes that entry's width plus 9.
    void SetDroppedWidthExt(uint32_t width);
    uint32_t GetMinDroppedWidth() const { return m_nMinDropWidth; }

    int RecordLastSel();
    // Selects the recorded entry again, when one was recorded.
    void ResetLastSel();
    int GetLastSel() const { return m_nLastSel; }

    // The standard selection change; the new text becomes the active tip.
    int SetCurSel(int index);

    bool PreTranslateMessage(vexa::ui::Message& msg) override;
    const vexa::ui::CToolTipCtrl& GetToolTip() const { return m_tip; }

protected:
    void InitToolTip();
    bool OnNotifyReflect(uint32_t code) override;

private:
    uint32_t m_nMinDropWidth = 120;
    vexa::ui::CToolTipCtrl m_tip;
    int m_nLastSel = -1;
};
