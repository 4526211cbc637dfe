/*
 * GDI+-style drawing calls over a Qt painter. The inline overloads turn loose coordinates, Point
 * and Rect into PointF and RectF and forward to a float version, so a change made there reaches
 * them too. Smoothing, text hint, page settings and world matrix sit together in one State value;
 * the getters read it, and m_saved keeps earlier copies under numeric tokens. Pen work is
 * expressed as a QPainterPath or a run of points, brush work as a QPainterPath. Results come back
 * as a Status, with m_status held for GetLastStatus.
 */
#pragma once
// The float drawing side on a device context's surface: world transforms, smoothing, float pens and brushes,
// paths, strings and images. It draws through the context's painter (after the context's own mapping) and,
// on a recording context, records its calls into the same sequence.

#include "platform/ui/gdi/brush.h"
#include "platform/ui/gdi/draw_enums.h"
#include "platform/ui/gdi/font.h"
#include "platform/ui/gdi/graphics_path.h"
#include "platform/ui/gdi/image.h"
#include "platform/ui/gdi/image_attributes.h"
#include "platform/ui/gdi/matrix.h"
#include "platform/ui/gdi/pen.h"
#include "platform/ui/gdi/types.h"

#include <QTransform>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

// Declared but not defined here, so code that creates or destroys the unique_ptr members below
// needs the full QPainter and CDC definitions.
class QPainter;
class QPainterPath;

namespace vexa::ui {

class CDC;

using GraphicsState = uint32_t;

class Graphics {
public:
    explicit Graphics(CDC* dc);
    // Draws into a bitmap, or records into a metafile made for recording.
    explicit Graphics(Image* image);
    // Has to be defined where CDC and QPainter are complete types, because it destroys the
    // unique_ptr members holding them. Defaulting it in the header would break every includer that
    // sees only the forward declarations.
    ~Graphics();
    // Deleting the copy operations also leaves the class without implicit moves, so a Graphics
    // stays at one address and is passed by pointer or reference.
    Graphics(const Graphics&) = delete;
    Graphics& operator=(const Graphics&) = delete;

    // The object comes from plain new and the caller owns it: it must be deleted, or handed to a
    // smart pointer.
    static Graphics* FromImage(Image* image) { return new Graphics(image); }
    // Reading the status does not reset it, so two calls in a row give the same answer.
    Status GetLastStatus() const { return m_status; }

    // ---- state --------------------------------------------------------------------------------------------
    Status SetSmoothingMode(SmoothingMode mode);
    SmoothingMode GetSmoothingMode() const { return m_state.smoothing; }
    Status SetTextRenderingHint(TextRenderingHint hint);
    TextRenderingHint GetTextRenderingHint() const { return m_state.textHint; }
    Status SetPageUnit(Unit unit);
    Unit GetPageUnit() const { return m_state.pageUnit; }
    Status SetPageScale(float scale);
    float GetPageScale() const { return m_state.pageScale; }
    Status SetTransform(const Matrix* m);
    Status GetTransform(Matrix* m) const;
    Status ResetTransform();
    // The order matters as soon as two transforms are combined. With the prepend default,
    // translating by (10, 0) and then scaling by 2 sends x = 5 to 5 * 2 + 10 = 20; appending the
    // scale instead gives (5 + 10) * 2 = 30.
    Status TranslateTransform(float dx, float dy, MatrixOrder order = MatrixOrderPrepend);
    Status ScaleTransform(float sx, float sy, MatrixOrder order = MatrixOrderPrepend);
    Status RotateTransform(float degrees, MatrixOrder order = MatrixOrderPrepend);
    Status MultiplyTransform(const Matrix* m, MatrixOrder order = MatrixOrderPrepend);
    GraphicsState Save();
    Status Restore(GraphicsState state);
    float GetDpiX() const;
    float GetDpiY() const;

