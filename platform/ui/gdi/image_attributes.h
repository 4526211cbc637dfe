#pragma once
// Colour adjustment applied while an image is drawn: a 5 × 5 colour matrix over (red, green, blue, alpha, 1),
// each from 0 to 1, the colour a row vector multiplied from the left. The pressed look of picture buttons
// greys an image this way.

#include "platform/ui/gdi/draw_enums.h"

#include <QImage>

#include <optional>

namespace vexa::ui {

struct ColorMatrix {
    float m[5][5];
};

enum ColorMatrixFlags {
    ColorMatrixFlagsDefault = 0,
    ColorMatrixFlagsSkipGrays = 1,
    ColorMatrixFlagsAltGray = 2
};

enum ColorAdjustType {
    ColorAdjustTypeDefault = 0,
    ColorAdjustTypeBitmap = 1,
    ColorAdjustTypeBrush = 2,
    ColorAdjustTypePen = 3,
    ColorAdjustTypeText = 4,
};

class ImageAttributes {
public:
    Status SetColorMatrix(const ColorMatrix* matrix, ColorMatrixFlags flags = ColorMatrixFlagsDefault,
                          ColorAdjustType type = ColorAdjustTypeDefault);
    Status ClearColorMatrix(ColorAdjustType type = ColorAdjustTypeDefault);
    ImageAttributes* Clone() const { return new ImageAttributes(*this); }
    Status GetLastStatus() const { return Ok; }

    // The pixels with the adjustment applied (a copy; the same pixels when there is none).
    QImage Apply(const QImage& image) const;

private:
    std::optional<ColorMatrix> m_matrix;
};

} // namespace vexa::ui
