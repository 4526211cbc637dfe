#pragma once
// The "Font Bar" over a serial edit inside a toolkit dialog: font and size boxes, bold, italic, underline,
// strike-out, text colour, paragraph format (bullets, numbering) and, on request, a hyperlink button whose
// command the dialog handles. The bar is docked in the dialog's command bars, or a child window of the
// dialog that the wrapper owns.

#include "platform/ui/toolkit/xtp_tool_bar.h"
#include "platform/ui/wnd/cmd_target.h"

#include <QIcon>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class CSerialEdit;

namespace vexa::ui {
class CXTPDialog;
}

// Command ids of the bar.
constexpr uint32_t ID_FONT_BAR_TEXT_COLOR = 34129;
constexpr uint32_t ID_FONT_BAR_BOLD = 34130;
constexpr uint32_t ID_FONT_BAR_ITALIC = 34131;
constexpr uint32_t ID_FONT_BAR_UNDERLINE = 34132;
constexpr uint32_t ID_FONT_BAR_FONT = 34133;
constexpr uint32_t ID_FONT_BAR_SIZE = 34134;
constexpr uint32_t ID_FONT_BAR_COLOR_SELECTOR = 34135;
constexpr uint32_t ID_FONT_BAR_STRIKEOUT = 121;
constexpr uint32_t ID_FONT_BAR_PARAGRAPH = 122;
constexpr uint32_t ID_FONT_BAR_BULLETS = 123;
constexpr uint32_t ID_FONT_BAR_NUMBERING = 124;
constexpr uint32_t ID_FONT_BAR_HYPERLINK = 10056;

class CSerialEditWrapper : public vexa::ui::CCmdTarget {
public:
    static constexpr int32_t lMaxSize = 16777215;

    CSerialEditWrapper(CSerialEdit& edit, vexa::ui::CXTPDialog* dialog, bool hyperlink);
    ~CSerialEditWrapper() override;
    CSerialEditWrapper(const CSerialEditWrapper&) = delete;
    CSerialEditWrapper& operator=(const CSerialEditWrapper&) = delete;

    // Once the dialog window and the edit exist: sets the edit up and installs the bar; 1.
    int Init(int docked, const std::string& defaultFont);
    // The edit's default character format: face and size (points as text).
    void InitFontFormat(const std::string& fontName, const std::string& fontSize);
    vexa::ui::CXTPToolBar* GetToolBar() const { return m_pToolBar; }
    bool HasOwnIcons() const { return m_bOwnIcons; }

    // The size text in twips (points x 20); 0 when it is no number above 0.
    static int32_t SizeToTwips(const std::string& text);
    // Twips as point text ("10", "10.5").
    static std::string TwipsToPoints(int32_t twips);

protected:
    void LoadIcons();
    void InstallToolbar();
    void InitCombBoxFont(vexa::ui::CXTPControlComboBox& box);
    void InitCombBoxFontSize(vexa::ui::CXTPControlComboBox& box);
    void InitFont();
    void InitFontSize();
    // The bar's execute notification; true when handled.
    bool OnExecute(int code, vexa::ui::CXTPControl& control);
    void OnTextColor();

private:
    void BindCommands();
    QIcon OwnIcon(size_t index) const;

    int m_nFontBoxWidth = 130;
    int m_nSizeBoxWidth = 45;
    vexa::ui::CXTPDialog* m_pDialog;
    vexa::ui::CXTPToolBar* m_pToolBar = nullptr;
    int m_nDocked = 0;
    CSerialEdit* m_pEdit;
    bool m_bOwnIcons = false;
    bool m_bHyperlink;
    std::vector<QIcon> m_imageList;
    std::string m_strDefaultFont;
    std::unique_ptr<vexa::ui::CXTPToolBar> m_ownBar;
};
