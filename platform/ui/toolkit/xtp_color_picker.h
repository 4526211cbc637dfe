#pragma once
// A push button that shows a colour and a drop-down arrow. Its style word holds the picker's options; the
// face is drawn by DrawColorPicker, which a subclass may replace. The colour may be none (CLR_NONE, -1).
// A click opens the colour pop-up under the button; a pick becomes the button's colour. The parent hears
// each step as WM_COMMAND with the button's id and a CPN_ code in the high word.

#include "platform/ui/gdi/image_list.h"
#include "platform/ui/gdi/types.h"
#include "platform/ui/toolkit/xtp_color_palette.h"
#include "platform/ui/wnd/button.h"
#include "platform/ui/wnd/runtime_class.h"

#include <QPointer>

#include <cstdint>

namespace vexa::ui {

class CDC;

// The picker's notifications to its parent.
constexpr uint32_t CPN_DROPDOWN = 0x0500;     // the pop-up opened
constexpr uint32_t CPN_SELENDOK = 0x0501;     // a colour was picked; GetColor has it
constexpr uint32_t CPN_SELENDCANCEL = 0x0502; // closed without a pick
constexpr uint32_t CPN_CLOSEUP = 0x0503;      // the pop-up closed, after either of the two

class CXTPColorPicker : public CButton {
    DECLARE_DYNCREATE_BASE(CXTPColorPicker)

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
    // The open pop-up, or null.
    CXTPColorPalette* GetPalette() const { return m_palette.data(); }

protected:
    void OnPaint() override;
    bool OnClicked() override;

private:
    void Notify(uint32_t code);

private:
    COLORREF m_color = 0;
    uint32_t m_pickerStyle = 0;
    bool m_flat = false;
    bool m_visualStyle = false;
    int m_borderGap = 4;
    QPointer<CXTPColorPalette> m_palette;
};

} // namespace vexa::ui
