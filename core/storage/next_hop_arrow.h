#pragma once

#include <cstdint>
#include <string>
#include <tuple>

// One next-hop arrow. Equality takes every field; the ordering leaves out the second number, so two
// arrows differing only there are equivalent but not equal.
struct CNextHopArrow {
    std::string strText1;
    std::string strText2;
    std::string strText3;
    uint32_t nValue1 = 0;
    uint32_t nValue2 = 0;

    bool operator==(const CNextHopArrow& other) const {
        return std::tie(strText1, strText2, strText3, nValue1, nValue2) ==
               std::tie(other.strText1, other.strText2, other.strText3, other.nValue1, other.nValue2);
    }
    bool operator<(const CNextHopArrow& other) const {
        return std::tie(strText1, strText2, strText3, nValue1) <
               std::tie(other.strText1, other.strText2, other.strText3, other.nValue1);
    }
};
