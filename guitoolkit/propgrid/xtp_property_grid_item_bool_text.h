#pragma once
// A check-box item that also shows its value text beside the box.

#include "platform/ui/toolkit/xtp_property_grid.h"

#include <cstdint>
#include <string>

class CXTPPropertyGridItemBoolText : public vexa::ui::CXTPPropertyGridItemBool {
public:
    // bind, when given, follows the value (borrowed).
    CXTPPropertyGridItemBoolText(const std::string& caption, bool value = false, bool* bind = nullptr)
        : CXTPPropertyGridItemBool(caption, value, bind) {}

    // The value text one value-cell height to the right, then the check box.
    bool OnDrawItemValue(vexa::ui::CDC& dc, vexa::ui::CRect rcValue) override;
};

// A check-box bool-text item with the id and read-only flag; the caller's category takes it over.
CXTPPropertyGridItemBoolText* CreateBoolTextItem(uint32_t id, const std::string& caption, bool value,
                                                 bool readOnly);
