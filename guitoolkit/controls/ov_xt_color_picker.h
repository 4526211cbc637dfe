#pragma once
// A colour-picker button with its own face: the colour as a black-framed rectangle (none for no colour),
// the caption centred over it in the colour's contrast colour, and a black arrow at the right.

#include "platform/ui/toolkit/xtp_color_picker.h"

class OVXTColorPicker : public vexa::ui::CXTPColorPicker {
    DECLARE_DYNCREATE(OVXTColorPicker)

public:
    // The toolkit picker with option bit 0x80 added to its style word.
    OVXTColorPicker();

    void DrawColorPicker(vexa::ui::CDC* dc) override;
};

// The option bit the picker sets; it selects nothing beyond the toolkit picker's own behaviour.
constexpr uint32_t kOVColorPickerStyleBit = 0x80;
