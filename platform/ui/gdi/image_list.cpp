/*
 * Cuts strips and icons into cells of one fixed size and draws them by index on a device context.
 * Create has to succeed first, since the Add overloads refuse to work without a cell size. An
 * index is just a position in the vector, so removing an image moves the later ones down by one.
 */
#include "platform/ui/gdi/image_list.h"

#include "platform/ui/gdi/dc.h"

#include <QPainter>

namespace vexa::ui {

// The flags and the growth step are ignored, and initial only reserves room. A bad size leaves the
// list untouched, while a good one drops the images already held.
bool CImageList::Create(int cx, int cy, uint32_t /*flags*/, int initial, int /*grow*/) {
    if (cx <= 0 || cy <= 0)
        return false;
    m_size = CSize(cx, cy);
    m_images.clear();
    m_images.reserve(size_t(std::max(0, initial)));
    return true;
}

int CImageList::Add(const CBitmap* strip, COLORREF key) {
    return strip ? Add(strip->Image(), key) : -1;
}

int CImageList::Add(const QImage& strip, COLORREF key) {
    if (!IsCreated() || strip.isNull() || strip.height() < 1)
        return -1;
    QImage argb = strip.convertToFormat(QImage::Format_ARGB32);
    if (key != CLR_NONE) {
        // Alpha is masked off on both sides, so a pixel matches the key by colour alone.
        const QRgb k = qRgb(GetRValue(key), GetGValue(key), GetBValue(key)) & 0xFFFFFF;
        for (int y = 0; y < argb.height(); ++y) {
            auto* line = reinterpret_cast<QRgb*>(argb.scanLine(y));
            for (int x = 0; x < argb.width(); ++x)
                if ((line[x] & 0xFFFFFF) == k)
                    line[x] = 0;
        }
    }
    // Only whole cells count: a strip 50 wide with cells of 16 gives 3 images and its last 2
    // columns are dropped. A strip narrower than a cell still gives one.
    int count = std::max(1, argb.width() / m_size.cx);
    int first = int(m_images.size());
    for (int i = 0; i < count; ++i) {
        // Where the cell reaches past the strip, copy fills the rest with transparent pixels.
        QImage cell = argb.copy(i * m_size.cx, 0, m_size.cx, m_size.cy);
        if (cell.size() != QSize(m_size.cx, m_size.cy))
            cell = cell.scaled(m_size.cx, m_size.cy);
        m_images.push_back(cell);
    }
    return first;
}

int CImageList::Add(const QIcon& icon) {
    if (!IsCreated() || icon.isNull())
        return -1;
    QImage image = icon.pixmap(QSize(m_size.cx, m_size.cy)).toImage().convertToFormat(QImage::Format_ARGB32);
    // QIcon does not enlarge its pictures, so a small icon has to be stretched to the cell size
    // here.
    if (image.size() != QSize(m_size.cx, m_size.cy))
        image = image.scaled(m_size.cx, m_size.cy, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    m_images.push_back(image);
    return int(m_images.size()) - 1;
}

bool CImageList::Replace(int index, const QIcon& icon) {
    if (index < 0 || index >= GetImageCount() || icon.isNull())
        return false;
    m_images[size_t(index)] = icon.pixmap(QSize(m_size.cx, m_size.cy))
                                  .toImage()
                                  .convertToFormat(QImage::Format_ARGB32)
                                  .scaled(m_size.cx, m_size.cy);
    return true;
}

bool CImageList::Remove(int index) {
    if (index == -1) {
        // The cell size stays, so the list still counts as created and can be filled again.
        m_images.clear();
        return true;
    }
    if (index < 0 || index >= GetImageCount())
        return false;
    m_images.erase(m_images.begin() + index);
    return true;
}

QImage CImageList::GetImage(int index) const {
    if (index < 0 || index >= GetImageCount())
        return QImage();
    return m_images[size_t(index)];
}

QIcon CImageList::ExtractIcon(int index) const {
    QImage image = GetImage(index);
    return image.isNull() ? QIcon() : QIcon(QPixmap::fromImage(image));
}

bool CImageList::Draw(CDC* dc, int index, CPoint pt, uint32_t style) const {
    if (!dc || index < 0 || index >= GetImageCount())
        return false;
    // This copy shares its pixels until painted on, so the highlight never reaches the stored
    // image.
    QImage image = m_images[size_t(index)];
    if (style & ILD_SELECTED) {
        // Half-blend with the highlight colour, as selected items show.
        QPainter p(&image);
        // SourceAtop keeps the image's own alpha, so transparent parts stay clear of the tint. The
        // painter ends with this block, before the image is drawn.
        p.setCompositionMode(QPainter::CompositionMode_SourceAtop);
        COLORREF h = GetSysColor(COLOR_HIGHLIGHT);
        p.fillRect(image.rect(), QColor(GetRValue(h), GetGValue(h), GetBValue(h), 128));
    }
    return dc->DrawImage(image, CRect(pt, m_size));
}

bool DrawIcon(CDC* dc, CPoint pt, const QIcon& icon, CSize size) {
    if (!dc || icon.isNull() || size.cx <= 0 || size.cy <= 0)
        return false;
    QImage image = icon.pixmap(QSize(size.cx, size.cy)).toImage();
    return dc->DrawImage(image, CRect(pt, size));
}

} // namespace vexa::ui
