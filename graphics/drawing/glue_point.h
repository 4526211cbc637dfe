#pragma once
// A named attachment point of a component, in page coordinates.

#include "platform/ui/gdi/types.h"

#include <cstdint>
#include <string>

class CGluePoint {
public:
    int32_t x = 0;
    int32_t y = 0;
    std::string name;

    CGluePoint() = default;
    explicit CGluePoint(const vexa::ui::CPoint& p) : x(p.x), y(p.y) {}
    // A null name gives an empty one.
    CGluePoint(int32_t px, int32_t py, const char* pname) : x(px), y(py), name(pname ? pname : "") {}
    // Takes the coordinates and keeps the name.
    CGluePoint& operator=(const vexa::ui::CPoint& p) {
        x = p.x, y = p.y;
        return *this;
    }
};
