#pragma once
// An edit box with a "More" button beside it, the browse editor of an editable list. "More" sends
// WM_EDITLIST_BROWSE, with the edit box's text as a std::string payload, to the window above the list (the
// browse box's parent's parent); the text the receiver leaves in the payload goes back into the edit box.
// Browsing is over when the edit box loses the focus with the mouse outside the browse box, or when the
// button loses the focus: the browse box then tells its parent with WM_COMMAND, code 16 and its own id.

#include "platform/ui/wnd/button.h"
#include "platform/ui/wnd/edit.h"

#include <memory>
#include <string>

constexpr uint32_t WM_EDITLIST_BROWSE = 0x500;
// The notification code of the editable list's editors (creation, and the end of browsing).
constexpr uint32_t EDITLIST_NOTIFY = 16;

class BrowseWndPart;

class CBrowseWnd : public vexa::ui::CWnd {
public:
    static constexpr uint32_t kEditId = 1;
    static constexpr uint32_t kMoreId = 2;

    CBrowseWnd();
    ~CBrowseWnd() override;

    // A hidden child window of parent.
    virtual bool Create(const vexa::ui::CRect& rect, vexa::ui::CWnd* parent, uint32_t id);

    void SetText(const std::string& text);
    std::string GetText() const;
    vexa::ui::CEdit* GetEdit() const;
    vexa::ui::CButton* GetMoreButton() const;

protected:
    int OnCreate() override;
    void OnSize(uint32_t type, int cx, int cy) override;
    void OnShowWindow(bool show, uint32_t status) override;
    void OnSetFocus(vexa::ui::CWnd* old) override;
    bool OnCommand(uint32_t id) override;

private:
    friend class BrowseWndPart;
    // A part lost the focus: the edit box only counts with the mouse outside.
    void PartLostFocus(bool fromEdit);
    void Layout(int cx, int cy);

    std::unique_ptr<vexa::ui::CEdit> m_edit;
    std::unique_ptr<vexa::ui::CButton> m_more;
};
