#pragma once
// The device context: the integer drawing interface the map and control code paints through. One class with
// four back ends: a QPainter on a widget, on a QImage or CBitmap, on a printer or PDF writer, and a recording
// back end that keeps the sequence of calls (as text) for tests and draws nothing. The context keeps the
// painter's state between calls and sets only what a primitive needs changed.

#include "platform/ui/gdi/gdi_objects.h"
#include "platform/ui/gdi/types.h"

#include <QFont>
#include <QTransform>

#include <cstdint>
#include <memory>
#include <string>
#include <variant>
#include <vector>

class QImage;
class QPainter;
class QColor;
class QPainterPath;
class QRect;
class QRegion;
class QPagedPaintDevice;
class QPaintDevice;
class QWidget;

namespace vexa::ui {

class TextMeasurer;

// Background modes.
constexpr int TRANSPARENT = 1;
constexpr int OPAQUE = 2;

// Raster operations of the pen (SetROP2).
constexpr int R2_BLACK = 1;
constexpr int R2_NOTMERGEPEN = 2;
constexpr int R2_MASKNOTPEN = 3;
constexpr int R2_NOTCOPYPEN = 4;
constexpr int R2_MASKPENNOT = 5;
constexpr int R2_NOT = 6;
constexpr int R2_XORPEN = 7;
constexpr int R2_NOTMASKPEN = 8;
constexpr int R2_MASKPEN = 9;
constexpr int R2_NOTXORPEN = 10;
constexpr int R2_NOP = 11;
constexpr int R2_MERGENOTPEN = 12;
constexpr int R2_COPYPEN = 13;
constexpr int R2_MERGEPENNOT = 14;
constexpr int R2_MERGEPEN = 15;
constexpr int R2_WHITE = 16;

// Raster operations of the blits.
constexpr uint32_t SRCCOPY = 0x00CC0020;
constexpr uint32_t SRCPAINT = 0x00EE0086;
constexpr uint32_t SRCAND = 0x008800C6;
constexpr uint32_t SRCINVERT = 0x00660046;
constexpr uint32_t NOTSRCCOPY = 0x00330008;
constexpr uint32_t DSTINVERT = 0x00550009;
constexpr uint32_t PATCOPY = 0x00F00021;
constexpr uint32_t PATINVERT = 0x005A0049;
constexpr uint32_t BLACKNESS = 0x00000042;
constexpr uint32_t WHITENESS = 0x00FF0062;

// Stretch modes: how StretchBlt shrinks and grows pixels.
constexpr int BLACKONWHITE = 1;
constexpr int WHITEONBLACK = 2;
constexpr int COLORONCOLOR = 3;
constexpr int HALFTONE = 4;

// Mapping modes.
constexpr int MM_TEXT = 1;
constexpr int MM_ANISOTROPIC = 8;

// Device capabilities.
constexpr int HORZSIZE = 4;
constexpr int VERTSIZE = 6;
constexpr int HORZRES = 8;
constexpr int VERTRES = 10;
constexpr int BITSPIXEL = 12;
constexpr int LOGPIXELSX = 88;
constexpr int LOGPIXELSY = 90;
constexpr int PHYSICALWIDTH = 110;
constexpr int PHYSICALHEIGHT = 111;
constexpr int PHYSICALOFFSETX = 112;
constexpr int PHYSICALOFFSETY = 113;

// DrawText flags.
constexpr uint32_t DT_TOP = 0x0;
constexpr uint32_t DT_LEFT = 0x0;
constexpr uint32_t DT_CENTER = 0x1;
constexpr uint32_t DT_RIGHT = 0x2;
constexpr uint32_t DT_VCENTER = 0x4;
constexpr uint32_t DT_BOTTOM = 0x8;
constexpr uint32_t DT_WORDBREAK = 0x10;
constexpr uint32_t DT_SINGLELINE = 0x20;
constexpr uint32_t DT_EXPANDTABS = 0x40;
constexpr uint32_t DT_NOCLIP = 0x100;
constexpr uint32_t DT_CALCRECT = 0x400;
constexpr uint32_t DT_NOPREFIX = 0x800;
constexpr uint32_t DT_EDITCONTROL = 0x2000;
constexpr uint32_t DT_PATH_ELLIPSIS = 0x4000;
constexpr uint32_t DT_END_ELLIPSIS = 0x8000;
constexpr uint32_t DT_WORD_ELLIPSIS = 0x40000;

// DrawFrameControl.
constexpr uint32_t DFC_SCROLL = 3;
constexpr uint32_t DFC_BUTTON = 4;
constexpr uint32_t DFCS_SCROLLUP = 0x0000;
constexpr uint32_t DFCS_SCROLLDOWN = 0x0001;
constexpr uint32_t DFCS_BUTTONCHECK = 0x0000;
constexpr uint32_t DFCS_BUTTONPUSH = 0x0010;
constexpr uint32_t DFCS_INACTIVE = 0x0100;
constexpr uint32_t DFCS_PUSHED = 0x0200;
constexpr uint32_t DFCS_CHECKED = 0x0400;
constexpr uint32_t DFCS_FLAT = 0x4000;

// DrawEdge.
constexpr uint32_t BDR_RAISEDOUTER = 0x1;
constexpr uint32_t BDR_SUNKENOUTER = 0x2;
constexpr uint32_t BDR_RAISEDINNER = 0x4;
constexpr uint32_t BDR_SUNKENINNER = 0x8;
constexpr uint32_t EDGE_RAISED = BDR_RAISEDOUTER | BDR_RAISEDINNER;
constexpr uint32_t EDGE_SUNKEN = BDR_SUNKENOUTER | BDR_SUNKENINNER;
constexpr uint32_t EDGE_ETCHED = BDR_SUNKENOUTER | BDR_RAISEDINNER;
constexpr uint32_t EDGE_BUMP = BDR_RAISEDOUTER | BDR_SUNKENINNER;
constexpr uint32_t BF_LEFT = 0x1;
constexpr uint32_t BF_TOP = 0x2;
constexpr uint32_t BF_RIGHT = 0x4;
constexpr uint32_t BF_BOTTOM = 0x8;
constexpr uint32_t BF_RECT = 0xF;
constexpr uint32_t BF_ADJUST = 0x2000;

constexpr COLORREF CLR_INVALID = 0xFFFFFFFF;

// DrawState.
constexpr uint32_t DST_ICON = 0x0003;
constexpr uint32_t DSS_NORMAL = 0x0000;
constexpr uint32_t DSS_DISABLED = 0x0020;

// Names a usable context; null when the context cannot draw.
struct HDC__;
using HDC = HDC__*;

struct TEXTMETRIC {
    int32_t tmHeight = 0;
    int32_t tmAscent = 0;
    int32_t tmDescent = 0;
    int32_t tmInternalLeading = 0;
    int32_t tmExternalLeading = 0;
    int32_t tmAveCharWidth = 0;
    int32_t tmMaxCharWidth = 0;
    int32_t tmWeight = 0;
};

struct ABC {
    int32_t abcA = 0;
    uint32_t abcB = 0;
    int32_t abcC = 0;
};

// What SelectStockObject replaces and what SelectObject takes back.
using GdiObject = std::variant<std::monostate, CPen, CBrush, CFont>;

class CDC {
public:
    // An unbound context; CreateCompatibleDC and SelectObject(CBitmap*) make it a memory context.
    CDC();
    // Draws on the image (kept borrowed); its resolution is set to 96 dots per inch.
    explicit CDC(QImage* image);
    // Draws on the widget inside its paint event. Made at any other time it draws nothing, says so in the
    // debug log, and GetSafeHdc answers null.
    explicit CDC(QWidget* widget);
    // Prints: IsPrinting answers true and device caps describe the page.
    explicit CDC(QPagedPaintDevice* printer);
    // Draws through a painter someone else began (borrowed). The painter's state comes back when the context
    // ends; its owner must not change it while the context lives.
    explicit CDC(QPainter* painter, bool printing = false);
    // Records every call as a line of text and draws nothing. The surface has the given size for device caps.
    static std::unique_ptr<CDC> CreateRecording(CSize surface = CSize(1024, 768));

