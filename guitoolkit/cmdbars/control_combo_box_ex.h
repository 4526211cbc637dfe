#pragma once
// Command-bar combo boxes: one whose field takes four two-digit fields separated by colons through a mask,
// one whose chosen list text never reaches its field, and a font combo that shows every font name in its
// own face.

#include "platform/ui/toolkit/xtp_control_combo_box_edit_ctrl.h"
#include "platform/ui/toolkit/xtp_control_font_combo_box.h"
#include "platform/ui/toolkit/xtp_mask_edit.h"
#include "platform/ui/toolkit/xtp_tool_bar.h"

#include <cstdint>
#include <memory>
#include <string>

namespace vexa::ui {
class CXTPCommandBars;
}

// The masked field of CControlComboBoxEx: "00:00:00:00" once its window exists.
class CControlComboBoxEditEx : public vexa::ui::CXTPMaskEditT<vexa::ui::CXTPControlComboBoxEditCtrl> {
protected:
    int OnCreate() override;
};

class CControlComboBoxEx : public vexa::ui::CXTPControlComboBox {
public:
    explicit CControlComboBoxEx(uint32_t id = 0) : CXTPControlComboBox(id) {}

    std::unique_ptr<vexa::ui::CXTPControl> Clone(bool recursive = false) const override;
    // The field the box edits in: a masked one, not yet a window.
    std::unique_ptr<vexa::ui::CXTPControlComboBoxEditCtrl> CreateEditControl() override;
};

class CControlComboBoxPopup : public vexa::ui::CXTPControlComboBox {
public:
    explicit CControlComboBoxPopup(uint32_t id = 0) : CXTPControlComboBox(id) {}

    std::unique_ptr<vexa::ui::CXTPControl> Clone(bool recursive = false) const override;
    // Always empty: choosing from the list leaves the item's text out of the field.
    std::string GetListBoxText(int index) const override;
};

class CControlComboBoxCustomDraw : public vexa::ui::CXTPControlFontComboBox {
public:
    // The installed font families, in an owner-drawn list whose drop-down bar belongs to commandBars.
    explicit CControlComboBoxCustomDraw(vexa::ui::CXTPCommandBars* commandBars = nullptr, uint32_t id = 0);

    std::unique_ptr<vexa::ui::CXTPControl> Clone(bool recursive = false) const override;
    // The entry's selection or window-coloured background, then its font name in a 10-point font of that
    // face, 3 pixels from the left.
    void DrawItem(vexa::ui::DRAWITEMSTRUCT* dis) override;
};
