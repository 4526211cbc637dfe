/*
 * Shows a picture as a map component by handing drawing and copying to an owned drawing object,
 * with the component supplying rectangle and angle.
 */
#include "graphics/shape/comp_image.h"

#include "graphics/drawing/draw_image.h"
#include "graphics/kinds.h"

CCompImage::CCompImage(const std::string& file, vexa::ui::CRect rect)
    : CCompBase(kType), m_picture(std::make_unique<CDrawImage>(rect, file)) {
    SetBaseType(kBaseType);
    CDrawObject::SetNormalRect(rect);
}

// Defined here because unique_ptr needs the complete CDrawImage to delete it, and the header only
// declares that class.
CCompImage::~CCompImage() = default;

int CCompImage::CopyObject(const CDrawObject* source, bool copyId) {
    CCompBase::CopyObject(source, copyId);
    // Another kind of source leaves this picture as it is.
    if (const auto* image = dynamic_cast<const CCompImage*>(source); image && image->m_picture && m_picture)
        m_picture->CopyObject(image->m_picture.get(), true);
    return 1;
}

std::string CCompImage::GetTipName() {
    std::string tip = "image: ";
    if (m_picture)
        tip += m_picture->GetFileName();
    return tip;
}

void CCompImage::OnDraw(vexa::ui::CDC* dc, double zoom, short mode) {
    if (!m_picture || IsDeleted())
        return;
    m_picture->OnDraw(dc, GetNormalRect(zoom), GetRadian(), HandedOnMode(mode));
}
