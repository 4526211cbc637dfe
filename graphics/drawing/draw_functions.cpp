#include "graphics/drawing/draw_functions.h"

#include "graphics/geometry/geometry_functions.h"
#include "graphics/geometry/int_convert.h"
#include "platform/ui/app/resources.h"
#include "platform/ui/gdi/dc.h"
#include "platform/ui/gdi/graphics.h"

#include <QPixmap>

#include <algorithm>
#include <cstring>

using vexa::ui::CBitmap;
using vexa::ui::CBrush;
using vexa::ui::CDC;
using vexa::ui::COLORREF;
using vexa::ui::CPen;
using vexa::ui::CPoint;
using vexa::ui::CRect;
using vexa::ui::CSize;
using vexa::ui::LOGFONT;

namespace {

int Channel(int c1, int c2, int64_t w, int64_t e) {
    return c2 > c1 ? int(c2 - (c2 - c1) * w / e) : int(c2 + (c1 - c2) * w / e);
}

int32_t Half(int32_t a, int32_t b) {
    return static_cast<int32_t>((int64_t(a) + b) / 2);
}

} // namespace

// ---- painting

void DrawRect(CDC* dc, int x, int y, int width, int height, COLORREF color) {
    CBrush old = dc->SelectObject(CBrush(color));
    dc->PatBlt(x, y, width, height, vexa::ui::PATCOPY);
    dc->SelectObject(old);
}

void DrawGradualRect(CDC* dc, CRect rect, COLORREF colour1, COLORREF colour2, int horizontal, int forward) {
    const int64_t extent = horizontal ? int64_t(rect.right) - rect.left : int64_t(rect.bottom) - rect.top;
    const int64_t step = std::max<int64_t>(extent / 128, 1);
    if (extent < step)
        return;
    int64_t remaining = extent;
    while (remaining >= step) {
        remaining -= step;
        const int64_t w = extent - remaining;
        const COLORREF c = vexa::ui::RGB(Channel(vexa::ui::GetRValue(colour1), vexa::ui::GetRValue(colour2), w, extent),
                                         Channel(vexa::ui::GetGValue(colour1), vexa::ui::GetGValue(colour2), w, extent),
                                         Channel(vexa::ui::GetBValue(colour1), vexa::ui::GetBValue(colour2), w, extent));
        const int64_t at = forward ? remaining : w - step;
        if (horizontal)
            DrawRect(dc, int(rect.left + at), rect.top, int(step), rect.Height(), c);
        else
            DrawRect(dc, rect.left, int(rect.top + at), rect.Width(), int(step), c);
    }
}

void DrawCubeColor(CDC* dc, CRect rect, COLORREF colour1, COLORREF colour2, int horizontal) {
    if (rect.Width() <= 0 || rect.Height() <= 0)
        return;
    if (horizontal) {
        const int32_t a = rect.left + rect.Width() / 3;
        DrawGradualRect(dc, CRect(rect.left, rect.top, a, rect.bottom), colour1, colour2, 1, 1);
        DrawGradualRect(dc, CRect(a, rect.top, rect.right, rect.bottom), colour1, colour2, 1, 0);
    } else {
        const int32_t a = rect.top + rect.Height() / 3;
        DrawGradualRect(dc, CRect(rect.left, rect.top, rect.right, a), colour1, colour2, 0, 0);
        DrawGradualRect(dc, CRect(rect.left, a, rect.right, rect.bottom), colour1, colour2, 0, 1);
    }
}

void DrawRotateRect(CDC* dc, CRect rect, float angle, COLORREF color) {
    CDPoint corners[4] = {{double(rect.left), double(rect.top)},
                          {double(rect.right), double(rect.top)},
                          {double(rect.right), double(rect.bottom)},
                          {double(rect.left), double(rect.bottom)}};
    if (IsTurned(angle)) {
        const CDPoint centre(Half(rect.left, rect.right), Half(rect.top, rect.bottom));
        for (CDPoint& c : corners)
            RotateDPoint(angle, centre, c);
    }
    CPen old = dc->SelectObject(CPen(vexa::ui::PS_SOLID, 0, color));
    const int oldMode = dc->SetBkMode(vexa::ui::TRANSPARENT);
    dc->MoveTo(TruncateToInt(corners[0].x), TruncateToInt(corners[0].y));
    for (int i : {1, 2, 3, 0})
        dc->LineTo(TruncateToInt(corners[i].x), TruncateToInt(corners[i].y));
    dc->SelectObject(old);
    dc->SetBkMode(oldMode);
}

