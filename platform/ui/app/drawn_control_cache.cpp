/*
 * Paints large controls through kept images, dropping the least recently used one when full. Draw
 * sends any painter that Accepts refuses straight to the drawing; otherwise it looks up the image,
 * rendering it on first use. m_entries and m_uses hold the same keys, and each entry points at its
 * place in m_uses, so the two must change together.
 */
#include "platform/ui/app/drawn_control_cache.h"

#include <QPaintDevice>
#include <QPaintEngine>
#include <QPainter>
#include <QRect>

namespace vexa::ui {
namespace {

// Below this many pixels a drawing costs less than keeping it.
constexpr int kLeastArea = 4096;

bool CoversEveryPixel(const QImage& image) {
    for (int y = 0; y < image.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x)
            if (qAlpha(line[x]) != 255)
                return false;
    }
    return true;
}

QImage Render(const QRect& rect, qreal ratio, const QPainter* painter,
              const std::function<void(QPainter*)>& draw) {
    // Sized in device pixels: 100 by 40 at ratio 1.5 gives 150 by 60, while draw still works in
    // logical units.
    QImage image(rect.size() * ratio, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(ratio);
    image.fill(Qt::transparent);
    {
        // The inner block ends the painter before the pixels are read and converted.
        QPainter p(&image);
        p.setRenderHints(painter->renderHints());
        p.setFont(painter->font());
        p.setPen(painter->pen());
        p.setBrush(painter->brush());
        // draw uses the control's own coordinates, so the rectangle's corner is moved to the
        // image's origin.
        p.translate(-rect.topLeft());
        draw(&p);
    }
    if (!CoversEveryPixel(image))
        return {};
    // Opaque throughout: the same pixels without alpha copy straight onto a window.
    image.convertTo(QImage::Format_RGB32);
    return image;
}

} // namespace

bool DrawnControlCache::Accepts(const QPainter* painter, const QRect& rect) {
    // 64 by 64 is 4096 and passes; 100 by 40 is 4000 and is drawn in place.
    if (!painter || !painter->isActive() || rect.width() * rect.height() < kLeastArea)
        return false;
    const QPaintEngine* engine = painter->paintEngine();
    if (!engine || engine->type() != QPaintEngine::Raster)
        return false;
    if (painter->opacity() != 1.0 || painter->compositionMode() != QPainter::CompositionMode_SourceOver)
        return false;
    // A whole-pixel shift maps each kept pixel on one device pixel; anything else resamples.
    const QTransform& t = painter->worldTransform();
    return t.type() <= QTransform::TxTranslate && t.dx() == qRound(t.dx()) && t.dy() == qRound(t.dy());
}

void DrawnControlCache::Draw(const std::string& key, const QRect& rect, QPainter* painter,
                             const std::function<void(QPainter*)>& draw) {
    if (!Accepts(painter, rect)) {
        draw(painter);
        return;
    }
    const qreal ratio = painter->device() ? painter->device()->devicePixelRatio() : 1.0;
    std::string full = key;
    // Ratio and size join the key as raw bytes, so one caller key can have an image for each size
    // and scale.
    full.append(reinterpret_cast<const char*>(&ratio), sizeof ratio);
    const int size[2] = {rect.width(), rect.height()};
    full.append(reinterpret_cast<const char*>(size), sizeof size);

    auto it = m_entries.find(full);
    if (it == m_entries.end()) {
        if (m_entries.size() >= m_capacity) {
            // The map entry goes first, because its key is read from the list node that pop_back
            // destroys.
            m_entries.erase(m_uses.back());
            m_uses.pop_back();
        }
        m_uses.push_front(full);
        it = m_entries.emplace(std::move(full), Entry{Render(rect, ratio, painter, draw), m_uses.begin()})
                 .first;
    } else {
        // splice moves the node without copying it, so the entry's stored iterator stays valid.
        m_uses.splice(m_uses.begin(), m_uses, it->second.use);
    }
    // On first use such a drawing runs twice, once in Render and once here; later only here.
    if (it->second.image.isNull())
        draw(painter);
    else
        painter->drawImage(rect.topLeft(), it->second.image);
}

void DrawnControlCache::Clear() {
    m_entries.clear();
    m_uses.clear();
}

} // namespace vexa::ui
