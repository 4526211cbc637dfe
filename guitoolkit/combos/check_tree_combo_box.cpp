/*
 * Turns the ticks of a drop-down tree into a caption. CreatePopupWnd builds the tree as the drop
 * window; when WM_GETSELECTTEXT reaches it, its handler asks the call-back, or a default one, to
 * join item texts with the tree's separator. The text goes back through a string pointer in
 * wParam, so sender and tree must share a process.
 */
#include "guitoolkit/combos/check_tree_combo_box.h"

#include "guitoolkit/combos/drop_wnd.h"
#include "guitoolkit/combos/list_separator.h"
#include "guitoolkit/trees/tree_resources.h"
#include "platform/ui/app/resources.h"

using namespace vexa::ui;

std::string ICheckTreeCallBack::GetSelectText(CCheckTreeCtrl* tree, const std::string& separator) {
    std::string text;
    HTREEITEM item = tree->GetFirstCheckedItem();
    while (item) {
        text += tree->GetItemText(item);
        text += separator;
        HTREEITEM next = nullptr;
        // Moving to the sibling passes over everything beneath a ticked item, so its branch is
        // named once. The sibling may be ticked itself, so it is tested before the search goes on
        // from it.
        if (HTREEITEM sibling = tree->GetNextSiblingItem(item)) {
            next = tree->IsItemChecked(sibling) ? sibling : tree->GetNextCheckedItem(sibling);
        } else if (HTREEITEM parent = tree->GetParentItem(item)) {
            if (HTREEITEM uncle = tree->GetNextSiblingItem(parent))
                next = tree->IsItemChecked(uncle) ? uncle : tree->GetNextCheckedItem(uncle);
        }
        item = next;
    }
    // Each round appended a separator, so the last one is cut: "A;B;" becomes "A;B".
    if (!text.empty() && text.size() >= separator.size())
        text.resize(text.size() - separator.size());
    return text;
}

CCheckTreeCtrl::CCheckTreeCtrl() : m_separator(UserListSeparator().substr(0, 9)) {
    OnMessage(CUserComboBox::WM_GETSELECTTEXT, [this](Message& m) { return GetSelectText(m.wParam, m.lParam); });
}

LRESULT CCheckTreeCtrl::GetSelectText(WPARAM wParam, LPARAM) {
    auto* out = reinterpret_cast<std::string*>(wParam);
    ICheckTreeCallBack fallback;
    std::string text = (m_callBack ? m_callBack : &fallback)->GetSelectText(this, m_separator);
    if (out)
        *out = std::move(text);
    return 0;
}

CCheckTreeComboBox::CCheckTreeComboBox() = default;

CCheckTreeComboBox::~CCheckTreeComboBox() = default;

CCheckTreeCtrl* CCheckTreeComboBox::GetTreeControl() const {
    return dynamic_cast<CCheckTreeCtrl*>(GetDropWnd());
}

std::unique_ptr<CWnd> CCheckTreeComboBox::CreatePopupWnd() {
    auto tree = std::make_unique<CDropWnd<CCheckTreeCtrl>>(this);
    constexpr uint32_t kStyle = WS_CHILD | WS_CLIPSIBLINGS | TVS_HASBUTTONS | TVS_HASLINES | TVS_LINESATROOT |
                                TVS_DISABLEDRAGDROP | TVS_SHOWSELALWAYS | TVS_CHECKBOXES | TVS_FULLROWSELECT;
    if (!tree->CreateDrop(kStyle, kDropId))
        return nullptr;
    // Filled once, so a later drop window reuses the images rather than adding them twice. White
    // is the mask colour; without the bitmap the tree is still made.
    if (!m_images.IsCreated()) {
        m_images.Create(16, 16, ILC_MASK, 0, 1);
        const QPixmap strip = Resources::Instance().LoadBitmap(kCheckStateBitmap);
        if (!strip.isNull())
            m_images.Add(strip.toImage(), RGB(255, 255, 255));
    }
    tree->SetImageList(&m_images, TVSIL_STATE);
    return tree;
}