    ~CDC();
    CDC(const CDC&) = delete;
    CDC& operator=(const CDC&) = delete;

    // Null when the context has nothing to draw on: a widget outside its paint event, a null image, a printer
    // that would not start.
    HDC GetSafeHdc() const;
    bool IsPrinting() const { return m_printing; }
    bool IsRecording() const { return m_recording; }
    // True for a widget's paint: the toolkit draws it into an off-screen store and shows the whole paint in
    // one copy, so an extra memory context in between only costs time.
    bool IsBufferedWindowPaint() const { return m_windowPaint; }
    const std::vector<std::string>& Recorded() const { return m_record; }
    void ClearRecord() { m_record.clear(); }

    // ---- memory contexts ----------------------------------------------------------------------------------
    bool CreateCompatibleDC(CDC* dc);
    CBitmap* SelectObject(CBitmap* bitmap); // answers the previously selected bitmap (borrowed)
    void DeleteDC();

    // ---- objects and state --------------------------------------------------------------------------------
    CPen SelectObject(const CPen& pen);
    CBrush SelectObject(const CBrush& brush);
    CFont SelectObject(const CFont& font);
    GdiObject SelectObject(const GdiObject& object);
    int SelectObject(const CRgn& region) { return SelectClipRgn(&region); }
    GdiObject SelectStockObject(int index);
    const CPen& GetCurrentPen() const;
    const CBrush& GetCurrentBrush() const;
    const CFont& GetCurrentFont() const;

