#pragma once
// A list of equally sized small images (16 × 16 for tool bars, trees and lists), added from strips whose
// key colour becomes transparent, or from icons, and drawn by index on a device context.

#include "platform/ui/gdi/gdi_objects.h"
#include "platform/ui/gdi/types.h"

#include <QIcon>
#include <QImage>

#include <cstdint>
#include <vector>

namespace vexa::ui {

class CDC;

constexpr uint32_t ILC_MASK = 0x0001;
constexpr uint32_t ILC_COLOR32 = 0x0020;
constexpr uint32_t ILD_NORMAL = 0x0000;
constexpr uint32_t ILD_TRANSPARENT = 0x0001;
constexpr uint32_t ILD_SELECTED = 0x0004; // blended with the highlight colour
constexpr COLORREF CLR_NONE = 0xFFFFFFFF;

class CImageList {
public:
    bool Create(int cx, int cy, uint32_t flags, int initial, int grow);
    // Splits a strip (a multiple of the image width) into images; pixels of the key colour become
    // transparent. Answers the index of the first image added, or -1.
    int Add(const CBitmap* strip, COLORREF key);
    int Add(const QImage& strip, COLORREF key = CLR_NONE);
    int Add(const QIcon& icon);
    bool Replace(int index, const QIcon& icon);
    bool Remove(int index); // -1 removes all
    int GetImageCount() const { return int(m_images.size()); }
    CSize GetImageSize() const { return m_size; }
    QImage GetImage(int index) const;
    QIcon ExtractIcon(int index) const;
    bool Draw(CDC* dc, int index, CPoint pt, uint32_t style) const;
    bool IsCreated() const { return m_size.cx > 0; }

private:
    CSize m_size;
    std::vector<QImage> m_images; // ARGB, transparent where keyed out
};

// Draws an icon at its natural size (or the given one) with its top-left corner at pt.
bool DrawIcon(CDC* dc, CPoint pt, const QIcon& icon, CSize size = CSize(32, 32));

} // namespace vexa::ui
