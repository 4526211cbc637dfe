#include "guitoolkit/trees/tree_resources.h"

#include "platform/ui/app/resources.h"

#include <QPainter>
#include <QPixmap>

namespace {

// A 13-pixel box at x; the inside is off-white so the white key keeps it opaque.
void DrawBox(QPainter& p, int x, const QColor& ground, bool tick, const QColor& frame) {
    p.setPen(frame);
    p.setBrush(ground);
    p.drawRect(QRect(x + 1, 1, 12, 12));
    if (!tick)
        return;
    p.setPen(QColor(0, 0, 0));
    for (int i = 0; i < 3; ++i) {
        p.drawLine(x + 4, 6 + i, x + 6, 8 + i);
        p.drawLine(x + 6, 8 + i, x + 10, 4 + i);
    }
}

QPixmap CheckStateStrip() {
    QPixmap strip(80, 16);
    strip.fill(Qt::white);
    QPainter p(&strip);
    p.setRenderHint(QPainter::Antialiasing, false);
    const QColor frame(28, 81, 128);
    const QColor paper(254, 254, 254);
    const QColor grey(192, 192, 192);
    DrawBox(p, 16, paper, false, frame);
    DrawBox(p, 32, paper, true, frame);
    DrawBox(p, 48, grey, true, frame);
    DrawBox(p, 64, grey, false, QColor(128, 128, 128));
    return strip;
}

} // namespace

void RegisterTreeResources() {
    using vexa::ui::DialogControl;
    using vexa::ui::DialogTemplate;
    vexa::ui::Resources& res = vexa::ui::Resources::Instance();
    res.AddImage(vexa::ui::ResourceKind::Bitmap, kCheckStateBitmap, CheckStateStrip());

    // 210 x 42 dialog units of the 8-point dialog font; the list sits 2 units down, 209 x 40 units.
    DialogControl list;
    list.kind = vexa::ui::DialogControlKind::ListBox;
    list.id = IDC_QUICK_PICK_LIST;
    list.rect = vexa::ui::CRect(0, 3, 314, 68);
    res.AddDialog(IDD_QUICK_PICK_LIST, DialogTemplate{"", false, vexa::ui::CSize(315, 68), {list}});
}
