/*
 * Paints rectangular blocks of pixels: pattern fills, copies between contexts, colour-keyed
 * copies, images and the inverted drag frame. Calls are recorded before the painter is tested,
 * because a recording context has no painter and could not note them later. Coordinates are then
 * mapped to device pixels, and source pixels are copied out before drawing. BitBlt funnels into
 * StretchBlt, which hands operations without a source to PatBlt. Pattern fills and drag frames
 * work by temporarily changing the raster operation and brush in the shared state for FillShape,
 * so both must be put back before returning.
 */
#include "platform/ui/gdi/dc_private.h"

#include <QImage>
#include <QPainterPath>

namespace vexa::ui {

using namespace dcdetail;

bool CDC::PatBlt(int32_t x, int32_t y, int32_t w, int32_t h, uint32_t rop) {
    Rec("PatBlt", CRect(x, y, x + w, y + h), rop);
    if (!m_painter)
        return true;
    CRect rc = DeviceRect(*this, CRect(x, y, x + w, y + h));
    if (rc.IsRectEmpty())
        return true;
    State& s = *m_state;
    int saved = s.rop2;
    CBrush savedBrush = s.brush;
    // The chosen operation overrides whatever SetROP2 selected, so PATCOPY still copies the brush
    // while the context is in an XOR mode.
    switch (rop) {
    case PATCOPY:
        s.rop2 = R2_COPYPEN;
        break;
    case PATINVERT:
        s.rop2 = R2_XORPEN;
        break;
    case DSTINVERT:
        s.rop2 = R2_NOT;
        break;
    case BLACKNESS:
        s.rop2 = R2_BLACK;
        // The operation decides the colour; the solid brush makes the fill cover the whole
        // rectangle even if the selected brush is hollow or patterned.
        s.brush.CreateSolidBrush(0);
        break;
    case WHITENESS:
        s.rop2 = R2_WHITE;
        s.brush.CreateSolidBrush(0);
        break;
    default:
        // Nothing in the state has been changed on this path, so there is nothing to restore. An
        // empty rectangle has already answered true, whatever its operation code.
        return false;
    }
    FillShape(QRect(rc.left, rc.top, rc.Width(), rc.Height()));
    s.rop2 = saved;
    s.brush = savedBrush;
    return true;
}

// ---- blits ------------------------------------------------------------------------------------------------

namespace {

// Translates the operations that need source pixels. False leaves mode unset and tells StretchBlt
// to try the code as a pattern operation instead. SRCCOPY uses Source rather than SourceOver, so
// source alpha replaces the destination instead of blending with it.
bool BlitMode(uint32_t rop, QPainter::CompositionMode& mode) {
    using M = QPainter::CompositionMode;
    switch (rop) {
    case SRCCOPY:
        mode = M::CompositionMode_Source;
        return true;
    case SRCPAINT:
        mode = M::RasterOp_SourceOrDestination;
        return true;
    case SRCAND:
        mode = M::RasterOp_SourceAndDestination;
        return true;
    case SRCINVERT:
        mode = M::RasterOp_SourceXorDestination;
        return true;
    case NOTSRCCOPY:
        mode = M::RasterOp_NotSource;
        return true;
    default:
        return false;
    }
}

} // namespace

bool CDC::StretchBlt(int32_t x, int32_t y, int32_t w, int32_t h, CDC* src, int32_t xs, int32_t ys, int32_t ws,
                     int32_t hs, uint32_t rop) {
    Rec("StretchBlt", CRect(x, y, x + w, y + h), CRect(xs, ys, xs + ws, ys + hs), rop);
    if (!m_painter)
        return m_recording;
    QPainter::CompositionMode mode;
    // This comes before the source check because operations such as BLACKNESS or DSTINVERT are
    // valid with a null src. Codes PatBlt does not know fail there.
    if (!BlitMode(rop, mode)) {
        RecordingPaused paused(*this);
        return PatBlt(x, y, w, h, rop);
    }
    if (!src || !src->m_image)
        return false;
    CRect d(x, y, x + w, y + h);
    LPtoDP(&d);
    d = WithinReach(d);
    CRect s(xs, ys, xs + ws, ys + hs);
    src->LPtoDP(&s);
    s = WithinReach(s);
    // Zero extents count as success. They must stop here, since QImage::copy takes a null
    // rectangle to mean the whole image.
    if (d.Width() == 0 || d.Height() == 0 || s.Width() == 0 || s.Height() == 0)
        return true;
    // The copy is detached from the source, so a blit within one image reads the old pixels even
    // where the two rectangles overlap. Areas beyond the source's edge come out as zero pixels.
    QImage part = src->m_image->copy(QRect(std::min(s.left, s.right), std::min(s.top, s.bottom),
                                           std::abs(s.Width()), std::abs(s.Height())));
    // A negative extent on one side only mirrors the image along that axis.
    bool mirrorX = (d.Width() < 0) != (s.Width() < 0);
    // With w = -10 and ws = 10 the signs differ and the image is mirrored; with both at -10 it is
    // not. The signs have to be read before NormalizeRect makes the destination extents positive.
    bool mirrorY = (d.Height() < 0) != (s.Height() < 0);
    if (mirrorX || mirrorY)
        part = part.mirrored(mirrorX, mirrorY);
    d.NormalizeRect();
    QPainter& p = DevicePainter();
    SetHint(p, QPainter::SmoothPixmapTransform, m_state->stretchMode == HALFTONE);
    p.setCompositionMode(mode);
    p.drawImage(QRect(d.left, d.top, d.Width(), d.Height()), part);
    return true;
}

int CDC::SetStretchBltMode(int mode) {
    Rec("SetStretchBltMode", mode);
    if (mode < BLACKONWHITE || mode > HALFTONE)
        return 0;
    return std::exchange(m_state->stretchMode, mode);
}

int CDC::GetStretchBltMode() const {
    return m_state->stretchMode;
}

bool CDC::BitBlt(int32_t x, int32_t y, int32_t w, int32_t h, CDC* src, int32_t xs, int32_t ys, uint32_t rop) {
    Rec("BitBlt", CRect(x, y, x + w, y + h), CPoint(xs, ys), rop);
    if (!m_painter)
        return m_recording;
    RecordingPaused paused(*this);
    bool ok;
    if (src) {
        // The source extent is the destination's device extent in the source's logical units.
        CSize ext(w, h);
        // Going through device pixels keeps the copy unscaled when the mappings differ. If the
        // destination has 2 pixels per unit and the source 1, w = 10 becomes 20 pixels and then 20
        // source units.
        LPtoDP(&ext);
        src->DPtoLP(&ext);
        ok = StretchBlt(x, y, w, h, src, xs, ys, ext.cx, ext.cy, rop);
    } else {
        ok = StretchBlt(x, y, w, h, nullptr, xs, ys, w, h, rop);
    }
    return ok;
}

bool CDC::TransparentBlt(int32_t x, int32_t y, int32_t w, int32_t h, CDC* src, int32_t xs, int32_t ys,
                         int32_t ws, int32_t hs, COLORREF key) {
    Rec("TransparentBlt", CRect(x, y, x + w, y + h), CRect(xs, ys, xs + ws, ys + hs), Hex{key});
    if (!m_painter)
        return m_recording;
    // Unlike StretchBlt, negative extents are refused here, so no mirroring takes place.
    if (!src || !src->m_image || w <= 0 || h <= 0 || ws <= 0 || hs <= 0)
        return false;
    CRect s = DeviceRect(*src, CRect(xs, ys, xs + ws, ys + hs));
    QImage part = src->m_image->copy(QRect(s.left, s.top, s.Width(), s.Height()))
                      .convertToFormat(QImage::Format_ARGB32);
    // COLORREF holds red in its low byte and QRgb holds it in bits 16 to 23, so the channels are
    // repacked: key 0x0000FF becomes 0xFFFF0000. The comparison masks off alpha. Matching pixels
    // become fully transparent and all others fully opaque.
    QRgb k = qRgb(GetRValue(key), GetGValue(key), GetBValue(key));
    for (int row = 0; row < part.height(); ++row) {
        auto* line = reinterpret_cast<QRgb*>(part.scanLine(row));
        for (int col = 0; col < part.width(); ++col)
            line[col] = (line[col] & 0xFFFFFF) == (k & 0xFFFFFF) ? 0 : (line[col] | 0xFF000000);
    }
    CRect d = DeviceRect(*this, CRect(x, y, x + w, y + h));
    QPainter& p = PlainPainter();
    // Interpolation would mix key pixels with their neighbours and leave half-transparent fringes.
    SetHint(p, QPainter::SmoothPixmapTransform, false);
    p.drawImage(QRect(d.left, d.top, d.Width(), d.Height()), part);
    return true;
}

bool CDC::DrawImage(const QImage& image, const CRect& dest) {
    Rec("DrawImage", image, dest);
    if (!m_painter)
        return m_recording;
    if (image.isNull())
        return false;
    CRect d = DeviceRect(*this, dest);
    QPainter& p = PlainPainter();
    const QRect target(d.left, d.top, d.Width(), d.Height());
    // Smoothing changes only scaled pixels; a draw at the image's own size without it is a plain blend.
    const bool scaled = target.size() != image.size() || p.deviceTransform().type() > QTransform::TxTranslate;
    SetHint(p, QPainter::SmoothPixmapTransform, scaled);
    p.drawImage(target, image);
    return true;
}

namespace {

// The frame of a drag rectangle in device pixels: rect less its inside, size.cx and size.cy in.
QRegion DragFrame(const CDC& dc, const CRect& rect, CSize size) {
    CRect outer = DeviceRect(dc, rect);
    // The mapping can flip an axis and turn the thickness negative, hence the absolute values
    // below.
    dc.LPtoDP(&size);
    CRect inner = outer;
    inner.DeflateRect(std::abs(size.cx), std::abs(size.cy));
    QRegion frame(outer.left, outer.top, std::max(0, outer.Width()), std::max(0, outer.Height()));
    // A thick border leaves no inside: a 10 pixel wide rectangle with a 5 pixel border has an
    // inner width of 0, and the whole rectangle becomes the frame.
    if (!inner.IsRectEmpty())
        frame = frame.subtracted(QRegion(inner.left, inner.top, inner.Width(), inner.Height()));
    return frame;
}

// Alternate black and white pixels: inverting through it greys the band over any background.
CBrush HalftoneBrush() {
    QImage dots(8, 8, QImage::Format_RGB32);
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x)
            dots.setPixel(x, y, (x + y) % 2 ? 0xFFFFFFFFu : 0xFF000000u);
    CBrush brush;
    brush.CreatePatternBrush(CBitmap(dots));
    return brush;
}

} // namespace

