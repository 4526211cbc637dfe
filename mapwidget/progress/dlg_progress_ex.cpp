#include "mapwidget/progress/dlg_progress_ex.h"

#include "platform/ui/app/resources.h"

#include <QPalette>
#include <QProgressBar>
#include <QWidget>

#include <algorithm>
#include <climits>

namespace {

// The layout of dialog 3770 (232 x 45 dialog units, bar at 15,15 sized 201 x 14) in pixels at 96 DPI.
constexpr int kWidth = 348, kHeight = 73;
constexpr int kBarX = 22, kBarY = 24, kBarWidth = 301, kBarHeight = 23;

uint32_t EnsureTemplate() {
    auto& res = vexa::ui::Resources::Instance();
    if (!res.FindDialog(CDlgProgressEx::IDD)) {
        vexa::ui::DialogTemplate tpl;
        tpl.size = vexa::ui::CSize(kWidth, kHeight);
        res.AddDialog(CDlgProgressEx::IDD, tpl);
    }
    return CDlgProgressEx::IDD;
}

} // namespace

CDlgProgressEx::CDlgProgressEx(vexa::ui::CWnd* parent)
    : CDialog(EnsureTemplate(), parent), m_parent(parent) {}

CDlgProgressEx::~CDlgProgressEx() {
    if (IsWindow())
        DestroyWindow();
}

QWidget* CDlgProgressEx::CreateWidget(QWidget* parent) {
    QWidget* w = CDialog::CreateWidget(parent);
    w->setObjectName("CDlgProgressEx");
    w->setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    m_bar = new QProgressBar(w);
    m_bar->setObjectName("progress");
    m_bar->setGeometry(kBarX, kBarY, kBarWidth, kBarHeight);
    m_bar->setRange(0, 100);
    m_bar->setValue(0);
    m_bar->hide();
    return w;
}

bool CDlgProgressEx::OnInitDialog() {
    CDialog::OnInitDialog();
    if (QWidget* w = GetWidget()) {
        QPalette pal = w->palette();
        pal.setColor(QPalette::Window,
                     QColor(kBackColor & 0xFF, (kBackColor >> 8) & 0xFF, (kBackColor >> 16) & 0xFF));
        w->setPalette(pal);
        w->setAutoFillBackground(true);
    }
    return true;
}

bool CDlgProgressEx::Create(vexa::ui::CWnd* parent) {
    if (parent)
        m_parent = parent;
    if (!CreateDialogWindow())
        return false;
    ShowWindow(vexa::ui::SW_HIDE);
    return true;
}

void CDlgProgressEx::InitProgress(uint32_t total) {
    if (!IsWindow())
        return;
    if (total != 0 && m_bar) {
        m_bar->show();
        m_bar->setRange(0, static_cast<int>(std::min<uint32_t>(total, INT_MAX)));
        m_bar->setValue(0);
    }
    ShowWindow(vexa::ui::SW_SHOW);
    CenterWindow(m_parent);
}

void CDlgProgressEx::SetPos(int position) {
    if (!m_bar || !IsWindow())
        return;
    m_bar->setValue(position);
    // The caller blocks the event loop: paint now.
    GetWidget()->repaint();
}

int CDlgProgressEx::GetPos() const {
    return m_bar ? m_bar->value() : 0;
}
