#pragma once
// A number item limited to a range: the numbers from the minimum to the maximum are its choices, and its
// tooltip names the range.

#include "platform/ui/toolkit/xtp_property_grid.h"

#include <string>

class CXTPPropertyGridItemNumberRanged : public vexa::ui::CXTPPropertyGridItemNumber {
public:
    CXTPPropertyGridItemNumberRanged(const std::string& caption, long value, long minimum, long maximum);

    long GetMinimum() const { return m_nMin; }
    long GetMaximum() const { return m_nMax; }

private:
    long m_nMin;
    long m_nMax;
};