void CDC::DrawDragRect(const CRect* rect, CSize size, const CRect* rectLast, CSize sizeLast,
                       const CBrush* brush, const CBrush* brushLast) {
    Rec("DrawDragRect", rect ? *rect : CRect(), size, rectLast ? *rectLast : CRect(), sizeLast);
    if (!m_painter || !rect)
        return;
    static const CBrush halftone = HalftoneBrush();
    const CBrush& ink = brush ? *brush : halftone;
    // Without its own brush the old frame is assumed to have been drawn with the new one's.
    // Erasing works only if the brush, rectangle and size match those of the earlier call.
    const CBrush& lastInk = brushLast ? *brushLast : (brush ? *brush : halftone);
    State& s = *m_state;
    // XOR is its own inverse, so filling the same pixels again with the same brush restores them.
    int rop = std::exchange(s.rop2, R2_XORPEN);
    CBrush saved = s.brush;
    QRegion frame = DragFrame(*this, *rect, size);
    if (rectLast) {
        QRegion last = DragFrame(*this, *rectLast, sizeLast);
        // With equal brushes and identical frames the difference is empty and nothing changes on
        // screen. With different brushes the inversions would not cancel, so the old frame is
        // first erased in full with its own brush.
        if (ink == lastInk) {
            // Where both frames lie the two inversions cancel: only the difference changes.
            frame = frame.xored(last);
        } else {
            QPainterPath erase;
            erase.addRegion(last);
            s.brush = lastInk;
            FillShape(erase);
        }
    }
    QPainterPath path;
    path.addRegion(frame);
    s.brush = ink;
    FillShape(path);
    s.brush = saved;
    s.rop2 = rop;
}