    int SaveDC();
    bool RestoreDC(int savedDC); // -1: the latest

    int SetBkMode(int mode);
    int GetBkMode() const;
    COLORREF SetBkColor(COLORREF color);
    COLORREF GetBkColor() const;
    COLORREF SetTextColor(COLORREF color);
    COLORREF GetTextColor() const;
    int SetROP2(int mode);
    int GetROP2() const;
    int SetPolyFillMode(int mode);
    int GetPolyFillMode() const;

    // ---- lines and shapes (logical coordinates) -----------------------------------------------------------
    CPoint MoveTo(int32_t x, int32_t y);
    CPoint MoveTo(CPoint p) { return MoveTo(p.x, p.y); }
    bool LineTo(int32_t x, int32_t y); // the end point itself is not drawn
    bool LineTo(CPoint p) { return LineTo(p.x, p.y); }
    CPoint GetCurrentPosition() const;
    bool Polyline(const CPoint* points, int count);
    bool Polygon(const CPoint* points, int count);
    bool PolyBezier(const CPoint* points, int count); // 1 + 3n points
    // Béziers from the current position through 3n points; the last becomes the current position.
    bool PolyBezierTo(const CPoint* points, int count);
    bool Rectangle(int32_t l, int32_t t, int32_t r, int32_t b);
    bool Rectangle(const CRect& r) { return Rectangle(r.left, r.top, r.right, r.bottom); }
    bool RoundRect(const CRect& r, CPoint ellipse);
    bool Ellipse(int32_t l, int32_t t, int32_t r, int32_t b);
    bool Ellipse(const CRect& r) { return Ellipse(r.left, r.top, r.right, r.bottom); }
    // Counter-clockwise from the radial through start to the radial through end.
    bool Arc(const CRect& r, CPoint start, CPoint end);
    bool Pie(const CRect& r, CPoint start, CPoint end);

    void FillRect(const CRect& r, const CBrush* brush);
    void FillSolidRect(const CRect& r, COLORREF color);
    void FillSolidRect(int32_t x, int32_t y, int32_t cx, int32_t cy, COLORREF color);
    void FrameRect(const CRect& r, const CBrush* brush);
    void Draw3dRect(const CRect& r, COLORREF topLeft, COLORREF bottomRight);
    void Draw3dRect(int32_t x, int32_t y, int32_t cx, int32_t cy, COLORREF topLeft, COLORREF bottomRight);
    // Push buttons and check boxes (DFC_BUTTON), the scroll arrows (DFC_SCROLL).
    bool DrawFrameControl(const CRect& r, uint32_t type, uint32_t state);
    // 3-D edges; with BF_ADJUST the rectangle shrinks by what was drawn.
    bool DrawEdge(CRect* r, uint32_t edge, uint32_t flags);
    // Fills with a linear gradient from one colour to the other, left to right or top to bottom.
    void GradientFill(const CRect& r, COLORREF from, COLORREF to, bool horizontal);
    bool PatBlt(int32_t x, int32_t y, int32_t w, int32_t h, uint32_t rop);

