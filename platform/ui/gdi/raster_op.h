#pragma once
// The sixteen pen raster operations (SetROP2) in one table, for both ways the layer draws: through the
// painter's composition modes and straight onto 32-bit pixels.

#include <QPainter>

#include <cstdint>

namespace vexa::ui {

// Each R2_ code less one is a truth table over (pen, destination) bits: bit 3 for pen 1 / dest 1, bit 2 for
// 1 / 0, bit 1 for 0 / 1, bit 0 for 0 / 0. R2_MASKPEN (9) is 1000, pen AND dest; R2_XORPEN (7) is 0110.
struct Rop2 {
    enum class Source { Pen, Black, White, None };
    QPainter::CompositionMode mode; // the painter's equivalent
    Source source;                  // what the painter draws with: the pen, a fixed colour, or nothing
    uint8_t truth;                  // the truth table, for pixels
};

// The operation of an R2_ code; codes out of range copy the pen.
const Rop2& Rop2For(int rop);

// One pixel (RGB bits; the top byte is ignored) under the operation.
inline uint32_t ApplyRop2(const Rop2& op, uint32_t pen, uint32_t dst) {
    const uint32_t t = op.truth;
    uint32_t out = 0;
    if (t & 8)
        out |= pen & dst;
    if (t & 4)
        out |= pen & ~dst;
    if (t & 2)
        out |= ~pen & dst;
    if (t & 1)
        out |= ~pen & ~dst;
    return out & 0xFFFFFF;
}

} // namespace vexa::ui
