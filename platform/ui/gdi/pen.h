#pragma once
// Pens of the float drawing side, with dash styles and patterns, joins, and start and end caps, including
// anchor caps and custom caps made of paths (arrowheads).

#include "platform/ui/gdi/brush.h"
#include "platform/ui/gdi/draw_enums.h"
#include "platform/ui/gdi/graphics_path.h"
#include "platform/ui/gdi/types.h"

#include <memory>
#include <optional>
#include <vector>

namespace vexa::ui {

// A cap drawn from paths in a frame whose origin is the line's end point and whose +y axis points outward
// along the line; units are pen widths (times the width scale).
class CustomLineCap {
public:
    CustomLineCap(const GraphicsPath* fillPath, const GraphicsPath* strokePath, LineCap baseCap = LineCapFlat,
                  float baseInset = 0);
    virtual ~CustomLineCap() = default;
    virtual CustomLineCap* Clone() const { return new CustomLineCap(*this); }

    Status SetBaseInset(float inset);
    float GetBaseInset() const { return m_baseInset; }
    Status SetWidthScale(float scale);
    float GetWidthScale() const { return m_widthScale; }
    LineCap GetBaseCap() const { return m_baseCap; }
    const std::optional<GraphicsPath>& FillPath() const { return m_fill; }
    const std::optional<GraphicsPath>& StrokePath() const { return m_stroke; }

protected:
    CustomLineCap() = default;
    std::optional<GraphicsPath> m_fill;
    std::optional<GraphicsPath> m_stroke;
    LineCap m_baseCap = LineCapFlat;
    float m_baseInset = 0;
    float m_widthScale = 1;
};

// An arrowhead: tip at the end point, base height pen widths back, width pen widths across.
class AdjustableArrowCap : public CustomLineCap {
public:
    AdjustableArrowCap(float height, float width, bool isFilled = true);
    CustomLineCap* Clone() const override { return new AdjustableArrowCap(*this); }
    Status SetHeight(float h);
    Status SetWidth(float w);
    Status SetFillState(bool filled);
    float GetHeight() const { return m_height; }
    float GetWidth() const { return m_width; }
    bool IsFilled() const { return m_filled; }

private:
    void Build();
    float m_height;
    float m_width;
    bool m_filled;
};

class Pen {
public:
    explicit Pen(const Color& color, float width = 1.0f);
    explicit Pen(const Brush* brush, float width = 1.0f);
    Pen(const Pen& other);
    Pen(Pen&& other) noexcept;
    Pen& operator=(const Pen& other);
    Pen& operator=(Pen&& other) noexcept;
    ~Pen();

    Status SetWidth(float width);
    float GetWidth() const { return m_width; }
    Status SetColor(const Color& color);
    Status GetColor(Color* color) const;
    Color GetColor() const { return m_color; }
    Status SetBrush(const Brush* brush);
    const Brush* GetBrush() const { return m_brush.get(); }
    Status SetDashStyle(DashStyle style);
    DashStyle GetDashStyle() const { return m_dashStyle; }
    Status SetDashPattern(const float* pattern, int count); // lengths in pen widths, on and off
    const std::vector<float>& GetDashPattern() const { return m_dashPattern; }
    Status SetDashOffset(float offset);
    Status SetDashCap(DashCap cap);
    Status SetStartCap(LineCap cap);
    Status SetEndCap(LineCap cap);
    Status SetLineCap(LineCap start, LineCap end, DashCap dash);
    LineCap GetStartCap() const { return m_startCap; }
    LineCap GetEndCap() const { return m_endCap; }
    Status SetCustomStartCap(const CustomLineCap* cap);
    Status SetCustomEndCap(const CustomLineCap* cap);
    const CustomLineCap* GetCustomStartCap() const { return m_customStart.get(); }
    const CustomLineCap* GetCustomEndCap() const { return m_customEnd.get(); }
    Status SetLineJoin(LineJoin join);
    LineJoin GetLineJoin() const { return m_join; }
    Status SetMiterLimit(float limit);
    Pen* Clone() const { return new Pen(*this); }
    Status GetLastStatus() const { return Ok; }

    float GetDashOffset() const { return m_dashOffset; }
    DashCap GetDashCap() const { return m_dashCap; }
    float GetMiterLimit() const { return m_miterLimit; }

private:
    Color m_color;
    float m_width;
    std::unique_ptr<Brush> m_brush; // null: solid in m_color
    DashStyle m_dashStyle = DashStyleSolid;
    std::vector<float> m_dashPattern;
    float m_dashOffset = 0;
    DashCap m_dashCap = DashCapFlat;
    LineCap m_startCap = LineCapFlat;
    LineCap m_endCap = LineCapFlat;
    std::unique_ptr<CustomLineCap> m_customStart;
    std::unique_ptr<CustomLineCap> m_customEnd;
    LineJoin m_join = LineJoinMiter;
    float m_miterLimit = 10;
};

} // namespace vexa::ui
