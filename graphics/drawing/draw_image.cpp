/*
 * Decodes a picture file and paints it stretched into the rectangle each draw call passes.
 * SetFileName does the loading for the constructor and CopyObject too, and a null m_picture
 * afterwards makes OnDraw paint the grey box. The longer form of OnDraw and the shorter form of
 * IsPointIn hand over to their counterparts, and the angle is ignored throughout.
 */
#include "graphics/drawing/draw_image.h"

#include "graphics/kinds.h"
#include "platform/ui/gdi/dc.h"
#include "platform/ui/gdi/graphics.h"

#include <fstream>
#include <iterator>
#include <vector>

using vexa::ui::CDC;
using vexa::ui::CPoint;
using vexa::ui::CRect;

CDrawImage::CDrawImage(CRect rect, const std::string& fileName) : CDrawObject(11) {
    SetNormalRect(rect);
    SetFileName(fileName);
}

void CDrawImage::SetFileName(const std::string& name) {
    // Dropped first, so each early return below leaves the object without a picture while
    // m_fileName keeps its last value. A copy sharing the picture holds its own reference.
    m_picture.reset();
    if (name.empty())
        return;
    const std::string full = m_filePath + name;
    std::ifstream in(full, std::ios::binary);
    if (!in)
        return;
    const std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (bytes.empty())
        return;
    auto picture = std::make_shared<vexa::ui::Image>(bytes.data(), bytes.size());
    if (picture->GetLastStatus() != vexa::ui::Ok || picture->GetWidth() == 0 || picture->GetHeight() == 0)
        return;
    m_picture = std::move(picture);
    m_fileName = full;
}

int CDrawImage::CopyObject(const CDrawObject* source, bool copyId) {
    if (!CDrawObject::CopyObject(source, copyId))
        return 0;
    // A source of another class gives a null cast: the root fields are copied, the picture stays
    // and the answer is still 1.
    if (auto* image = dynamic_cast<const CDrawImage*>(source))
        SetFileName(image->m_fileName);
    return 1;
}

void CDrawImage::OnDraw(CDC* dc, CRect rect, float, CPoint, short mode) {
    OnDraw(dc, rect, 0.0f, mode);
}

void CDrawImage::OnDraw(CDC* dc, CRect rect, float, short mode) {
    if (IsDeleted())
        return;
    if (mode == Code(DrawMode::Outline)) {
        vexa::ui::CPen oldPen = dc->SelectObject(vexa::ui::CPen(vexa::ui::PS_DOT, 1, vexa::ui::RGB(255, 255, 128)));
        vexa::ui::GdiObject oldBrush = dc->SelectStockObject(vexa::ui::HOLLOW_BRUSH);
        dc->Rectangle(rect);
        if (!dc->IsPrinting()) {
            dc->SelectObject(oldPen);
            dc->SelectObject(oldBrush);
        }
        return;
    }
    // Both sides must be small: 3 by 3 is skipped, 3 by 100 is painted. The outline above has no
    // such limit.
    if (rect.Width() < 4 && rect.Height() < 4)
        return;
    if (m_picture) {
        vexa::ui::Graphics graphics(dc);
        graphics.DrawImage(m_picture.get(), vexa::ui::RectF(float(rect.left), float(rect.top), float(rect.Width()),
                                                            float(rect.Height())));
    } else {
        dc->FillSolidRect(rect, vexa::ui::RGB(128, 128, 128));
    }
}

bool CDrawImage::IsPointIn(CRect rect, float, CPoint, CPoint point) {
    return !IsDeleted() && rect.PtInRect(point);
}

bool CDrawImage::IsPointIn(CRect rect, float angle, CPoint point) {
    return IsPointIn(rect, angle, CPoint(-1, -1), point);
}
