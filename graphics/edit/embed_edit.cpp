/*
 * Runs an in-place text edit over a map label, from the key that opens it to the write-back into
 * the page. The constructor fills the box and replays the opening key; after that, ending keys and
 * focus loss meet in EndEdit, which runs Commit once per box. Commit picks a branch by the label's
 * kind, changes the page and label, or calls Refuse. EndEdit then resizes the label, repaints its
 * surroundings and posts the close message, and PostNcDestroy frees the object. A file-wide flag
 * shared by all boxes blocks re-entry while message boxes are open.
 */
#include "graphics/edit/embed_edit.h"

#include "core/text/stl_helper.h"
#include "graphics/comp/comp_device.h"
#include "graphics/kinds.h"
#include "graphics/label/comp_label.h"
#include "graphics/link/comp_link.h"
#include "graphics/map/map_comp_finder.h"
#include "graphics/map/net_map.h"
#include "networkmodel/address/ip_address.h"
#include "platform/os/path_resolve.h"
#include "platform/ui/dlg/message_box.h"
#include "platform/ui/wnd/input_state.h"
#include "platform/ui/wnd/message.h"
#include "platform/ui/wnd/messages.h"

#include <QString>

#include <algorithm>

using vexa::ui::CRect;
using vexa::ui::CWnd;

namespace {

constexpr const char* kCaption = "Orvant Corrin";

// One commit at a time: its message boxes move the focus, which would end the edit again.
bool g_committing = false;

// Strips leading spaces only, so "  R1 " becomes "R1 ". Text made of spaces alone becomes empty,
// which lets Commit's empty-name checks catch it.
std::string TrimLeft(const std::string& text) {
    const size_t at = text.find_first_not_of(' ');
    return at == std::string::npos ? std::string() : text.substr(at);
}

bool IsNavigationKey(uint32_t vk) {
    return vk == vexa::ui::VK_PRIOR || vk == vexa::ui::VK_NEXT || vk == vexa::ui::VK_LEFT ||
           vk == vexa::ui::VK_UP || vk == vexa::ui::VK_RIGHT || vk == vexa::ui::VK_DOWN;
}

// The flag is set before the message is sent, so a handler already sees the page as modified. A
// page without a parent window just gets the flag.
void MarkChanged(CNetMap* page) {
    page->SetModified(true);
    if (CWnd* wnd = page->GetParentWnd())
        wnd->SendMessage(CEmbedEdit::WM_PAGE_CHANGED);
}

} // namespace

CEmbedEdit::CEmbedEdit(CWnd* parent, CRect& rect, uint32_t id, CCompLabel* label, uint32_t firstKey)
    : m_rect(rect), m_label(label) {
    if (label)
        m_startText = CCompLabel::ShortenPortChannel(label->IsShowAlias() ? label->GetValueAlias()
                                                                          : label->GetValueString());
    // With firstKey 1 the arrow and page keys stay with the caret unless Ctrl is held; see
    // OnKeyDown.
    m_endsOnNavigation = firstKey != 1;
    if (!Create(vexa::ui::WS_CHILD | vexa::ui::WS_VISIBLE | vexa::ui::WS_BORDER | vexa::ui::ES_AUTOHSCROLL,
                rect, parent, id))
        return;
    UseParentFont();
    SetWindowText(m_startText);
    SetFocus();
    // Caret positions are counted in QString characters, not in bytes: "é" takes two bytes in
    // UTF-8 but one position.
    const int end = static_cast<int>(QString::fromStdString(m_startText).size());
    if (firstKey == 1 || firstKey == vexa::ui::VK_RETURN) {
        SetSel(end, end);
    } else if (firstKey == vexa::ui::VK_BACK) {
        SetSel(end, end);
        SendMessage(vexa::ui::WM_CHAR, vexa::ui::VK_BACK);
    } else if (firstKey == vexa::ui::VK_TAB || (firstKey >= 32 && firstKey <= 40)) {
        SetSel(0, -1);
    } else {
        // Selecting everything first makes the replayed character overwrite the old text instead
        // of being added to it.
        SetSel(0, -1);
        SendMessage(vexa::ui::WM_CHAR, firstKey);
    }
}

