#pragma once
// The one-line edit box a map view places over a label to edit its text where it stands: a device name,
// a port name, a label's alias or value. Ending the edit (Enter, Tab, Esc, a navigation key, or losing the
// focus) commits the text with the checks the label's kind asks for; refusals show a message and post 0x681
// to the owner window, an accepted device name posts 0x687 with the device, and a change sends 0x43F to the
// page's window. The box closes itself after the commit and deletes itself once its window is gone,
// clearing the creator's pointer registered with SetThis.

#include "graphics/kinds.h"
#include "platform/ui/wnd/edit.h"

#include <cstdint>
#include <string>

class CCompLabel;

class CEmbedEdit : public vexa::ui::CEdit {
public:
    static constexpr uint32_t WM_EDIT_REFUSED = Code(PageMessage::EditRefused);
    static constexpr uint32_t WM_DEVICE_NAME_COMMITTED = Code(PageMessage::DeviceNameCommitted);
    static constexpr uint32_t WM_PAGE_CHANGED = Code(PageMessage::Changed);

    // Creates and shows the box over the label. firstKey is the key that started the edit: 1 (none) and
    // Enter put the caret at the end, Backspace deletes the last character, Tab and the keys from space to
    // Down select everything, any other code replaces the text as a typed character. Only a box started
    // with 1 lets the navigation keys move the caret instead of ending the edit.
    CEmbedEdit(vexa::ui::CWnd* parent, vexa::ui::CRect& rect, uint32_t id, CCompLabel* label,
               uint32_t firstKey);
    ~CEmbedEdit() override;

    void SetThis(CEmbedEdit** owner) { m_owner = owner; }
    // Commits the text and closes the box; a second end, or one while another box commits, does nothing.
    void EndEdit();

    uint32_t GetEndKey() const { return m_endKey; }
    const vexa::ui::CRect& GetBoxRect() const { return m_rect; }

    // A system character (Alt with a key) is swallowed, so it reaches neither the box nor its parents;
    // every other key goes on as usual.
    bool PreTranslateMessage(vexa::ui::Message& msg) override;

protected:
    int OnCreate() override;
    void OnKeyDown(uint32_t vk, uint32_t repeat, uint32_t flags) override;
    void OnChar(uint32_t ch, uint32_t repeat, uint32_t flags) override;
    void OnKillFocus(vexa::ui::CWnd* next) override;
    uint32_t OnGetDlgCode() override;
    void PostNcDestroy() override;

private:
    // Ends by giving the focus back to the parent.
    void EndByFocus(uint32_t key);
    void Commit();
    vexa::ui::CWnd* OwnerWindow() const { return GetParent(); }
    void Refuse(const std::string& message);

    std::string m_startText;
    uint32_t m_endKey = 0;
    bool m_endsOnNavigation = true;
    vexa::ui::CRect m_rect;
    CCompLabel* m_label = nullptr;
    CEmbedEdit** m_owner = nullptr;
    bool m_ended = false;
};
