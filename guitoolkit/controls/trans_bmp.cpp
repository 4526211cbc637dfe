/*
 * Loads a bitmap from the resources and draws it either whole or with its key-coloured pixels left
 * out. Both ways of drawing first fix the size through GetMetrics, which the mask and the copies
 * rely on. DrawTrans then goes through two caches: the mask, made once by CreateMask, and a ready
 * image with transparency, rebuilt when the mask or the pixels change.
 */
#include "guitoolkit/controls/trans_bmp.h"

#include "platform/ui/app/resources.h"
#include "platform/ui/gdi/dc.h"

#include <QPixmap>

#include <algorithm>

bool CTransBmp::LoadBitmap(uint32_t id) {
    const QPixmap pixmap = vexa::ui::Resources::Instance().LoadBitmap(id);
    DeleteObject();
    // Zero means not yet measured, so the next GetMetrics reads the size of the new pixels.
    // Without this reset the old size would stay in use.
    m_iWidth = m_iHeight = 0;
    ClearMask();
    if (pixmap.isNull())
        return false;
    Attach(vexa::ui::CBitmap(pixmap.toImage().convertToFormat(QImage::Format_RGB32)));
    return true;
}

void CTransBmp::GetMetrics() {
    if (m_iWidth != 0 && m_iHeight != 0)
        return;
    const vexa::ui::CSize size = GetSize();
    m_iWidth = size.cx;
    m_iHeight = size.cy;
}

int CTransBmp::GetWidth() {
    GetMetrics();
    return m_iWidth;
}

int CTransBmp::GetHeight() {
    GetMetrics();
    return m_iHeight;
}

void CTransBmp::Draw(vexa::ui::CDC* dc, int x, int y) {
    GetMetrics();
    if (!dc || IsNull() || m_iWidth <= 0 || m_iHeight <= 0)
        return;
    dc->DrawImage(Image().copy(0, 0, m_iWidth, m_iHeight),
                  vexa::ui::CRect(x, y, x + m_iWidth, y + m_iHeight));
}

void CTransBmp::CreateMask() {
    const QImage pixels = Image().convertToFormat(QImage::Format_RGB32);
    m_mask.assign(size_t(m_iWidth) * size_t(m_iHeight), 0);
    m_hasMask = true;
    const int w = std::min(m_iWidth, pixels.width()), h = std::min(m_iHeight, pixels.height());
    if (w <= 0 || h <= 0)
        return;
    // Only the low 24 bits are compared, so the unused top byte of a pixel cannot spoil a match.
    // In a bitmap 16 wide, pixel (3, 2) sets mask entry 2 * 16 + 3 = 35.
    const QRgb key = pixels.pixel(0, 0) & 0xFFFFFF;
    for (int y = 0; y < h; ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(pixels.constScanLine(y));
        for (int x = 0; x < w; ++x)
            m_mask[size_t(y) * size_t(m_iWidth) + size_t(x)] = (line[x] & 0xFFFFFF) == key;
    }
}

void CTransBmp::DrawTrans(vexa::ui::CDC* dc, int x, int y) {
    GetMetrics();
    if (!dc || IsNull() || m_iWidth <= 0 || m_iHeight <= 0)
        return;
    if (!m_hasMask) {
        CreateMask();
        m_trans = QImage();
    }
    // The cache key changes with the pixels, so an altered bitmap gets a new image even though its
    // mask stays. The copy below has exactly the measured size, which keeps each row within the
    // mask.
    const qint64 key = Image().cacheKey();
    if (m_trans.isNull() || key != m_transKey) {
        // The masked pixels become fully transparent, all others opaque, and the target changes in one draw.
        QImage out = Image().copy(0, 0, m_iWidth, m_iHeight).convertToFormat(QImage::Format_ARGB32);
        const int width = out.width(), height = out.height();
        for (int row = 0; row < height; ++row) {
            auto* line = reinterpret_cast<QRgb*>(out.scanLine(row));
            const uint8_t* masked = m_mask.data() + size_t(row) * size_t(m_iWidth);
            for (int col = 0; col < width; ++col)
                line[col] = masked[col] ? 0 : (line[col] | 0xFF000000);
        }
        // With alpha only 0 or 255 these are premultiplied pixels too, which the painter blends directly.
        out.reinterpretAsFormat(QImage::Format_ARGB32_Premultiplied);
        m_trans = std::move(out);
        m_transKey = key;
    }
    dc->DrawImage(m_trans, vexa::ui::CRect(x, y, x + m_iWidth, y + m_iHeight));
}