// The creator's pointer is cleared only while it still refers to this box, so a newer box stored
// there is left alone.
CEmbedEdit::~CEmbedEdit() {
    if (m_owner && *m_owner == this)
        *m_owner = nullptr;
}

int CEmbedEdit::OnCreate() {
    if (m_label && (m_label->IsDeviceLabel() || m_label->IsPortNameLabel() || m_label->IsUnderIconLabel()))
        SetLimitText(64);
    return 0;
}

bool CEmbedEdit::PreTranslateMessage(vexa::ui::Message& msg) {
    constexpr uint32_t kWmSysChar = 0x0106;
    return msg.message == kWmSysChar;
}

// Asks for every key, because dialog handling would otherwise take Tab, Enter and Esc before
// OnChar could end the edit with them.
uint32_t CEmbedEdit::OnGetDlgCode() {
    return vexa::ui::DLGC_WANTALLKEYS;
}

void CEmbedEdit::PostNcDestroy() {
    if (m_owner && *m_owner == this)
        *m_owner = nullptr;
    // Forgotten before the delete, so the destructor does not touch the creator's pointer again.
    // Deleting itself means the box must be created with new.
    m_owner = nullptr;
    delete this;
}

void CEmbedEdit::EndByFocus(uint32_t key) {
    // Stored before the focus moves, since losing the focus runs the whole commit at once through
    // OnKillFocus. The later EndEdit call then finds m_ended set and returns.
    m_endKey = key;
    if (CWnd* parent = GetParent())
        parent->SetFocus();
    // Without a focus change (the window was not focused) the edit still ends here.
    EndEdit();
}

void CEmbedEdit::OnKeyDown(uint32_t vk, uint32_t repeat, uint32_t flags) {
    if (IsNavigationKey(vk) && (m_endsOnNavigation || vexa::ui::GetKeyState(vexa::ui::VK_CONTROL) < 0)) {
        EndByFocus(vk);
        return;
    }
    CEdit::OnKeyDown(vk, repeat, flags);
}

void CEmbedEdit::OnChar(uint32_t ch, uint32_t repeat, uint32_t flags) {
    if (ch == vexa::ui::VK_ESCAPE) {
        // Escape does not bypass Commit; it puts the starting text back and ends the edit the same
        // way as Enter.
        SetWindowText(m_startText);
        EndByFocus(ch);
        return;
    }
    if (ch == vexa::ui::VK_TAB || ch == vexa::ui::VK_RETURN) {
        EndByFocus(ch);
        return;
    }
    CEdit::OnChar(ch, repeat, flags);
    // Measured after the base class has inserted the character; the two spaces leave some room at
    // the end. A box 80 wide at left 10 with text measuring 120 gets right 130, or 100 if the
    // parent's client area ends there. Deleting text does not narrow it.
    const int width = GetTextWidth(GetWindowText() + "  ");
    if (width > m_rect.Width()) {
        m_rect.right = m_rect.left + width;
        if (CWnd* parent = GetParent())
            m_rect.right = std::min(m_rect.right, parent->GetClientRect().right);
        MoveWindow(m_rect, true);
    }
}

void CEmbedEdit::OnKillFocus(CWnd* next) {
    CEdit::OnKillFocus(next);
    EndEdit();
}

void CEmbedEdit::EndEdit() {
    if (g_committing || m_ended)
        return;
    // Set before Commit, so focus changes during the commit cannot start a second one. A box
    // turned away because another is committing keeps m_ended false and can still end later.
    m_ended = true;
    g_committing = true;
    Commit();
    g_committing = false;
    CWnd* owner = OwnerWindow();
    if (owner && owner->IsWindow()) {
        // Must follow Commit, so that the label is measured with its final text.
        if (m_label)
            m_label->AdjustSize(owner, true);
        CRect area = m_rect;
        area.InflateRect(20, 20);
        owner->InvalidateRect(&area);
    }
    // Closed from the event loop, so that no handler still running uses the box after it is gone.
    if (IsWindow())
        PostMessage(vexa::ui::WM_CLOSE);
}

