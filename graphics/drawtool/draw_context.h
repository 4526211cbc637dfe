#pragma once
// The pen and fill settings new freehand curves are drawn with: the map page keeps one as its curve style and
// the map editor one that its context call changes.

#include "platform/ui/gdi/types.h"

#include <cstdint>
#include <string>

struct CDrawContext {
    int16_t lineWidth = 1;
    int16_t lineStyle = 0; // a pen style; 0 is solid
    int16_t arrowStyle = 0;
    vexa::ui::COLORREF lineColor = vexa::ui::RGB(0, 0, 200);
    vexa::ui::COLORREF fillColor = vexa::ui::RGB(255, 255, 255);
    vexa::ui::COLORREF textColor = vexa::ui::RGB(255, 255, 255);
    int32_t value = 0;
    std::string text;
    uint8_t flag = 0;
    int32_t size = 10;
    int32_t extra[4] = {0, 0, 0, 0};
};