    COLORREF SetPixel(int32_t x, int32_t y, COLORREF color);
    // CLR_INVALID off the surface, outside the clip, or where the pixels cannot be read (widgets, printers).
    COLORREF GetPixel(int32_t x, int32_t y) const;
    // Every surface is true colour.
    COLORREF GetNearestColor(COLORREF color) const { return color & 0xFFFFFF; }

    // ---- paths: between BeginPath and EndPath, lines and curves are collected instead of drawn ------------
    bool BeginPath();
    bool EndPath();
    bool AbortPath();
    // The closed path as a region in device pixels (under the fill mode); the path is used up.
    bool PathToRegion(CRgn* region);
    bool FillRgn(const CRgn* region, const CBrush* brush);
    // Paints the border of the region, w pixels wide at the sides and h at the top and bottom, inside it.
    bool FrameRgn(const CRgn* region, const CBrush* brush, int32_t w, int32_t h);

    // ---- text ---------------------------------------------------------------------------------------------
    bool TextOut(int32_t x, int32_t y, const std::string& text);
    // Answers the height of the text; with DT_CALCRECT draws nothing and sets r to the text's extent.
    int DrawText(const std::string& text, CRect* r, uint32_t format);
    int DrawTextEx(const std::string& text, CRect* r, uint32_t format) { return DrawText(text, r, format); }
    CSize GetTextExtent(const std::string& text) const;
    CSize GetOutputTextExtent(const std::string& text) const { return GetTextExtent(text); }
    // Extent plus, for every character, the width of the text up to and including it.
    CSize GetTextExtentEx(const std::string& text, std::vector<int32_t>* partialExtents) const;
    bool GetTextMetrics(TEXTMETRIC* tm) const;
    // Per character from first to last: the left bearing (A), the ink width (B) and the right bearing (C),
    // in logical units; a negative C is the part that overhangs the advance. False for last < first.
    bool GetCharABCWidths(uint32_t first, uint32_t last, ABC* widths) const;

    // ---- clipping -----------------------------------------------------------------------------------------
    int GetClipBox(CRect* r) const;        // logical coordinates
    int SelectClipRgn(const CRgn* region); // device coordinates; null removes the clip
    int IntersectClipRect(const CRect& r);
    int ExcludeClipRect(const CRect& r);

    // ---- blits --------------------------------------------------------------------------------------------
    bool BitBlt(int32_t x, int32_t y, int32_t w, int32_t h, CDC* src, int32_t xs, int32_t ys, uint32_t rop);
    bool StretchBlt(int32_t x, int32_t y, int32_t w, int32_t h, CDC* src, int32_t xs, int32_t ys, int32_t ws,
                    int32_t hs, uint32_t rop);
    // HALFTONE averages when stretching; the other modes pick pixels. Answers the previous mode, 0 if
    // invalid.
    int SetStretchBltMode(int mode);
    int GetStretchBltMode() const;
    // Copies src, leaving out the pixels of the key colour.
    bool TransparentBlt(int32_t x, int32_t y, int32_t w, int32_t h, CDC* src, int32_t xs, int32_t ys,
                        int32_t ws, int32_t hs, COLORREF key);
    // The rubber-band frame: inverts a border of the given thickness inside rect through a halftone (or the
    // given) brush. With a last rectangle only what differs from that frame changes, so the old band goes and
    // the new one appears in one step; drawing the same frame twice erases it.
    void DrawDragRect(const CRect* rect, CSize size, const CRect* rectLast, CSize sizeLast,
                      const CBrush* brush = nullptr, const CBrush* brushLast = nullptr);
    // Draws an image (a bitmap, an icon) into the rectangle; used by image lists and icons.
    bool DrawImage(const QImage& image, const CRect& dest);
    // Draws the bitmap unscaled at pt, clipped to size (zero size: the bitmap's own).
    bool DrawState(CPoint pt, CSize size, const CBitmap* bitmap);
    // Draws an image (an icon, DST_ICON) scaled to size at pt; with DSS_DISABLED as a disabled item shows
    // it: its shape embossed in the highlight and shadow colours.
    bool DrawState(CPoint pt, CSize size, const QImage& image, uint32_t flags);

