/*
 * Keeps at most one colour matrix and runs each pixel of an image through it. A refused set or
 * clear leaves the stored matrix as it was. Apply works on a copy and, with no matrix stored,
 * hands back the image it was given.
 */
#include "platform/ui/gdi/image_attributes.h"

#include <algorithm>
#include <cmath>

namespace vexa::ui {

Status ImageAttributes::SetColorMatrix(const ColorMatrix* matrix, ColorMatrixFlags flags,
                                       ColorAdjustType type) {
    // Only the plain matrix for bitmaps is drawn by anyone; the other variants are refused, not half done.
    if (!matrix || flags != ColorMatrixFlagsDefault ||
        (type != ColorAdjustTypeDefault && type != ColorAdjustTypeBitmap))
        return InvalidParameter;
    m_matrix = *matrix;
    return Ok;
}

Status ImageAttributes::ClearColorMatrix(ColorAdjustType type) {
    if (type != ColorAdjustTypeDefault && type != ColorAdjustTypeBitmap)
        return InvalidParameter;
    m_matrix.reset();
    return Ok;
}

QImage ImageAttributes::Apply(const QImage& image) const {
    if (!m_matrix || image.isNull())
        return image;
    // This format keeps colour unmultiplied by alpha, so the matrix sees the true colour values.
    QImage out = image.convertToFormat(QImage::Format_ARGB32);
    const auto& m = m_matrix->m;
    // Clamping comes first because qRgba keeps only 8 bits per channel: 1.2 becomes 255 here
    // instead of wrapping round.
    auto channel = [](double v) { return int(std::lround(std::clamp(v, 0.0, 1.0) * 255.0)); };
    for (int y = 0; y < out.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(out.scanLine(y));
        for (int x = 0; x < out.width(); ++x) {
            const double in[5] = {qRed(line[x]) / 255.0, qGreen(line[x]) / 255.0, qBlue(line[x]) / 255.0,
                                  qAlpha(line[x]) / 255.0, 1.0};
            double res[4];
            for (int j = 0; j < 4; ++j) {
                res[j] = 0;
                // The fifth input is 1, so row 4 is an offset: m[4][0] = 0.2 adds 51 to red.
                for (int i = 0; i < 5; ++i)
                    res[j] += in[i] * m[i][j];
            }
            line[x] = qRgba(channel(res[0]), channel(res[1]), channel(res[2]), channel(res[3]));
        }
    }
    return out;
}

} // namespace vexa::ui
