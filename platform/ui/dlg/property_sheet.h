#pragma once
// Property sheets: a modal dialog of tabbed pages with OK, Cancel and (unless switched off) Apply. Each page
// is a dialog of its own layout with its own data exchange; leaving a page validates it, OK applies every
// page that was shown.

#include "platform/ui/dlg/dialog.h"

#include <QFont>
#include <QPointer>

#include <string>
#include <vector>

class QPushButton;
class QTabWidget;

namespace vexa::ui {

class CPropertySheet;

class CPropertyPage : public CDialog {
public:
    explicit CPropertyPage(uint32_t templateId) : CDialog(templateId) {}

    // The page becomes current; false keeps the previous one.
    virtual bool OnSetActive() { return true; }
    // The page is left (another tab, OK or Apply): validates and saves its data; false keeps it current.
    virtual bool OnKillActive() { return UpdateData(true); }
    // OK or Apply: the page takes its values into effect.
    virtual bool OnApply() { return true; }
    // Marks the sheet's Apply button enabled.
    void SetModified(bool changed = true);
    // The page's tab text (the layout's caption when empty).
    std::string m_caption;

private:
    friend class CPropertySheet;
    CPropertySheet* m_sheet = nullptr;
};

constexpr uint32_t PSH_NOAPPLYNOW = 0x0080;

class CPropertySheet : public CDialog {
public:
    explicit CPropertySheet(const std::string& caption, CWnd* parent = nullptr, uint32_t firstPage = 0);

    // The sheet's caption, kept for the window made later.
    void SetTitle(const std::string& title);
    // The page is borrowed and must live as long as the sheet runs.
    void AddPage(CPropertyPage* page);
    int GetPageCount() const { return static_cast<int>(m_pages.size()); }
    CPropertyPage* GetPage(int index) const;
    int GetActiveIndex() const { return m_active; }
    bool SetActivePage(int index);
    // The font of the sheet and every page.
    void SetSheetFont(const QFont& font) { m_font = font, m_hasFont = true; }
    uint32_t m_dwFlags = 0;

protected:
    QWidget* CreateWidget(QWidget* parent) override;
    bool OnInitDialog() override;
    void OnOK() override;
    bool OnCommand(uint32_t id) override;

private:
    friend class CPropertyPage;
    bool Apply();
    void EnableApply(bool on);

    std::string m_title;
    std::vector<CPropertyPage*> m_pages;
    int m_first = 0;
    int m_active = -1;
    QPointer<QTabWidget> m_tabs;
    QPointer<QPushButton> m_apply;
    QFont m_font;
    bool m_hasFont = false;
};

constexpr uint32_t ID_APPLY_NOW = 0x3021;

} // namespace vexa::ui
