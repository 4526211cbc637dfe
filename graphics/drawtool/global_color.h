#pragma once
// The library's fixed drawing colours, one process-wide record read by the shape, text, link and label
// drawing.

#include "platform/ui/gdi/types.h"

struct _tagGlobalColor {
    vexa::ui::COLORREF blinkColor = 0;
    vexa::ui::COLORREF blinkColor1 = vexa::ui::RGB(0, 50, 220);
    vexa::ui::COLORREF blinkColor2 = vexa::ui::RGB(220, 0, 50);
    // Rubber-band outlines while something is dragged or created with the mouse.
    vexa::ui::COLORREF xorColor = vexa::ui::RGB(255, 128, 64);
    vexa::ui::COLORREF gluePointColor = vexa::ui::RGB(0, 0, 255);
    vexa::ui::COLORREF spareColor1 = vexa::ui::RGB(0, 255, 0);
    vexa::ui::COLORREF buttonTextColor = vexa::ui::RGB(0, 0, 0);
    vexa::ui::COLORREF spareColor2 = vexa::ui::RGB(200, 200, 200);
    vexa::ui::COLORREF selectColor1 = vexa::ui::RGB(0, 160, 0);
    vexa::ui::COLORREF selectColor2 = vexa::ui::RGB(0, 0, 255);
    vexa::ui::COLORREF labelColor1 = vexa::ui::RGB(150, 150, 200);
    vexa::ui::COLORREF labelColor2 = vexa::ui::RGB(150, 150, 200);
    vexa::ui::COLORREF labelColor3 = vexa::ui::RGB(150, 150, 200);
    vexa::ui::COLORREF labelColor4 = vexa::ui::RGB(150, 150, 200);
};

// The one record of the process.
_tagGlobalColor& GlobalColor();
