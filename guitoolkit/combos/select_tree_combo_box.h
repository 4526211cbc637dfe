#pragma once
// The drop-down host combo with a plain tree as its drop window: the user picks one item by clicking or
// double-clicking it, the drop-down closes and the caption shows the item. Which items may be picked, what a
// pick does and what the caption says are the call-back's to decide; the defaults take any item and show its
// text.

#include "guitoolkit/combos/user_combo_box.h"
#include "platform/ui/gdi/image_list.h"
#include "platform/ui/wnd/tree_ctrl.h"

#include <string>

class ISelectTreeCallBack {
public:
    virtual ~ISelectTreeCallBack() = default;
    virtual bool CanSelectChange(vexa::ui::CTreeCtrl* tree, vexa::ui::HTREEITEM item);
    virtual void OnSelectChange(vexa::ui::CTreeCtrl* tree, vexa::ui::HTREEITEM item);
    virtual std::string GetSelectText(vexa::ui::CTreeCtrl* tree, vexa::ui::HTREEITEM item);
};

class CSelectTreeCtrl : public vexa::ui::CTreeCtrl {
public:
    CSelectTreeCtrl();

    // Borrowed; null gives the defaults.
    void SetCallBack(ISelectTreeCallBack* callBack) { m_callBack = callBack; }
    vexa::ui::CWnd* GetAttachWnd() const { return m_attachWnd; }
    void SetAttachWnd(vexa::ui::CWnd* wnd) { m_attachWnd = wnd; }
    // Sets whether a caret change the call-back accepts runs OnSelectChange at once.
    void IsNotifyOnSelectChange(bool notify) { m_notifyOnSelectChange = notify; }

    // WM_GETSELECTTEXT: for an accepted caret item runs OnSelectChange, fills the std::string that wParam
    // points to and answers 0; otherwise -1.
    vexa::ui::LRESULT GetSelectText(vexa::ui::WPARAM wParam, vexa::ui::LPARAM lParam);

protected:
    bool RoutesInput() const override { return true; }
    void OnLButtonDblClk(uint32_t flags, vexa::ui::CPoint pt) override;
    void OnLButtonUp(uint32_t flags, vexa::ui::CPoint pt) override;
    bool OnChildNotify(vexa::ui::Message& notice, vexa::ui::LRESULT* result) override;

private:
    ISelectTreeCallBack& CallBack();
    // Asks the host to close the drop-down.
    void SendClose();

    vexa::ui::CWnd* m_attachWnd = nullptr;
    ISelectTreeCallBack* m_callBack = nullptr;
    bool m_notifyOnSelectChange = false;
    ISelectTreeCallBack m_default;
};

class CSelectTreeComboBox : public CUserComboBox {
public:
    CSelectTreeComboBox();
    ~CSelectTreeComboBox() override;

    // The drop window, to fill; null before the combo's window exists.
    CSelectTreeCtrl* GetTreeControl() const;

protected:
    std::unique_ptr<vexa::ui::CWnd> CreatePopupWnd() override;

private:
    vexa::ui::CImageList m_images; // made empty, never filled
};