void DrawBitmap(CDC* dc, const char* path, CRect rect, short mode) {
    CBitmap bitmap;
    if (!path || !bitmap.LoadFile(path))
        return;
    switch (mode) {
    case 0:
        dc->DrawState(rect.TopLeft(), rect.Size(), &bitmap);
        break;
    case 1: {
        CDC memory;
        memory.CreateCompatibleDC(dc);
        CBitmap* old = memory.SelectObject(&bitmap);
        dc->SetStretchBltMode(vexa::ui::COLORONCOLOR);
        const CSize size = bitmap.GetSize();
        dc->StretchBlt(rect.left, rect.top, rect.Width(), rect.Height(), &memory, 0, 0, size.cx, size.cy,
                       vexa::ui::SRCCOPY);
        memory.SelectObject(old);
        break;
    }
    case 2: {
        CBrush pattern;
        pattern.CreatePatternBrush(bitmap);
        CBrush old = dc->SelectObject(pattern);
        dc->PatBlt(rect.left, rect.top, rect.Width(), rect.Height(), vexa::ui::PATCOPY);
        dc->SelectObject(old);
        break;
    }
    default:
        break;
    }
}

CRect DrawBitmap(unsigned resourceId, CDC* dc, CPoint point, int gap, bool transparent, COLORREF key) {
    const QPixmap pixmap = vexa::ui::Resources::Instance().LoadBitmap(resourceId);
    if (pixmap.isNull())
        return CRect(point, point);
    CBitmap bitmap(pixmap.toImage());
    const CSize size = bitmap.GetSize();
    const int32_t x = point.x - size.cx / 2, y = point.y - size.cy - gap;
    CDC memory;
    memory.CreateCompatibleDC(dc);
    CBitmap* old = memory.SelectObject(&bitmap);
    if (transparent)
        dc->TransparentBlt(x, y, size.cx, size.cy, &memory, 0, 0, size.cx, size.cy, key);
    else
        dc->BitBlt(x, y, size.cx, size.cy, &memory, 0, 0, vexa::ui::SRCCOPY);
    memory.SelectObject(old);
    return CRect(x, y, x + size.cx, y + size.cy);
}

void DrawGluePoint(CDC* dc, const CPoint& point) {
    dc->MoveTo(point.x - 2, point.y + 2);
    dc->LineTo(point.x + 3, point.y - 3);
    dc->MoveTo(point.x - 2, point.y - 2);
    dc->LineTo(point.x + 3, point.y + 3);
}

COLORREF GetMonitorColor(int state) {
    switch (state) {
    case 0:
        return vexa::ui::RGB(255, 0, 0);
    case 1:
        return vexa::ui::RGB(0, 115, 0);
    case 2:
        return vexa::ui::RGB(255, 255, 0);
    default:
        return vexa::ui::RGB(0, 0, 0);
    }
}

void DrawCardinalLines(vexa::ui::Graphics* graphics, vexa::ui::Pen* pen, const CPoint* points, int count) {
    if (count < 2)
        return;
    std::vector<CPoint> e(size_t(count) + 2);
    e[0] = points[0];
    std::copy(points, points + count, e.begin() + 1);
    e[size_t(count) + 1] = points[count - 1];
    vexa::ui::Point line[21];
    for (int k = 0; k + 1 < count; ++k) {
        for (int i = 0; i <= 20; ++i) {
            const double t = i / 20.0;
            line[i].X = TruncateToInt(t * (e[k + 2].x - e[k + 1].x) + e[k + 1].x);
            line[i].Y = TruncateToInt(CardinalSplineValue(e[k].y, e[k + 1].y, e[k + 2].y, e[k + 3].y, 0.5, t));
        }
        graphics->DrawLines(pen, line, 21);
    }
}

std::unique_ptr<vexa::ui::GraphicsPath> CreateRoundRectPath(float x1, float y1, float x2, float y2, float d) {
    const float left = std::min(x1, x2), right = std::max(x1, x2);
    const float top = std::min(y1, y2), bottom = std::max(y1, y2);
    auto path = std::make_unique<vexa::ui::GraphicsPath>();
    path->AddArc(right - d, top, d, d, 270, 90);
    path->AddArc(right - d, bottom - d, d, d, 0, 90);
    path->AddArc(left, bottom - d, d, d, 90, 90);
    path->AddArc(left, top, d, d, 180, 90);
    path->AddLine(left + d, top, right - d * 0.5f, top);
    return path;
}

// ---- text layout

