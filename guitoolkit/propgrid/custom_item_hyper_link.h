#pragma once
// A property-grid item that shows a hyperlink, in its value cell or across its whole row, and the in-place
// link window it uses. The link opens nothing: a click flips the item's state and reports its value.

#include "platform/ui/toolkit/xtp_hyper_link.h"
#include "platform/ui/toolkit/xtp_property_grid.h"

#include <string>

class CCustomItemHyperLink;

class CInplaceHyperLink : public vexa::ui::CXTPHyperLink {
public:
    explicit CInplaceHyperLink(CCustomItemHyperLink* item) : m_pItem(item) {}
    CCustomItemHyperLink* GetItem() const { return m_pItem; }

protected:
    // Flips the item's state, reports the value changed and runs the item's OnClicked.
    bool OnClicked() override;

private:
    CCustomItemHyperLink* m_pItem;
};

class CCustomItemHyperLink : public vexa::ui::CXTPPropertyGridItem {
public:
    // A full-row item has no caption of its own; the link shows linkText.
    CCustomItemHyperLink(const std::string& caption, const std::string& linkText, bool fullRow, bool state);
    ~CCustomItemHyperLink() override;

    bool GetBool() const { return m_bState; }
    void SetBool(bool state) { m_bState = state; }
    using CXTPPropertyGridItem::IsValueChanged;
    // True while the state is false.
    virtual bool IsValueChanged() { return !m_bState; }
    // For derived items: runs after a click.
    virtual void OnClicked() {}

    CInplaceHyperLink& GetLink() { return m_wndLink; }
    const std::string& GetLinkText() const { return m_strLinkText; }

protected:
    bool OnDrawItemValue(vexa::ui::CDC& dc, vexa::ui::CRect rcValue) override;
    void SetVisible(bool visible) override;
    void OnIndexChanged() override;

private:
    friend class CInplaceHyperLink;
    void CreateHyperLink();

    std::string m_strLinkText;
    bool m_bFullRow;
    bool m_bState;
    CInplaceHyperLink m_wndLink;
};
