#pragma once
// A command-bar combo box listing the installed font families. Its drop-down list may be drawn by its
// owner (list-box styles LBS_OWNERDRAWFIXED, LBS_HASSTRINGS): each entry then comes to DrawItem.

#include "platform/ui/toolkit/xtp_tool_bar.h"
#include "platform/ui/wnd/check_list_box.h"
#include "platform/ui/wnd/owner_draw.h"

#include <cstdint>
#include <memory>

namespace vexa::ui {

class CXTPCommandBars;

class CXTPControlFontComboBox : public CXTPControlComboBox {
public:
    // fontTypes: which kinds of font the list takes (kept for the owner; every family is listed).
    explicit CXTPControlFontComboBox(int fontTypes = 0, uint32_t id = 0);

    int GetFontTypes() const { return m_fontTypes; }
    // Fills the list with the installed font families of the character set, sorted, without duplicates.
    void EnumFontFamiliesEx(uint8_t charSet);

    // The command bars of the drop-down bar (borrowed).
    void SetCommandBars(CXTPCommandBars* commandBars) { m_commandBars = commandBars; }
    CXTPCommandBars* GetCommandBars() const { return m_commandBars; }
    // The drop-down list's own styles.
    uint32_t GetListBoxStyle() const { return m_listBoxStyle; }
    void ModifyListBoxStyle(uint32_t remove, uint32_t add) { m_listBoxStyle = (m_listBoxStyle & ~remove) | add; }

    // Draws one entry of an owner-drawn list; the default draws its text plainly.
    virtual void DrawItem(DRAWITEMSTRUCT* dis);

    std::unique_ptr<CXTPControl> Clone(bool recursive = false) const override;

    // Copies the list and settings into another font combo.
    void CopyTo(CXTPControlFontComboBox& other) const;

private:
    int m_fontTypes;
    CXTPCommandBars* m_commandBars = nullptr;
    uint32_t m_listBoxStyle = 0;
};

} // namespace vexa::ui
