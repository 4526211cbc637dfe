/*
 * Applies one optional face and point size to a property sheet in two stages: the sheet's own
 * window as soon as the base class has created it, and the pages once the base class has
 * initialised the dialog. Set the font before the sheet is created, because SetTemplateFont only
 * stores the values and restyles nothing already built.
 */
#include "guitoolkit/dialogs/property_sheet_4_font.h"

#include <QDialogButtonBox>
#include <QPushButton>

CPropertySheet4Font::CPropertySheet4Font() : CPropertySheet("") {}

CPropertySheet4Font::CPropertySheet4Font(const char* caption, vexa::ui::CWnd* parent, uint32_t firstPage)
    : CPropertySheet(caption ? caption : "", parent, firstPage) {}

void CPropertySheet4Font::SetTemplateFont(const char* face, short size) {
    if (face)
        m_strFaceName = face;
    if (size > 0)
        m_nPointSize = size;
}

void CPropertySheet4Font::SetDlgTemplateFont(QWidget* window) const {
    if (!window)
        return;
    // Starting from the window's own font keeps its weight, style and any part the sheet leaves
    // unset.
    QFont font = window->font();
    if (!m_strFaceName.empty())
        font.setFamily(QString::fromStdString(m_strFaceName));
    if (m_nPointSize > 0)
        font.setPointSize(m_nPointSize);
    window->setFont(font);
}

QWidget* CPropertySheet4Font::CreateWidget(QWidget* parent) {
    QWidget* sheet = CPropertySheet::CreateWidget(parent);
    SetDlgTemplateFont(sheet);
    return sheet;
}

bool CPropertySheet4Font::OnInitDialog() {
    const bool result = CPropertySheet::OnInitDialog();
    for (int i = 0; i < GetPageCount(); ++i)
        SetDlgTemplateFont(GetPage(i)->GetWidget());
    // Captions are chosen by button role, not by present text, so they do not depend on the Qt
    // style or translation. A button in another role keeps its text, and a sheet without a button
    // box is left alone.
    if (auto* buttons = GetWidget()->findChild<QDialogButtonBox*>()) {
        for (QAbstractButton* b : buttons->buttons()) {
            switch (buttons->buttonRole(b)) {
            case QDialogButtonBox::AcceptRole:
                b->setText("OK");
                break;
            case QDialogButtonBox::RejectRole:
                b->setText("Cancel");
                break;
            case QDialogButtonBox::HelpRole:
                b->setText("Help");
                break;
            case QDialogButtonBox::ApplyRole:
                b->setText("&Apply");
                break;
            default:
                break;
            }
        }
    }
    return result;
}