    // ---- lines and shapes ---------------------------------------------------------------------------------
    Status DrawLine(const Pen* pen, const PointF& a, const PointF& b);
    Status DrawLine(const Pen* pen, float x1, float y1, float x2, float y2) {
        return DrawLine(pen, PointF(x1, y1), PointF(x2, y2));
    }
    // Float holds whole numbers exactly only up to 16,777,216, so 16,777,217 would arrive here as
    // 16,777,216. The other integer overloads that cast to float share this limit.
    Status DrawLine(const Pen* pen, const Point& a, const Point& b) {
        return DrawLine(pen, PointF(float(a.X), float(a.Y)), PointF(float(b.X), float(b.Y)));
    }
    Status DrawLines(const Pen* pen, const PointF* points, int count);
    Status DrawLines(const Pen* pen, const Point* points, int count);
    Status DrawRectangle(const Pen* pen, const RectF& r);
    // The last two values are a size, not a corner: 10, 20, 30, 40 reaches from (10, 20) to (40,
    // 60).
    Status DrawRectangle(const Pen* pen, float x, float y, float w, float h) {
        return DrawRectangle(pen, RectF(x, y, w, h));
    }
    Status FillRectangle(const Brush* brush, const RectF& r);
    Status FillRectangle(const Brush* brush, float x, float y, float w, float h) {
        return FillRectangle(brush, RectF(x, y, w, h));
    }
    Status DrawEllipse(const Pen* pen, const RectF& r);
    Status DrawEllipse(const Pen* pen, float x, float y, float w, float h) {
        return DrawEllipse(pen, RectF(x, y, w, h));
    }
    Status FillEllipse(const Brush* brush, const RectF& r);
    Status FillEllipse(const Brush* brush, float x, float y, float w, float h) {
        return FillEllipse(brush, RectF(x, y, w, h));
    }
    Status DrawArc(const Pen* pen, const RectF& r, float startAngle, float sweepAngle);
    Status DrawPie(const Pen* pen, const RectF& r, float startAngle, float sweepAngle);
    Status FillPie(const Brush* brush, const RectF& r, float startAngle, float sweepAngle);
    Status DrawPolygon(const Pen* pen, const PointF* points, int count);
    Status DrawPolygon(const Pen* pen, const Point* points, int count);
    // The array length is known only from count, so points must hold at least that many elements.
    // The same goes for the other calls that take a pointer and a count.
    Status FillPolygon(const Brush* brush, const PointF* points, int count,
                       FillMode mode = FillModeAlternate);
    Status FillPolygon(const Brush* brush, const Point* points, int count, FillMode mode = FillModeAlternate);
    Status DrawBezier(const Pen* pen, const PointF& p1, const PointF& p2, const PointF& p3, const PointF& p4);
    Status DrawBeziers(const Pen* pen, const PointF* points, int count);
    Status DrawCurve(const Pen* pen, const PointF* points, int count, float tension = 0.5f);
    Status DrawCurve(const Pen* pen, const Point* points, int count, float tension = 0.5f);
    Status DrawClosedCurve(const Pen* pen, const PointF* points, int count, float tension = 0.5f);
    Status FillClosedCurve(const Brush* brush, const PointF* points, int count,
                           FillMode mode = FillModeAlternate, float tension = 0.5f);
    Status DrawPath(const Pen* pen, const GraphicsPath* path);
    Status FillPath(const Brush* brush, const GraphicsPath* path);
    Status Clear(const Color& color);

    // ---- text (UTF-8) -------------------------------------------------------------------------------------
    Status DrawString(const std::string& text, const Font* font, const RectF& layout,
                      const StringFormat* format, const Brush* brush);
    Status DrawString(const std::string& text, const Font* font, const PointF& origin, const Brush* brush);
    Status DrawString(const std::string& text, const Font* font, const PointF& origin,
                      const StringFormat* format, const Brush* brush);
    // Bounding box the text needs in the layout (width or height 0: unlimited).
    Status MeasureString(const std::string& text, const Font* font, const RectF& layout,
                         const StringFormat* format, RectF* bounds, int* codepointsFitted = nullptr,
                         int* linesFilled = nullptr) const;
    Status MeasureString(const std::string& text, const Font* font, const PointF& origin,
                         const StringFormat* format, RectF* bounds) const;
    // Forwards a null format, so the overload above has to accept null there.
    Status MeasureString(const std::string& text, const Font* font, const PointF& origin,
                         RectF* bounds) const {
        return MeasureString(text, font, origin, nullptr, bounds);
    }

