#include "guitoolkit/propgrid/xtp_property_grid_item_number_ranged.h"

#include <cstdint>
#include <cstdio>

CXTPPropertyGridItemNumberRanged::CXTPPropertyGridItemNumberRanged(const std::string& caption, long value,
                                                                   long minimum, long maximum)
    : CXTPPropertyGridItemNumber(caption, value, nullptr), m_nMin(minimum), m_nMax(maximum) {
    SetConstraintEdit(true);
    // A wide counter, so a maximum at the top of the range ends the loop.
    for (int64_t n = minimum; n <= maximum; ++n)
        GetConstraints()->AddConstraint(std::to_string(n), static_cast<uintptr_t>(n));
    char tip[128];
    std::snprintf(tip, sizeof tip, "Please input a number between %ld and %ld.", minimum, maximum);
    SetTooltip(tip);
}
