#pragma once
// The font dialog with its colour list disabled, whatever the flags ask for.

#include "platform/ui/dlg/font_dialog.h"
#include "platform/ui/gdi/gdi_objects.h"
#include "platform/ui/gdi/types.h"

#include <cstdint>

namespace vexa::ui {
class CDC;
class CWnd;
} // namespace vexa::ui

constexpr uint32_t CF_SCREENFONTS = 0x001;
constexpr uint32_t CF_EFFECTS = 0x100;

class CCustFontDialog {
public:
    // A null font starts from the default one; the printer context is not used.
    explicit CCustFontDialog(const vexa::ui::LOGFONT* initial = nullptr,
                             uint32_t flags = CF_SCREENFONTS | CF_EFFECTS, vexa::ui::CDC* printer = nullptr,
                             vexa::ui::CWnd* parent = nullptr);
    virtual ~CCustFontDialog() = default;

    // IDOK or IDCANCEL; on IDOK the chosen font and colour are kept.
    virtual int DoModal();
    const vexa::ui::LOGFONT& GetLogFont() const { return m_lf; }
    vexa::ui::COLORREF GetColor() const { return m_color; }

private:
    vexa::ui::FontDialogRequest m_request;
    vexa::ui::LOGFONT m_lf;
    vexa::ui::COLORREF m_color = 0;
};
