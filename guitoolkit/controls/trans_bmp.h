#pragma once
// A bitmap that draws itself with one colour left transparent: the colour of its top-left pixel. The mask of
// key-coloured pixels is made at the first transparent draw and kept until ClearMask, so a bitmap whose
// pixels change keeps its old mask until then.

#include "platform/ui/gdi/gdi_objects.h"

#include <QImage>

#include <cstdint>
#include <vector>

namespace vexa::ui {
class CDC;
}

class CTransBmp : public vexa::ui::CBitmap {
public:
    CTransBmp() = default;

    // Loads the bitmap with the id from the resources; false (and no bitmap) when there is none.
    bool LoadBitmap(uint32_t id);
    // Shares the pixels of another bitmap (a control's picture), as attaching its handle would.
    void Attach(const vexa::ui::CBitmap& bitmap) { static_cast<vexa::ui::CBitmap&>(*this) = bitmap; }

    // The size, measured on first use and then kept; 0 without pixels.
    int GetWidth();
    int GetHeight();

    // Copies the whole bitmap opaquely to (x, y).
    void Draw(vexa::ui::CDC* dc, int x, int y);
    // Draws the bitmap at (x, y) with the key colour transparent; makes the mask first when there is none.
    void DrawTrans(vexa::ui::CDC* dc, int x, int y);
    // Drops the mask; the next DrawTrans makes it again from the present pixels.
    void ClearMask() {
        m_mask.clear();
        m_hasMask = false;
        m_trans = QImage();
    }
    bool HasMask() const { return m_hasMask; }

private:
    void GetMetrics();
    void CreateMask();

    int m_iWidth = 0;
    int m_iHeight = 0;
    // One byte per pixel, row by row: 1 where the pixel had the key colour.
    std::vector<uint8_t> m_mask;
    bool m_hasMask = false;
    // The last image DrawTrans drew (masked pixels transparent), kept while the mask and the pixels it was
    // made from (told by their cache key) stay the same.
    QImage m_trans;
    qint64 m_transKey = 0;
};
