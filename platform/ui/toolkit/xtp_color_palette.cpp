/*
 * Shows a fixed table of colours as a grid in a pop-up and reports the pick through handlers.
 * CellRect is the single source of the layout: painting and hit testing both go through it. Mouse
 * and keyboard share one hot index, and both end in Pick. Every way of closing passes through
 * hideEvent, which schedules the deletion and reports a close without a pick.
 */
#include "platform/ui/toolkit/xtp_color_palette.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

#include <algorithm>

namespace vexa::ui {

namespace {

constexpr int kMargin = 3;

// Rounds up so that a part-filled last row still counts: 32 colours in 8 columns give 39 / 8 = 4
// rows, and a 33rd would give 5.
int RowCount() {
    return (static_cast<int>(CXTPColorPalette::Colors().size()) + CXTPColorPalette::kColumns - 1) /
           CXTPColorPalette::kColumns;
}

} // namespace

const std::vector<COLORREF>& CXTPColorPalette::Colors() {
    // Greys, then full, dark and light shades of red, orange, yellow, green, cyan, blue, violet and magenta.
    static const std::vector<COLORREF> colors = {
        RGB(0, 0, 0),       RGB(64, 64, 64),    RGB(96, 96, 96),    RGB(128, 128, 128), RGB(160, 160, 160),
        RGB(192, 192, 192), RGB(224, 224, 224), RGB(255, 255, 255), RGB(255, 0, 0),     RGB(255, 128, 0),
        RGB(255, 255, 0),   RGB(0, 255, 0),     RGB(0, 255, 255),   RGB(0, 0, 255),     RGB(128, 0, 255),
        RGB(255, 0, 255),   RGB(128, 0, 0),     RGB(128, 64, 0),    RGB(128, 128, 0),   RGB(0, 128, 0),
        RGB(0, 128, 128),   RGB(0, 0, 128),     RGB(64, 0, 128),    RGB(128, 0, 128),   RGB(255, 160, 160),
        RGB(255, 208, 160), RGB(255, 255, 176), RGB(176, 255, 176), RGB(176, 255, 255), RGB(160, 176, 255),
        RGB(208, 176, 255), RGB(255, 176, 255),
    };
    return colors;
}

// Index 10 is column 2, row 1, so its cell starts at x = 3 + 2 * 18 = 39 and y = 3 + 18 = 21.
QRect CXTPColorPalette::CellRect(int index) {
    return QRect(kMargin + (index % kColumns) * kCellSize, kMargin + (index / kColumns) * kCellSize,
                 kCellSize, kCellSize);
}

CXTPColorPalette::CXTPColorPalette(COLORREF current, QWidget* anchor)
    : QWidget(anchor, Qt::Popup), m_anchor(anchor) {
    setMouseTracking(true);
    setFixedSize(2 * kMargin + kColumns * kCellSize, 2 * kMargin + RowCount() * kCellSize);
    const std::vector<COLORREF>& colors = Colors();
    // A current colour that is not in the table leaves no cell hot (-1).
    const auto it = std::find(colors.begin(), colors.end(), current);
    m_hot = it == colors.end() ? -1 : static_cast<int>(it - colors.begin());
}

void CXTPColorPalette::Popup() {
    if (m_anchor)
        move(m_anchor->mapToGlobal(QPoint(0, m_anchor->height())));
    show();
    setFocus();
}

int CXTPColorPalette::IndexAt(const QPoint& pt) const {
    for (int i = 0; i < static_cast<int>(Colors().size()); ++i)
        if (CellRect(i).contains(pt))
            return i;
    // The cells touch each other, so this means the margin or a point outside the grid.
    return -1;
}

void CXTPColorPalette::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), palette().color(QPalette::Window));
    p.setPen(Qt::gray);
    p.drawRect(rect().adjusted(0, 0, -1, -1));
    const std::vector<COLORREF>& colors = Colors();
    for (int i = 0; i < static_cast<int>(colors.size()); ++i) {
        const QRect cell = CellRect(i);
        // The highlight goes down first and the swatch over it, inset by three pixels, so the
        // highlight shows as a border around the colour.
        if (i == m_hot) {
            p.setPen(QColor(10, 36, 106));
            p.setBrush(QColor(182, 189, 210));
            p.drawRect(cell.adjusted(0, 0, -1, -1));
        }
        const COLORREF c = colors[static_cast<size_t>(i)];
        p.setPen(Qt::darkGray);
        p.setBrush(QColor(GetRValue(c), GetGValue(c), GetBValue(c)));
        p.drawRect(cell.adjusted(3, 3, -4, -4));
    }
}

void CXTPColorPalette::mouseMoveEvent(QMouseEvent* ev) {
    const int index = IndexAt(ev->position().toPoint());
    // Over the margin the last hot cell stays hot.
    if (index >= 0 && index != m_hot) {
        m_hot = index;
        update();
    }
}

void CXTPColorPalette::mouseReleaseEvent(QMouseEvent* ev) {
    if (ev->button() != Qt::LeftButton)
        return;
    const int index = IndexAt(ev->position().toPoint());
    if (index >= 0)
        Pick(index);
}

void CXTPColorPalette::keyPressEvent(QKeyEvent* ev) {
    const int count = static_cast<int>(Colors().size());
    // With no hot cell the arrows count from cell 0, so Right goes to 1 and Down to 8.
    int hot = m_hot < 0 ? 0 : m_hot;
    switch (ev->key()) {
    case Qt::Key_Escape:
        close();
        return;
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Space:
        if (m_hot >= 0)
            Pick(m_hot);
        return;
    case Qt::Key_Left:
        // Left and Right run on across row ends (7 to 8) and stop at the first and last colour. Up
        // and Down stay put when there is no cell in that direction: Down takes 20 to 28, but 28
        // would need 36 and stays.
        hot = std::max(0, hot - 1);
        break;
    case Qt::Key_Right:
        hot = std::min(count - 1, hot + 1);
        break;
    case Qt::Key_Up:
        hot = hot >= kColumns ? hot - kColumns : hot;
        break;
    case Qt::Key_Down:
        hot = hot + kColumns < count ? hot + kColumns : hot;
        break;
    default:
        QWidget::keyPressEvent(ev);
        return;
    }
    m_hot = hot;
    update();
}

void CXTPColorPalette::Pick(int index) {
    // Must be set before hide(), because hideEvent reads it to decide whether to report a close
    // without a pick.
    m_picked = true;
    const COLORREF color = Colors()[static_cast<size_t>(index)];
    // The handlers run once the pop-up is gone, so they may open windows of their own.
    hide();
    if (m_onPick)
        m_onPick(color);
    if (m_onClose)
        m_onClose(true);
}

void CXTPColorPalette::hideEvent(QHideEvent* ev) {
    QWidget::hideEvent(ev);
    if (m_closed)
        return;
    // Closed by a pick, Escape or a click outside: it goes once the event is done.
    m_closed = true;
    // Deletion is deferred because Pick still uses the handlers after its hide() has come through
    // here. The m_closed flag keeps a second hide event from reporting again.
    deleteLater();
    if (!m_picked && m_onClose)
        m_onClose(false);
}

} // namespace vexa::ui
