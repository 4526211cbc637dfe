#include "platform/ui/gdi/raster_op.h"

#include "platform/ui/gdi/dc.h"

namespace vexa::ui {

namespace {

using M = QPainter::CompositionMode;
using S = Rop2::Source;

// Indexed by R2_ code less one, which is also the truth table.
constexpr Rop2 kRop2[16] = {
    {M::CompositionMode_SourceOver, S::Black, 0x0},        // R2_BLACK
    {M::RasterOp_NotSourceAndNotDestination, S::Pen, 0x1}, // R2_NOTMERGEPEN
    {M::RasterOp_NotSourceAndDestination, S::Pen, 0x2},    // R2_MASKNOTPEN
    {M::RasterOp_NotSource, S::Pen, 0x3},                  // R2_NOTCOPYPEN
    {M::RasterOp_SourceAndNotDestination, S::Pen, 0x4},    // R2_MASKPENNOT
    {M::RasterOp_NotDestination, S::Pen, 0x5},             // R2_NOT
    {M::RasterOp_SourceXorDestination, S::Pen, 0x6},       // R2_XORPEN
    {M::RasterOp_NotSourceOrNotDestination, S::Pen, 0x7},  // R2_NOTMASKPEN
    {M::RasterOp_SourceAndDestination, S::Pen, 0x8},       // R2_MASKPEN
    {M::RasterOp_NotSourceXorDestination, S::Pen, 0x9},    // R2_NOTXORPEN
    {M::CompositionMode_SourceOver, S::None, 0xA},         // R2_NOP
    {M::RasterOp_NotSourceOrDestination, S::Pen, 0xB},     // R2_MERGENOTPEN
    {M::CompositionMode_SourceOver, S::Pen, 0xC},          // R2_COPYPEN
    {M::RasterOp_SourceOrNotDestination, S::Pen, 0xD},     // R2_MERGEPENNOT
    {M::RasterOp_SourceOrDestination, S::Pen, 0xE},        // R2_MERGEPEN
    {M::CompositionMode_SourceOver, S::White, 0xF},        // R2_WHITE
};

static_assert(R2_BLACK == 1 && R2_WHITE == 16 && R2_MASKPEN - 1 == 0x8 && R2_XORPEN - 1 == 0x6);

} // namespace

const Rop2& Rop2For(int rop) {
    if (rop < R2_BLACK || rop > R2_WHITE)
        return kRop2[R2_COPYPEN - 1];
    return kRop2[rop - 1];
}

} // namespace vexa::ui
