#pragma once
// A push button that shows a colour and a drop-down arrow. Its style word holds the picker's options; the
// face is drawn by DrawColorPicker, which a subclass may replace. The colour may be none (CLR_NONE, -1).

#include "platform/ui/gdi/image_list.h"
#include "platform/ui/gdi/types.h"
#include "platform/ui/wnd/button.h"

#include <cstdint>

namespace vexa::ui {

class CDC;

class CXTPColorPicker : public CButton {
public:
    CXTPColorPicker();

    void SetColor(COLORREF color);
    COLORREF GetColor() const { return m_color; }
    // Black or white, whichever reads better on color.
    static COLORREF GetContrastColor(COLORREF color);

    // The picker's option bits.
    uint32_t GetPickerStyle() const { return m_pickerStyle; }
    void SetPickerStyle(uint32_t style) { m_pickerStyle = style; }
    // The flat look; the visual-theme look.
    void SetFlatStyle(bool flat) { m_flat = flat; }
    bool GetFlatStyle() const { return m_flat; }
    void SetUseVisualStyle(bool use) { m_visualStyle = use; }
    bool GetUseVisualStyle() const { return m_visualStyle; }
    // The gap between the button's edge and its content.
    int GetBorderGap() const { return m_borderGap; }
    // Checked or pushed.
    bool IsPressed();

    // The colour rectangle, the caption and the arrow over the face.
    virtual void DrawColorPicker(CDC* dc);

protected:
    void OnPaint() override;

private:
    COLORREF m_color = 0;
    uint32_t m_pickerStyle = 0;
    bool m_flat = false;
    bool m_visualStyle = false;
    int m_borderGap = 4;
};

} // namespace vexa::ui
