/*
 * Runs a set of dialog pages as tabs of one modal dialog and coordinates their validation and
 * applying. CreateWidget builds the frame and buttons, then OnInitDialog creates the page windows,
 * adds them as tabs and activates the first page. From then on m_active names the current page,
 * and a tab change counts only once the old page agrees to be left and the new one agrees to be
 * shown. The buttons send WM_COMMAND to the sheet, and both OK and Apply end in Apply.
 */
#include "platform/ui/dlg/property_sheet.h"

#include "platform/ui/dlg/message_box.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace vexa::ui {

// A page that has not been added to a sheet has nothing to enable, so the call does nothing.
void CPropertyPage::SetModified(bool changed) {
    if (m_sheet)
        m_sheet->EnableApply(changed);
}

CPropertySheet::CPropertySheet(const std::string& caption, CWnd* parent, uint32_t firstPage)
    : CDialog(0, parent), m_title(caption), m_first(static_cast<int>(firstPage)) {}

// Add pages before the sheet runs: the tabs are made once, in OnInitDialog. The back pointer set
// here is what lets SetModified reach the Apply button.
void CPropertySheet::AddPage(CPropertyPage* page) {
    page->m_sheet = this;
    m_pages.push_back(page);
}

void CPropertySheet::SetTitle(const std::string& title) {
    m_title = title;
    SetWindowText(title);
}

CPropertyPage* CPropertySheet::GetPage(int index) const {
    return index >= 0 && index < GetPageCount() ? m_pages[index] : nullptr;
}

QWidget* CPropertySheet::CreateWidget(QWidget* parent) {
    auto* dlg = new QDialog(parent);
    dlg->setWindowTitle(QString::fromStdString(m_title));
    if (m_hasFont)
        dlg->setFont(m_font);
    auto* column = new QVBoxLayout(dlg);
    m_tabs = new QTabWidget(dlg);
    column->addWidget(m_tabs, 1);
    auto* buttons = new QDialogButtonBox(dlg);
    QPushButton* ok = buttons->addButton("OK", QDialogButtonBox::AcceptRole);
    QPushButton* cancel = buttons->addButton("Cancel", QDialogButtonBox::RejectRole);
    QObject::connect(ok, &QPushButton::clicked, dlg, [this] { SendMessage(WM_COMMAND, IDOK, 0); });
    QObject::connect(cancel, &QPushButton::clicked, dlg, [this] { SendMessage(WM_COMMAND, IDCANCEL, 0); });
    // With PSH_NOAPPLYNOW set m_apply stays null, which EnableApply allows for.
    if (!(m_dwFlags & PSH_NOAPPLYNOW)) {
        m_apply = buttons->addButton("Apply", QDialogButtonBox::ApplyRole);
        m_apply->setEnabled(false);
        QObject::connect(m_apply, &QPushButton::clicked, dlg,
                         [this] { SendMessage(WM_COMMAND, ID_APPLY_NOW, 0); });
    }
    column->addWidget(buttons);
    return dlg;
}

bool CPropertySheet::OnInitDialog() {
    for (CPropertyPage* page : m_pages) {
        if (!page->CreateDialogWindow())
            continue;
        const std::string caption = page->m_caption.empty() ? page->GetWindowText() : page->m_caption;
        // A page keeps its layout's size: the sheet grows to hold the largest page.
        page->GetWidget()->setMinimumSize(page->GetWidget()->size());
        m_tabs->addTab(page->GetWidget(), QString::fromStdString(caption));
    }
    // Connected after the tabs are added, because adding the first tab already emits
    // currentChanged and would ask pages before a starting page is chosen.
    QObject::connect(m_tabs, &QTabWidget::currentChanged, m_tabs, [this](int index) {
        if (index == m_active)
            return;
        // Leaving a page validates it; a refusal goes back.
        CPropertyPage* old = GetPage(m_active);
        CPropertyPage* now = GetPage(index);
        // Going from page 0 to page 2 asks page 0 first, then page 2. If page 2 refuses, page 0
        // has already saved its data but stays current, and its OnSetActive is not called again.
        if ((old && !old->OnKillActive()) || (now && !now->OnSetActive())) {
            const QSignalBlocker block(m_tabs.data());
            m_tabs->setCurrentIndex(m_active);
            return;
        }
        m_active = index;
    });
    m_active = -1;
    // A first page past the end falls back to page 0.
    SetActivePage(m_first < GetPageCount() ? m_first : 0);
    return true;
}

bool CPropertySheet::SetActivePage(int index) {
    if (!m_tabs || index < 0 || index >= GetPageCount())
        return false;
    if (m_active < 0) { // the first page shown
        if (m_pages[index]->OnSetActive()) {
            m_active = index;
            const QSignalBlocker block(m_tabs.data());
            m_tabs->setCurrentIndex(index);
        }
        return m_active == index;
    }
    // The currentChanged handler runs inside this call and moves m_active only if both pages
    // agree, so the comparison below tells whether the switch held.
    m_tabs->setCurrentIndex(index);
    return m_active == index;
}

// Only the current page is validated here, since the others were validated when they were left.
// OnApply then runs in the order the pages were added; a refusal stops the loop, but the pages
// before it have already applied, and the Apply button keeps its state.
bool CPropertySheet::Apply() {
    CPropertyPage* current = GetPage(m_active);
    if (current && !current->OnKillActive())
        return false;
    for (CPropertyPage* page : m_pages)
        if (page->IsWindow() && !page->OnApply())
            return false;
    EnableApply(false);
    return true;
}

void CPropertySheet::EnableApply(bool on) {
    if (m_apply)
        m_apply->setEnabled(on);
}

void CPropertySheet::OnOK() {
    // A refusal by a page leaves the sheet open.
    if (Apply())
        EndDialog(IDOK);
}

bool CPropertySheet::OnCommand(uint32_t id) {
    if (id == ID_APPLY_NOW) {
        Apply();
        return true;
    }
    return CDialog::OnCommand(id);
}

} // namespace vexa::ui
