#include "reader/splash/splash_bitmaps.h"

#include "platform/ui/app/resources.h"

#include <QFont>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPixmap>

namespace {

constexpr int kWidth = 420;
constexpr int kHeight = 260;
// The band at the top that stays plain for the status text.
constexpr int kBand = 22;

struct Look {
    uint32_t id;
    const char* product;
    QColor accent;
};

const Look kLooks[] = {
    {3760, "Enterprise", QColor(32, 84, 150)},  {3759, "Professional", QColor(30, 120, 90)},
    {3773, "Standard", QColor(120, 80, 150)},   {3783, "Reader", QColor(28, 96, 170)},
    {6679, "Workstation", QColor(150, 90, 30)}, {6886, "Client", QColor(90, 110, 40)},
    {256, "", QColor(90, 90, 100)},
};

QPixmap Draw(const Look& look) {
    QImage image(kWidth, kHeight, QImage::Format_RGB32);
    image.fill(QColor(246, 248, 251));
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing, true);
    QLinearGradient body(0, kBand, 0, kHeight);
    body.setColorAt(0, look.accent.lighter(150));
    body.setColorAt(1, look.accent.darker(130));
    p.fillRect(0, kBand, kWidth, kHeight - kBand, body);

    // A small network: three nodes joined by links, the family's mark.
    const QPointF nodes[] = {{70, 110}, {140, 70}, {140, 150}};
    p.setPen(QPen(QColor(255, 255, 255, 200), 3));
    p.drawLine(nodes[0], nodes[1]);
    p.drawLine(nodes[0], nodes[2]);
    p.drawLine(nodes[1], nodes[2]);
    p.setBrush(Qt::white);
    p.setPen(QPen(look.accent.darker(160), 2));
    for (const QPointF& n : nodes)
        p.drawEllipse(n, 14, 14);

    QFont title("Liberation Sans");
    title.setPixelSize(34);
    title.setBold(true);
    p.setFont(title);
    p.setPen(Qt::white);
    p.drawText(QRectF(180, 70, kWidth - 190, 44), Qt::AlignLeft | Qt::AlignVCenter, "Orvant");
    if (*look.product) {
        QFont sub("Liberation Sans");
        sub.setPixelSize(20);
        p.setFont(sub);
        p.drawText(QRectF(180, 114, kWidth - 190, 30), Qt::AlignLeft | Qt::AlignVCenter, look.product);
    }
    p.setPen(QPen(QColor(255, 255, 255, 120), 1));
    p.drawLine(20, kHeight - 30, kWidth - 20, kHeight - 30);
    p.end();
    return QPixmap::fromImage(image);
}

} // namespace

void InitSplashBitmaps() {
    vexa::ui::Resources& res = vexa::ui::Resources::Instance();
    for (const Look& look : kLooks)
        res.AddImage(vexa::ui::ResourceKind::Bitmap, look.id, Draw(look));
}

bool InitSplashBitmap(uint32_t id) {
    for (const Look& look : kLooks)
        if (look.id == id) {
            vexa::ui::Resources::Instance().AddImage(vexa::ui::ResourceKind::Bitmap, look.id, Draw(look));
            return true;
        }
    return false;
}

std::vector<uint32_t> SplashBitmapIds() {
    std::vector<uint32_t> ids;
    for (const Look& look : kLooks)
        ids.push_back(look.id);
    return ids;
}
