/*
 * Shows one topic's hint page in a child view inside a dialog, with a check box to hide the hint
 * next time. Opening reads the topic's saved choice, creates and places the view and raises the
 * shared g_bTipViewShow flag. OK stores the choice, Cancel leaves the settings alone, and both
 * clear the flag.
 */
#include "guitoolkit/html/dlg_tip_view.h"

#include "core/settings/conf.h"
#include "guitoolkit/html/tip_view.h"
#include "guitoolkit/html/tip_view_helper.h"
#include "platform/ui/app/resources.h"
#include "platform/ui/dlg/message_box.h"
#include "platform/ui/wnd/messages.h"

#include <QWidget>

bool CDlgTipView::g_bTipViewShow = false;

namespace {

// Dialog 133 in pixels: the page's frame, the OK button and the check box below it.
void EnsureTemplate() {
    using vexa::ui::CRect;
    using vexa::ui::DialogControl;
    using K = vexa::ui::DialogControlKind;
    vexa::ui::Resources& res = vexa::ui::Resources::Instance();
    // The template is registered once; later dialogs find it and skip the work.
    if (res.FindDialog(CDlgTipView::IDD))
        return;
    const auto control = [](K kind, uint32_t id, const char* text, CRect rect) {
        DialogControl c;
        c.kind = kind;
        c.id = id;
        c.text = text;
        c.rect = rect;
        return c;
    };
    res.AddDialog(
        CDlgTipView::IDD,
        vexa::ui::DialogTemplate{"",
                                 true,
                                 vexa::ui::CSize(460, 262),
                                 {control(K::DefButton, vexa::ui::IDOK, "OK", CRect(348, 232, 423, 255)),
                                  control(K::Static, CDlgTipView::IDC_TIP_FRAME, "", CRect(9, 8, 449, 226)),
                                  control(K::CheckBox, CDlgTipView::IDC_HIDE_NEXT_TIME,
                                          "Hide this hint next time", CRect(12, 236, 146, 252))}});
}

} // namespace

// The comma expression registers the template before the base constructor receives its id.
CDlgTipView::CDlgTipView(int noHideOption, vexa::ui::CWnd* parent)
    : CDialog((EnsureTemplate(), IDD), parent), m_noHideOption(noHideOption) {}

CDlgTipView::~CDlgTipView() {
    if (m_view)
        m_view->DestroyWindow();
}

bool CDlgTipView::OnInitDialog() {
    CDialog::OnInitDialog();
    SetWindowText(m_title);
    // Without the check box or a topic there is nothing to look up. A topic with no stored choice
    // starts unticked.
    if (m_noHideOption == 0 && m_topic) {
        const std::string file = TipSettingsFile();
        m_bHideNextTime = CConf(file.c_str()).GetBoolValue(m_topic, "Hide", false) ? 1 : 0;
    }
    m_view = std::make_unique<CTipView>();
    m_view->SetTopic(m_topic);
    if (!m_view->Create(this, vexa::ui::CRect(), IDC_TIP_VIEW, vexa::ui::WS_CHILD | vexa::ui::WS_VISIBLE))
        vexa::ui::MessageBox("Cannot create the tip view.", {}, vexa::ui::MB_OK, this);
    // The view was created with an empty rectangle and gets its real place here.
    MoveTipView();
    // Sent by hand after SetTopic, so the topic is known when the view does its first update.
    if (m_view->IsWindow())
        m_view->SendMessage(vexa::ui::WM_INITIALUPDATE);
    if (QWidget* box = GetControl(IDC_HIDE_NEXT_TIME))
        box->setVisible(m_noHideOption == 0);
    // Runs after the setting was read, so the check box shows it.
    UpdateData(false);
    g_bTipViewShow = true;
    return true;
}

void CDlgTipView::DoDataExchange(vexa::ui::CDataExchange& dx) {
    vexa::ui::DDX_Check(dx, IDC_HIDE_NEXT_TIME, m_bHideNextTime);
}

void CDlgTipView::MoveTipView() {
    // A size message can arrive before the view exists.
    if (!m_view || !m_view->IsWindow())
        return;
    QWidget* frame = GetControl(IDC_TIP_FRAME);
    if (!frame)
        return;
    const QRect r = frame->geometry().adjusted(2, 2, -2, -2);
    // QRect::right() is left + width - 1, so the edges are computed from the width and height. A
    // frame at 9,8 sized 440 by 218 gives 11,10 to 447,224.
    m_view->MoveWindow(vexa::ui::CRect(r.left(), r.top(), r.left() + r.width(), r.top() + r.height()), true);
}

void CDlgTipView::OnSize(uint32_t type, int cx, int cy) {
    CDialog::OnSize(type, cx, cy);
    MoveTipView();
}

void CDlgTipView::OnOK() {
    // Copies the check box into m_bHideNextTime; on failure the dialog stays open and nothing is
    // stored.
    if (!UpdateData(true))
        return;
    if (m_noHideOption == 0 && m_topic) {
        const std::string file = TipSettingsFile();
        CConf(file.c_str()).SetValue(m_topic, "Hide", m_bHideNextTime ? "1" : "0");
    }
    g_bTipViewShow = false;
    EndDialog(vexa::ui::IDOK);
}

void CDlgTipView::OnCancel() {
    g_bTipViewShow = false;
    EndDialog(vexa::ui::IDCANCEL);
}