    // ---- images -------------------------------------------------------------------------------------------
    Status DrawImage(Image* image, const RectF& dest);
    Status DrawImage(Image* image, float x, float y, float w, float h) {
        return DrawImage(image, RectF(x, y, w, h));
    }
    Status DrawImage(Image* image, const Rect& dest) {
        return DrawImage(image, RectF(float(dest.X), float(dest.Y), float(dest.Width), float(dest.Height)));
    }
    Status DrawImage(Image* image, float x, float y); // at its own size
    // The part of the image from (srcx, srcy), srcwidth × srcheight pixels, into dest, its colours adjusted
    // by the attributes when given. Source units other than pixels are not supported.
    Status DrawImage(Image* image, const RectF& dest, float srcx, float srcy, float srcwidth, float srcheight,
                     Unit srcUnit, const ImageAttributes* attributes = nullptr);
    // Only the number types change here; srcUnit and attributes pass through untouched, so the
    // pixel-only rule of the float version applies equally.
    Status DrawImage(Image* image, const Rect& dest, int32_t srcx, int32_t srcy, int32_t srcwidth,
                     int32_t srcheight, Unit srcUnit, const ImageAttributes* attributes = nullptr) {
        return DrawImage(image, RectF(float(dest.X), float(dest.Y), float(dest.Width), float(dest.Height)),
                         float(srcx), float(srcy), float(srcwidth), float(srcheight), srcUnit, attributes);
    }
    // Takes the two-coordinate overload, so the image keeps its own size.
    Status DrawImage(Image* image, const PointF& p) { return DrawImage(image, p.X, p.Y); }

    // Device transform in force: world, then page unit and scale, then the context's mapping.
    QTransform DeviceTransform() const;

private:
    // The unit that m_saved stores by value. A setting added here is copied along with the rest,
    // while anything kept directly in Graphics, such as m_status, is not part of a saved entry.
    struct State {
        Matrix world;
        SmoothingMode smoothing = SmoothingModeDefault;
        TextRenderingHint textHint = TextRenderingHintSystemDefault;
        Unit pageUnit = UnitDisplay;
        float pageScale = 1.0f;
    };
    // Left incomplete on purpose of scope: Layout may name it as a return type, but its full
    // definition must be visible wherever Layout is defined or called.
    struct TextBlock;

    bool Recording() const;
    // Line&& is a forwarding reference, so both temporaries and named values bind to it. The
    // template body must be visible wherever it is instantiated.
    template <class Line> void Rec(Line&& line) const;
    bool Begin(); // painter ready with transform and hints
    void End();
    // The pen along path; open figures of `figures` also get the pen's start and end caps.
    Status Stroke(const Pen* pen, const QPainterPath& path, const GraphicsPath* figures = nullptr);
    // One open figure of straight pieces, with its caps.
    Status StrokeLines(const Pen* pen, const PointF* points, int count);
    // Has no FillMode parameter. The rule travels inside the path, so a caller given
    // FillModeWinding must set it on the QPainterPath first; Qt's default is odd-even.
    Status Fill(const Brush* brush, const QPainterPath& path);
    double DeviceDpi() const;
    // Font and format are references, so callers holding possibly null pointers must settle on
    // real objects before calling.
    TextBlock Layout(const std::string& text, const Font& font, const RectF& layout,
                     const StringFormat& format) const;

    // A raw pointer that frees nothing; a context not held by m_ownDc must outlive this object.
    CDC* m_dc = nullptr;
    std::unique_ptr<CDC> m_ownDc;
    // Members are destroyed in reverse order, so this painter goes before m_ownDc. Qt wants a
    // painter finished before its paint device disappears, so keep this order.
    std::unique_ptr<QPainter> m_picturePainter; // recording into a metafile
    State m_state;
    // Each copy is paired with its token, so an entry below the newest can still be found by
    // number.
    std::vector<std::pair<GraphicsState, State>> m_saved;
    // Starts at 1, which keeps the first token distinct from 0. Being unsigned 32-bit, it wraps to
    // 0 after 4,294,967,295.
    GraphicsState m_nextState = 1;
    // Not mutable, so const methods such as GetTransform and MeasureString cannot store into it;
    // their outcome is in the return value alone.
    Status m_status = Ok;
};

} // namespace vexa::ui
