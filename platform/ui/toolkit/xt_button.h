#pragma once
// An owner-drawn push button painted by an exchangeable theme. The Office-XP theme paints a flat face that
// lights up under the mouse and when checked.

#include "platform/ui/gdi/types.h"
#include "platform/ui/wnd/button.h"
#include "platform/ui/wnd/runtime_class.h"

#include <memory>

namespace vexa::ui {

class CDC;
class CXTButton;

class CXTButtonTheme {
public:
    virtual ~CXTButtonTheme() = default;
    // Paints the button's face, frame and caption for the item state.
    virtual void DrawItem(DRAWITEMSTRUCT* dis, CXTButton* button);
};

class CXTButtonThemeOfficeXP : public CXTButtonTheme {
public:
    // useOfficeFont: the caption keeps the button's own font rather than the theme's.
    explicit CXTButtonThemeOfficeXP(bool useOfficeFont = false) : m_useOfficeFont(useOfficeFont) {}
    bool UsesOfficeFont() const { return m_useOfficeFont; }
    void DrawItem(DRAWITEMSTRUCT* dis, CXTButton* button) override;

private:
    bool m_useOfficeFont;
};

class CXTButton : public CButton {
    DECLARE_DYNCREATE_BASE(CXTButton)

public:
    CXTButton();
    ~CXTButton() override;

    // The button takes the theme over; null puts the plain theme back.
    void SetTheme(CXTButtonTheme* theme);
    CXTButtonTheme* GetTheme() const { return m_theme.get(); }
    // Whether the mouse is over the button.
    bool IsHot() const { return m_hot; }
    // Checked state as the theme draws it, for push buttons too.
    void SetChecked(bool checked);
    bool GetChecked() const { return m_checked; }

    // The caption's font; none keeps the context's.
    void SetFont(const LOGFONT& font) { m_font = font; m_hasFont = true; }
    const LOGFONT* GetFont() const { return m_hasFont ? &m_font : nullptr; }

    void DrawItem(DRAWITEMSTRUCT* dis) override;

protected:
    void OnMouseMove(uint32_t flags, CPoint pt) override;
    LRESULT DefWindowProc(Message& msg) override;

private:
    std::unique_ptr<CXTButtonTheme> m_theme;
    bool m_hot = false;
    bool m_checked = false;
    LOGFONT m_font;
    bool m_hasFont = false;
};

} // namespace vexa::ui