// The notice is posted rather than sent, so the owner handles it from the event loop, after the
// message box is closed and the commit has unwound.
void CEmbedEdit::Refuse(const std::string& message) {
    CWnd* owner = OwnerWindow();
    vexa::ui::MessageBox(message, kCaption, vexa::ui::MB_OK, owner);
    if (owner)
        owner->PostMessage(WM_EDIT_REFUSED);
}

void CEmbedEdit::Commit() {
    CNetMap* page = m_label ? m_label->GetNetMap() : nullptr;
    if (!page)
        return;
    std::string text = GetWindowText();
    CCompLabel& label = *m_label;

    if (label.IsShowAlias()) {
        if (text != label.GetValueAlias()) {
            label.SetValueAlias(text);
            page->SetModified(true);
            label.ShowAlias(true, nullptr);
        }
        MarkChanged(page);
        return;
    }

    if (label.IsDeviceNameLabel(true)) {
        text = TrimLeft(text);
        // An unchanged name skips the checks, as the duplicate search would find the label's own
        // device.
        if (text != label.GetDeviceName()) {
            if (page->GetMapCompFinder()->FindDevice(text.c_str())) {
                Refuse("Device of the same name already exists in the Vexa, please enter another name.");
                return;
            }
            if (text.empty()) {
                Refuse("The name can not be empty.");
                return;
            }
            page->ChangeDeviceName(label.GetParentCompID(), text);
            page->SetModified(true);
        }
        label.SetDeviceName(text);
        label.SetValueString(text);
        // Looks the device up by its new name, so this has to come after ChangeDeviceName.
        if (CWnd* owner = OwnerWindow())
            owner->PostMessage(
                WM_DEVICE_NAME_COMMITTED,
                reinterpret_cast<vexa::ui::WPARAM>(page->GetMapCompFinder()->FindDevice(text.c_str())));
        MarkChanged(page);
        return;
    }

    if (label.IsPortNameLabel()) {
        text = TrimLeft(text);
        if (text.empty()) {
            Refuse("Device port name can not be empty.");
            return;
        }
        bool sitePort = false, switchPort = false;
        CCompBase* comp = page->GetComponentByID(static_cast<uint32_t>(label.GetParentCompID()));
        if (auto* link =
                comp && IsBaseType(comp, BaseType::Link) ? dynamic_cast<CCompLink*>(comp) : nullptr) {
            // Finds which end of the link this label belongs to by comparing device and port names
            // without regard to case, then notes what kind of component sits at that end.
            for (int end = 0; end < 2; ++end) {
                if (!vexa::os::EqualNoCase(link->GetDevName(end), label.GetDeviceName()) ||
                    !vexa::os::EqualNoCase(link->GetPortName(end), label.GetPortName()))
                    continue;
                if (CCompBase* at = page->GetComponentByID(link->GetLinkCompID(end))) {
                    sitePort = sitePort || IsType(at, CompType::Site);
                    switchPort = switchPort || IsType(at, CompType::SwitchPort);
                }
            }
        }
        // These ports keep their names: an edit is refused, and unchanged text returns without
        // touching the page. The box text went through ShortenPortChannel, so for a switch port
        // "po1" is turned into "p-channel1" before it is compared with the label's value.
        if (sitePort || switchPort) {
            if (switchPort)
                StlHelper::replaceString(text, "po", "p-channel");
            if (text != label.GetValueString()) {
                SetWindowText(label.GetValueString());
                Refuse(switchPort ? "Switch port label can not be changed."
                                  : "Site port label can not be changed.");
            }
            return;
        }
        // The page is given the label's old port name to find the port, so the label may be
        // updated only afterwards.
        page->ChangePortName(label.GetParentCompID(), label.GetDeviceName(), label.GetPortName(), text);
        label.SetPortName(text);
        label.SetValueString(text);
        MarkChanged(page);
        return;
    }

    // Changed text of this value type is stored only if it passes the address check; otherwise the
    // label silently keeps its old value. The check works on a copy, so the label receives the
    // text exactly as typed.
    if (text != label.GetValueString() && label.GetValueType() == 5) {
        std::string address = text;
        if (IpAddress::isValidIpAddress2(address)) {
            label.SetValueString(text);
            page->SetModified(true);
        }
        return;
    }
    label.SetValueString(text);
    MarkChanged(page);
}