    // ---- mapping ------------------------------------------------------------------------------------------
    int SetMapMode(int mode);
    int GetMapMode() const;
    CPoint SetWindowOrg(int32_t x, int32_t y);
    CPoint SetWindowOrg(CPoint p) { return SetWindowOrg(p.x, p.y); }
    CPoint GetWindowOrg() const;
    CPoint SetViewportOrg(int32_t x, int32_t y);
    CPoint SetViewportOrg(CPoint p) { return SetViewportOrg(p.x, p.y); }
    CPoint OffsetViewportOrg(int32_t dx, int32_t dy);
    CPoint GetViewportOrg() const;
    CSize SetWindowExt(int32_t cx, int32_t cy); // ignored in MM_TEXT
    CSize SetWindowExt(CSize s) { return SetWindowExt(s.cx, s.cy); }
    CSize GetWindowExt() const;
    CSize SetViewportExt(int32_t cx, int32_t cy); // ignored in MM_TEXT
    CSize SetViewportExt(CSize s) { return SetViewportExt(s.cx, s.cy); }
    CSize GetViewportExt() const;
    void LPtoDP(CPoint* points, int count = 1) const;
    void LPtoDP(CRect* r) const;
    void LPtoDP(CSize* s) const;
    void DPtoLP(CPoint* points, int count = 1) const;
    void DPtoLP(CRect* r) const;
    void DPtoLP(CSize* s) const;
    QTransform MappingTransform() const; // logical to device

    int GetDeviceCaps(int index) const;

private:
    friend class Graphics; // draws through the painter, records into the same sequence
    struct State;
    struct Applied;
    class RecordingPaused;

    QPainter* Painter() const { return m_painter; }
    QPaintDevice* Device() const;
    void Record(const std::string& line);
    template <class... A> void Rec(const char* name, const A&... args);

    bool Begin(QPaintDevice* device);
    void End();
    // The painter in device pixels under the context's clip (or the given one), without antialiasing.
    QPainter& DevicePainter(const QRegion* clip = nullptr);
    // The painter's composition for the raster operation, and the colour it draws with; false for R2_NOP.
    bool UseRop2(int rop, QColor& color);
    // DevicePainter drawing a plain copy (source over), whatever the raster operation.
    QPainter& PlainPainter();
    void UseFont(QPainter& painter);
    double PenScale() const;
    void StrokePath(const QPainterPath& path);
    // Fills with the selected brush under the raster operation.
    void FillShape(const QPainterPath& path);
    void FillShape(const QRect& rect);
    void FillArea(const QPainterPath* path, const QRect* rect, const CBrush& brush, int rop);
    // Fills with the given brush, not the selected one, ignoring the raster operation.
    void FillWithBrush(const QPainterPath& path, const CBrush& brush);
    void FillWithBrush(const QRect& rect, const CBrush& brush);
    void OutlineShape(const QPainterPath& path);
    void CosmeticPolyline(const std::vector<CPoint>& pts, bool closed, bool lastPixel);
    int ClipKind() const;
    const QFont& DeviceFont() const;
    const TextMeasurer& Measurer() const; // of the device font

    struct FontCache;

    QPainter* m_painter = nullptr; // null when recording or unbound
    bool m_failed = false;         // made for a surface it could not draw on
    std::unique_ptr<QPainter> m_ownPainter;
    QImage* m_image = nullptr;
    CBitmap* m_bitmap = nullptr;
    std::shared_ptr<QImage> m_bitmapPixels; // keeps a selected bitmap's pixels alive
    bool m_printing = false;
    bool m_recording = false;
    bool m_windowPaint = false;
    CSize m_recordSize;
    std::vector<std::string> m_record;
    std::unique_ptr<State> m_state;
    std::unique_ptr<Applied> m_applied;
    std::vector<State> m_saved;
    std::unique_ptr<QPainterPath> m_path; // collecting between BeginPath and EndPath
    bool m_pathOpen = false;
    mutable std::unique_ptr<FontCache> m_fontCache;
    mutable uint64_t m_fontSerial = 0;
};

} // namespace vexa::ui
