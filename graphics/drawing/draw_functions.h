#pragma once
// Painting, text layout and alignment helpers shared by the drawing objects, the map components and the map
// editor. None keeps state.

#include "platform/ui/gdi/types.h"

#include <memory>
#include <string>
#include <vector>

class CCompBase;

namespace vexa::ui {
class CDC;
class Graphics;
class GraphicsPath;
class Pen;
} // namespace vexa::ui

// One rectangle of the alignment functions and the component it belongs to (carried along untouched).
struct _tagRectAttach {
    vexa::ui::CRect rect;
    CCompBase* pComp = nullptr;
};

// ---- painting

void DrawRect(vexa::ui::CDC* dc, int x, int y, int width, int height, vexa::ui::COLORREF color);
// Bands of E / 128 pixels (at least 1) along x (horizontal) or y, from colour2 moving toward colour1. With
// forward the bands are laid from the far edge, so the near edge ends close to colour1; without it the near
// edge is close to colour2. A strip narrower than a band stays unpainted where the bands end.
void DrawGradualRect(vexa::ui::CDC* dc, vexa::ui::CRect rect, vexa::ui::COLORREF colour1,
                     vexa::ui::COLORREF colour2, int horizontal, int forward);
// Two gradients meeting a third of the way across.
void DrawCubeColor(vexa::ui::CDC* dc, vexa::ui::CRect rect, vexa::ui::COLORREF colour1, vexa::ui::COLORREF colour2,
                   int horizontal);
// A one-pixel frame of rect turned by angle about its centre.
void DrawRotateRect(vexa::ui::CDC* dc, vexa::ui::CRect rect, float angle, vexa::ui::COLORREF color);
// A bitmap file: mode 0 unscaled and clipped to rect, 1 stretched into it, 2 tiled over it; nothing when the
// file does not load.
void DrawBitmap(vexa::ui::CDC* dc, const char* path, vexa::ui::CRect rect, short mode);
// A bitmap resource centred gap pixels above point (key colour left out when transparent); answers where it
// went, or an empty rectangle at point when there is no such bitmap.
vexa::ui::CRect DrawBitmap(unsigned resourceId, vexa::ui::CDC* dc, vexa::ui::CPoint point, int gap, bool transparent,
                           vexa::ui::COLORREF key);
// A small cross at point with the selected pen.
void DrawGluePoint(vexa::ui::CDC* dc, const vexa::ui::CPoint& point);
// The colour of a monitoring state: 0 red, 1 green, 2 yellow, otherwise black.
vexa::ui::COLORREF GetMonitorColor(int state);
// A curve through points ordered by x: x in straight lines, y along a cardinal spline.
void DrawCardinalLines(vexa::ui::Graphics* graphics, vexa::ui::Pen* pen, const vexa::ui::CPoint* points, int count);
// The open outline of a rounded rectangle with corner diameter d.
std::unique_ptr<vexa::ui::GraphicsPath> CreateRoundRectPath(float x1, float y1, float x2, float y2, float d);

// ---- text layout

// Splits text at every separator (not empty) into lines: one leading separator is dropped, empty parts
// between separators are kept, an empty rest is not. Answers 1.
int SeparateString(const std::string& text, const std::string& separator, std::vector<std::string>& lines);
// Sets font's height from height points at the context's vertical resolution, then lowers it by however much
// the text measures taller than height. With reset the font first becomes the CJK default. 0 (font
// unchanged) for a negative size or an empty text.
int GetMaxFontSize(vexa::ui::CDC* dc, int width, int height, vexa::ui::LOGFONT& font, const char* text, int reset);
// Sizes rect to the lines of text (split at "$$") in font.
void AdjustRectByFont(vexa::ui::CDC* dc, vexa::ui::CRect& rect, const std::string& text,
                      const vexa::ui::LOGFONT& font);

// ---- alignment (coordinates within [0, 100000))

// Moves every rectangle so that their common span along direction (0 vertical, 1 horizontal) is centred on
// centre; offset tells by how much. 0 for an empty array.
int JustRectCenter(std::vector<_tagRectAttach>& rects, short direction, int centre, vexa::ui::CSize& offset);
// Sorts the rectangles along direction and spaces them evenly within their common span [low, high]. 0, the
// array unchanged, for fewer than two, another direction, or rectangles that do not fit their span.
int JustRectInterval(std::vector<_tagRectAttach>& rects, short direction, int& low, int& high);
