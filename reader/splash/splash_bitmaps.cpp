#include "reader/splash/splash_bitmaps.h"

#include "platform/ui/app/resources.h"

#include <QFont>
#include <QImage>
#include <QPainter>
#include <QPixmap>

#include <algorithm>
#include <utility>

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

// The body's vertical gradient, one solid row at a time: a plain fill per row costs far less than the
// paint engine's gradient fill of the whole band.
void FillBody(QImage& image, const QColor& top, const QColor& bottom) {
    const int rows = kHeight - kBand;
    for (int y = 0; y < rows; ++y) {
        // Sampled at the pixel's centre, as the paint engine samples a gradient.
        const double t = (y + 0.5) / rows;
        auto mix = [t](int a, int b) { return static_cast<int>(a + (b - a) * t + 0.5); };
        const QRgb c = qRgb(mix(top.red(), bottom.red()), mix(top.green(), bottom.green()),
                            mix(top.blue(), bottom.blue()));
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(kBand + y));
        std::fill(line, line + kWidth, c);
    }
}

QPixmap Draw(const Look& look) {
    QImage image(kWidth, kHeight, QImage::Format_RGB32);
    std::fill_n(reinterpret_cast<QRgb*>(image.bits()), size_t(kWidth) * kBand, qRgb(246, 248, 251));
    FillBody(image, look.accent.lighter(150), look.accent.darker(130));

    QPainter p(&image);
    // A small network: three nodes joined by links, the family's mark.
    const QPointF nodes[] = {{70, 110}, {140, 70}, {140, 150}};
    p.setRenderHint(QPainter::Antialiasing, true);
    p.setPen(QPen(QColor(255, 255, 255, 200), 3));
    const QLineF links[] = {{nodes[0], nodes[1]}, {nodes[0], nodes[2]}, {nodes[1], nodes[2]}};
    p.drawLines(links, 3);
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
    // Converted in place: the window shows this pixmap as it is, at its own size.
    return QPixmap::fromImage(std::move(image));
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
            // Drawn once: a later start of the same process finds it still registered.
            vexa::ui::Resources& res = vexa::ui::Resources::Instance();
            if (!res.HasImage(vexa::ui::ResourceKind::Bitmap, look.id))
                res.AddImage(vexa::ui::ResourceKind::Bitmap, look.id, Draw(look));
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
