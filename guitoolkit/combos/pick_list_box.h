#pragma once
// The list window the completion controls show their matches in (private to this folder): texts in rows,
// one of them selected or none. Without WS_CHILD it is a frameless pop-up that stays on top and shows
// without taking the activation. Keys and clicks reach it as window messages; a derived list that does not
// pass them on keeps the default moves from happening (DefaultKeyDown, DefaultLButtonDown).

#include "platform/ui/wnd/wnd.h"

#include <cstdint>
#include <memory>
#include <string>

class QListWidget;

class CPickListBox : public vexa::ui::CWnd {
public:
    // The list style that keeps the entries in text order.
    static constexpr uint32_t kSorted = 0x0002;

    CPickListBox();
    ~CPickListBox() override;

    bool Create(uint32_t style, const vexa::ui::CRect& rect, vexa::ui::CWnd* parent, uint32_t id);

    // The new entry's index (sorted in place with kSorted, case ignored); -1 without a window.
    int AddString(const std::string& text);
    void ResetContent();
    int GetCount() const;
    std::string GetText(int index) const;
    int GetCurSel() const;
    // -1 clears the selection; -1 is answered for an index outside the list.
    int SetCurSel(int index);
    int GetItemHeight(int index) const;
    // The entry under a client point, or -1.
    int ItemFromPoint(vexa::ui::CPoint pt) const;
    vexa::ui::CRect GetItemRect(int index) const;

protected:
    QWidget* CreateWidget(QWidget* parent) override;
    void OnKeyDown(uint32_t vk, uint32_t repeat, uint32_t flags) override;
    void OnLButtonDown(uint32_t flags, vexa::ui::CPoint pt) override;
    // What the list does with a key or a press by itself: move or set the selection.
    void DefaultKeyDown(uint32_t vk);
    void DefaultLButtonDown(vexa::ui::CPoint pt);

private:
    class ViewportRelay;
    QListWidget* List() const;
    std::unique_ptr<ViewportRelay> m_relay;
};
