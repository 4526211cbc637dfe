#pragma once
// Mouse drawing tools: the tool base, the freehand tool that inks the view while the button is held, and
// the set of tools with its current tool type.

#include "platform/ui/gdi/types.h"

#include <cstdint>
#include <memory>
#include <vector>

struct CDrawContext;

namespace vexa::ui {
class CScrollView;
}

namespace drawtool {

class CDrawTool {
public:
    explicit CDrawTool(int toolType) : toolType(toolType) {}
    CDrawTool(const CDrawTool&) = default;
    CDrawTool& operator=(const CDrawTool&) = default;
    virtual ~CDrawTool() = default;

    int GetToolType() const { return toolType; }

    // Captures the mouse for the view; remembers the point and the key flags.
    virtual void OnLButtonDown(vexa::ui::CScrollView* view, uint32_t flags, vexa::ui::CPoint point);
    virtual void OnLButtonDblClk(vexa::ui::CScrollView* view, uint32_t flags, vexa::ui::CPoint point);
    // Releases the capture.
    virtual void OnLButtonUp(vexa::ui::CScrollView* view, uint32_t flags, vexa::ui::CPoint point);
    // Shows the arrow cursor.
    virtual void OnMouseMove(vexa::ui::CScrollView* view, uint32_t flags, vexa::ui::CPoint point);
    virtual void SetDrawContext(const CDrawContext& context);

    // Shared by every tool: the last press, its key flags and the last point seen.
    static vexa::ui::CPoint m_down;
    static vexa::ui::CPoint m_last;
    static uint32_t m_uDownFlags;

protected:
    int toolType;
};

// Draws the stroke on the view while it holds the capture. Nothing is kept: the ink goes at the view's next
// repaint after the stroke.
class CScribbleDrawTool : public CDrawTool {
public:
    CScribbleDrawTool(int toolType, int penStyle, int penWidth, vexa::ui::COLORREF penColor)
        : CDrawTool(toolType), penStyle(penStyle), penWidth(penWidth), penColor(penColor) {}

    void OnLButtonDblClk(vexa::ui::CScrollView* view, uint32_t flags, vexa::ui::CPoint point) override;
    void OnLButtonUp(vexa::ui::CScrollView* view, uint32_t flags, vexa::ui::CPoint point) override;
    void OnMouseMove(vexa::ui::CScrollView* view, uint32_t flags, vexa::ui::CPoint point) override;
    // Takes the context's line style, width and colour.
    void SetDrawContext(const CDrawContext& context) override;

    int GetPenStyle() const { return penStyle; }
    int GetPenWidth() const { return penWidth; }
    vexa::ui::COLORREF GetPenColor() const { return penColor; }

private:
    void Ink(vexa::ui::CScrollView* view, vexa::ui::CPoint to);

    int penStyle;
    int penWidth;
    vexa::ui::COLORREF penColor;
};

// Owns its tools; not copyable, as two sets would own the same tools.
class CDrawTools {
public:
    CDrawTools() = default;
    CDrawTools(const CDrawTools&) = delete;
    CDrawTools& operator=(const CDrawTools&) = delete;
    ~CDrawTools() { Clear(); }

    // Takes ownership; false for null or a tool already in the set.
    bool AddDrawTool(CDrawTool* tool);
    // The first tool of the type; null while no current type is set.
    CDrawTool* FindDrawTool(int type) const;
    CDrawTool* GetCurDrawTool() const { return FindDrawTool(curToolType); }
    void SetCurToolType(int type) { curToolType = type; }
    int GetCurToolType() const { return curToolType; }
    // Deletes the first tool of the type.
    void RemoveDrawTool(int type);
    // Deletes every tool; the current type stays.
    void Clear() { m_tools.clear(); }

private:
    std::vector<std::unique_ptr<CDrawTool>> m_tools;
    int curToolType = 0;
};

} // namespace drawtool