bool CDC::DrawState(CPoint pt, CSize size, const CBitmap* bitmap) {
    Rec("DrawState", pt, size);
    // Checked before the painter, so a missing bitmap fails on a recording context too.
    if (!bitmap || bitmap->IsNull())
        return false;
    if (!m_painter)
        return true;
    CSize own = bitmap->GetSize();
    // The size can only crop: for a bitmap 32 wide, 20 gives 20, 48 gives 32, and zero or less
    // gives 32. Only the position is mapped; w and h count bitmap pixels.
    int w = size.cx > 0 ? std::min(size.cx, own.cx) : own.cx;
    int h = size.cy > 0 ? std::min(size.cy, own.cy) : own.cy;
    CPoint d = pt;
    LPtoDP(&d);
    PlainPainter().drawImage(QPoint(d.x, d.y), bitmap->Image(), QRect(0, 0, w, h));
    return true;
}

bool CDC::DrawState(CPoint pt, CSize size, const QImage& image, uint32_t flags) {
    Rec("DrawState", pt, size, flags);
    if (image.isNull())
        return false;
    if (!m_painter)
        return true;
    // The size is taken as device pixels and not mapped. Each non-positive extent falls back to
    // the image's own.
    const QSize target(size.cx > 0 ? size.cx : image.width(), size.cy > 0 ? size.cy : image.height());
    QImage pixels = image.scaled(target).convertToFormat(QImage::Format_ARGB32);
    CPoint d = pt;
    LPtoDP(&d);
    QPainter& painter = PlainPainter();
    if (!(flags & DSS_DISABLED)) {
        painter.drawImage(QPoint(d.x, d.y), pixels);
        return true;
    }
    // The shape of the image (its opaque pixels) in one colour.
    auto shape = [&pixels](COLORREF c) {
        QImage out(pixels.size(), QImage::Format_ARGB32);
        const QRgb colour = qRgb(GetRValue(c), GetGValue(c), GetBValue(c));
        // Alpha is cut at half: 127 becomes fully transparent and 128 the full colour, so soft
        // edges turn hard.
        for (int y = 0; y < pixels.height(); ++y)
            for (int x = 0; x < pixels.width(); ++x)
                out.setPixel(x, y, qAlpha(pixels.pixel(x, y)) >= 128 ? colour : 0);
        return out;
    };
    // The highlight goes first, one pixel right and down. The shadow then covers the overlap,
    // leaving the highlight visible only as a lower-right rim; the reverse order would hide the
    // shadow's body.
    painter.drawImage(QPoint(d.x + 1, d.y + 1), shape(GetSysColor(COLOR_BTNHIGHLIGHT)));
    painter.drawImage(QPoint(d.x, d.y), shape(GetSysColor(COLOR_BTNSHADOW)));
    return true;
}

} // namespace vexa::ui
