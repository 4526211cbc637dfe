#pragma once
// The drop-down host combo with a check tree as its drop window: the user ticks items of a hierarchy and
// the caption names the ticked items joined by the user's list separator. How the ticked items become the
// caption is the call-back's to decide; the default names each ticked branch by its topmost ticked item.

#include "guitoolkit/combos/user_combo_box.h"
#include "guitoolkit/trees/multistate_tree.h"
#include "platform/ui/gdi/image_list.h"

#include <string>

class CCheckTreeCtrl;

class ICheckTreeCallBack {
public:
    virtual ~ICheckTreeCallBack() = default;
    // The caption for the tree's checked items.
    virtual std::string GetSelectText(CCheckTreeCtrl* tree, const std::string& separator);
};

class CCheckTreeCtrl : public CMultistateTree {
public:
    CCheckTreeCtrl();

    void SetSeparator(const std::string& separator) { m_separator = separator; }
    const std::string& GetSeparator() const { return m_separator; }
    // Borrowed; null gives the default text.
    void SetCallBack(ICheckTreeCallBack* callBack) { m_callBack = callBack; }
    vexa::ui::CWnd* GetAttachWnd() const { return m_attachWnd; }
    void SetAttachWnd(vexa::ui::CWnd* wnd) { m_attachWnd = wnd; }

    // WM_GETSELECTTEXT: fills the std::string that wParam points to; always 0.
    vexa::ui::LRESULT GetSelectText(vexa::ui::WPARAM wParam, vexa::ui::LPARAM lParam);

private:
    std::string m_separator;
    vexa::ui::CWnd* m_attachWnd = nullptr;
    ICheckTreeCallBack* m_callBack = nullptr;
};

class CCheckTreeComboBox : public CUserComboBox {
public:
    CCheckTreeComboBox();
    ~CCheckTreeComboBox() override;

    // The drop window, to fill and read; null before the combo's window exists.
    CCheckTreeCtrl* GetTreeControl() const;

protected:
    std::unique_ptr<vexa::ui::CWnd> CreatePopupWnd() override;

private:
    vexa::ui::CImageList m_images;
};