int SeparateString(const std::string& text, const std::string& separator, std::vector<std::string>& lines) {
    lines.clear();
    if (separator.empty()) {
        if (!text.empty())
            lines.push_back(text);
        return 1;
    }
    size_t pos = text.compare(0, separator.size(), separator) == 0 ? separator.size() : 0;
    for (size_t found; (found = text.find(separator, pos)) != std::string::npos; pos = found + separator.size())
        lines.push_back(text.substr(pos, found - pos));
    if (pos < text.size())
        lines.push_back(text.substr(pos));
    return 1;
}

int GetMaxFontSize(CDC* dc, int width, int height, LOGFONT& font, const char* text, int reset) {
    if (width < 0 || height < 0 || !text || !*text)
        return 0;
    if (reset) {
        font = LOGFONT();
        font.lfHeight = -16;
        font.lfWeight = 400;
        font.lfOutPrecision = 3;
        font.lfClipPrecision = 2;
        font.lfQuality = 1;
        font.lfPitchAndFamily = 2;
        // The CJK default face; the font map gives it a CJK font.
        font.SetFaceName("\xE5\xAE\x8B\xE4\xBD\x93");
    }
    const int dpi = dc->GetDeviceCaps(vexa::ui::LOGPIXELSY);
    font.lfHeight = int(std::llround(double(height) * dpi / 72.0));
    vexa::ui::CFont old = dc->SelectObject(vexa::ui::CFont(font));
    const CSize extent = dc->GetTextExtent(text);
    if (extent.cy > height)
        font.lfHeight -= extent.cy - height;
    if (!dc->IsPrinting())
        dc->SelectObject(old);
    return 1;
}

void AdjustRectByFont(CDC* dc, CRect& rect, const std::string& text, const LOGFONT& font) {
    std::vector<std::string> lines;
    SeparateString(text, "$$", lines);
    rect.NormalizeRect();
    if (lines.empty()) {
        rect.right = rect.left + 10;
        rect.bottom = rect.top + 14;
        return;
    }
    const std::string& longest = *std::max_element(
        lines.begin(), lines.end(), [](const std::string& a, const std::string& b) { return a.size() < b.size(); });
    vexa::ui::CFont old = dc->SelectObject(vexa::ui::CFont(font));
    const CSize extent = dc->GetTextExtent(longest);
    dc->SelectObject(old);
    rect.right = rect.left + extent.cx;
    rect.bottom = rect.top + int32_t(lines.size()) * extent.cy;
}

// ---- alignment

int JustRectCenter(std::vector<_tagRectAttach>& rects, short direction, int centre, CSize& offset) {
    if (rects.empty())
        return 0;
    int low = 100000, high = 0;
    for (const _tagRectAttach& r : rects) {
        if (direction == 0)
            low = std::min(low, r.rect.top), high = std::max(high, r.rect.bottom);
        else if (direction == 1)
            low = std::min(low, r.rect.left), high = std::max(high, r.rect.right);
    }
    const int delta = centre - (high + low) / 2;
    offset = direction == 0 ? CSize(0, delta) : direction == 1 ? CSize(delta, 0) : CSize(0, 0);
    for (_tagRectAttach& r : rects)
        r.rect.OffsetRect(offset);
    return 1;
}

int JustRectInterval(std::vector<_tagRectAttach>& rects, short direction, int& low, int& high) {
    low = 100000, high = 0;
    if (rects.size() < 2 || (direction != 0 && direction != 1))
        return 0;
    const bool vertical = direction == 0;
    auto start = [vertical](const _tagRectAttach& r) { return vertical ? r.rect.top : r.rect.left; };
    auto end = [vertical](const _tagRectAttach& r) { return vertical ? r.rect.bottom : r.rect.right; };
    int64_t total = 0;
    for (const _tagRectAttach& r : rects) {
        total += end(r) - start(r);
        low = std::min(low, start(r));
        high = std::max(high, end(r));
    }
    const int64_t space = int64_t(high) - low - total;
    if (space < 0)
        return 0;
    const int gap = int(space / int64_t(rects.size() - 1));
    std::stable_sort(rects.begin(), rects.end(),
                     [&start](const _tagRectAttach& a, const _tagRectAttach& b) { return start(a) < start(b); });
    for (size_t i = 1; i < rects.size(); ++i) {
        const int32_t shift = end(rects[i - 1]) + gap - start(rects[i]);
        rects[i].rect.OffsetRect(vertical ? CSize(0, shift) : CSize(shift, 0));
    }
    return 1;
}
