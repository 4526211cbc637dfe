#include "guitoolkit/lists/list_resources.h"

#include "platform/ui/app/resources.h"

#include <QPainter>
#include <QPixmap>

namespace {

// A radio button in a 16-pixel cell on white (the key colour): a ring, filled when checked, greyed for the
// third state.
void DrawRadio(QPainter& p, int x, bool checked, bool grey) {
    p.setRenderHint(QPainter::Antialiasing, false);
    p.setPen(QColor(grey ? 160 : 64, grey ? 160 : 64, grey ? 160 : 64));
    p.setBrush(QColor(grey ? 224 : 250, grey ? 224 : 250, grey ? 224 : 250));
    p.drawEllipse(QRect(x + 2, 2, 11, 11));
    if (checked) {
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(grey ? 128 : 0, grey ? 128 : 0, grey ? 128 : 0));
        p.drawEllipse(QRect(x + 5, 5, 6, 6));
    }
}

QPixmap RadioStrip(int images) {
    QPixmap strip(16 * images, 16);
    strip.fill(Qt::white);
    QPainter p(&strip);
    for (int i = 0; i < images; ++i)
        DrawRadio(p, 16 * i, i == 1, i == 2);
    return strip;
}

} // namespace

void RegisterListResources() {
    using vexa::ui::ResourceKind;
    vexa::ui::Resources& res = vexa::ui::Resources::Instance();
    res.AddImage(ResourceKind::Bitmap, kRadioThreeStateBitmap, RadioStrip(3));
    res.AddImage(ResourceKind::Bitmap, kRadioBitmap, RadioStrip(2));
}
