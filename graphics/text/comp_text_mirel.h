#pragma once
// A map note box (type 65): a title over a text, each in its own font size and colour, in a rounded box
// that keeps its page size when zoomed in and grows downward to fit them. It may stand for an analysis
// object and points to any number of page components with link lines: its anchors, each a component id with
// an offset from that component's centre and a visible flag. The page draws every note's link lines after
// all other components; the map editor drags the anchors with the mouse.
//
// Records: after the base block, the line text holds margins and corners, the colours and sizes, the object
// id, (before format version 14 a list of device names), the stored text, the anchors and the stored title;
// XML holds sixteen required elements and an optional Units list of anchors. Old device names become anchors
// once the whole page is read.

#include "graphics/comp/comp_base.h"
#include "graphics/comp/kest_object_ref.h"

#include <map>
#include <set>
#include <string>

class CCompDevice;

namespace vexa::ui {
class CEdit;
}

class CCompTextMirel : public CCompBase, public KestObjectRef {
public:
    static constexpr int MAX_TEXT_LENGTH = 32768;

    struct _LinkInfo {
        long x = 0;
        long y = 0;
        bool visible = true;
        bool operator==(const _LinkInfo&) const = default;
    };

    CCompTextMirel();
    CCompTextMirel(const CCompTextMirel&) = default;
    CCompTextMirel& operator=(const CCompTextMirel&) = default;
    ~CCompTextMirel() override = default;

    bool Load(CRWFileEx& file) override;
    bool LoadXml(CMarkup& xml) override;
    vexa::ui::CRect GetNormalRect(double zoom, bool = false) const override;
    // Copies only from another note box (1); from anything else just the base fields (0).
    int CopyObject(const CDrawObject* source, bool copyId) override;
    vexa::ui::CRect GetRealRect(double zoom) override;
    void SetNormalRect(vexa::ui::CRect rect) override { CDrawObject::SetNormalRect(rect); }
    vexa::ui::CRect OnOffset(int dx, int dy, double zoom) override;
    void OnAdjustRect(vexa::ui::CRect rect, double zoom) override;
    bool IsKeepSizeIfZoomIn() override { return true; }
    using CCompBase::OnDraw;
    void OnDraw(vexa::ui::CDC* dc, double zoom, short mode) override;
    bool IsAllowRotate() override { return false; }
    // Turns the device names of an older record into anchors.
    void OnMapLoadFinished(CNetMap* map) override;

    // ---- texts and looks
    const std::string& GetTitle() const { return m_title; }
    void SetTitle(const char* title);
    const std::string& GetText() const { return m_text; }
    void SetText(const char* text);
    static std::string GetTextForSave(const char* text);
    static void SetTextForSave(const char* stored, std::string& target);
    vexa::ui::COLORREF GetTitleForeColor() const { return m_titleColor; }
    void SetTitleForeColor(vexa::ui::COLORREF c) { m_titleColor = c; }
    vexa::ui::COLORREF GetForeColor() const { return m_foreColor; }
    void SetForeColor(vexa::ui::COLORREF c) { m_foreColor = c; }
    vexa::ui::COLORREF GetBackColor() const { return m_backColor; }
    void SetBackColor(vexa::ui::COLORREF c) { m_backColor = c; }
    vexa::ui::COLORREF GetBorderColor() const { return m_borderColor; }
    void SetBorderColor(vexa::ui::COLORREF c) { m_borderColor = c; }
    vexa::ui::COLORREF GetLinklineColor() const { return m_linkLineColor; }
    void SetLinklineColor(vexa::ui::COLORREF c) { m_linkLineColor = c; }
    int GetTitleFontSize() const { return m_titleFontSize; }
    void SetTitleFontSize(int size) { m_titleFontSize = size, m_remeasure = true; }
    int GetFontSize() const { return m_fontSize; }
    void SetFontSize(int size) { m_fontSize = size, m_remeasure = true; }
    int GetBorderWidth() const { return m_borderWidth; }
    void SetBorderWidth(int w) { m_borderWidth = w; }
    int GetLinklineWidth() const { return m_linkLineWidth; }
    void SetLinklineWidth(int w) { m_linkLineWidth = w; }
    vexa::ui::CSize GetMargins() const { return m_margins; }
    void SetMargins(const vexa::ui::CSize& m) { m_margins = m, m_remeasure = true; }
    vexa::ui::CSize GetRoundSize() const { return m_roundSize; }
    void SetRoundSize(const vexa::ui::CSize& s) { m_roundSize = s, m_remeasure = true; }
    vexa::ui::CRect GetTitleRect() const { return m_titleRect; }
    vexa::ui::CRect GetTextRect() const { return m_textRect; }
    const std::set<std::string>& GetOldDeviceNames() const { return m_oldDevices; }

    // Fits title and text when a change asked for it; the box grows downward only.
    void ReCalcSize(vexa::ui::CDC* dc, double zoom);
    void StartEdit(vexa::ui::CEdit* edit, vexa::ui::CPoint& centre);
    void EndEdit();
    vexa::ui::CEdit* GetEdit() const { return m_edit; }

    // ---- anchors (comp_text_mirel_anchors.cpp)
    void SetLinkPointEx(int id, vexa::ui::CPoint& offset);
    void RemoveLinkPointEx(int id);
    void RemoveAllLinkPointEx() { m_anchors.clear(); }
    void RemoveAllDeviceLinkPoint();
    bool HasDevice();
    bool GetLinkPointInfo(int& id, vexa::ui::CPoint& offset, bool& visible, int& index) const;
    std::set<std::string> GetAllDevice();
    void ReplaceIDs(const std::map<unsigned, unsigned>& oldToNew);
    const std::map<int, _LinkInfo>& GetAnchors() const { return m_anchors; }
    // -2 nothing, -1 the note's own anchor handle, else the anchored component's id.
    int HitTestAnchor(const vexa::ui::CPoint& point, double zoom);
    void StartDragAnchor(int id, vexa::ui::CPoint point);
    int DragAnchor(vexa::ui::CPoint point);
    int EndDragAnchor();
    void DrawLinkLine(vexa::ui::CDC* dc, double zoom, short mode);
    // Where the line from the note's centre to target leaves the rectangle; false when it does not.
    static bool GetLinkLineStart(const vexa::ui::CRect& rect, vexa::ui::CPoint target, vexa::ui::CPoint& start);

protected:
    void DoSave(std::ostream& out) override;
    void DoSaveXml(CMarkup& xml) override;

    CCompDevice* GetDeviceFromID(int id);
    bool CalcPointFromObjOffsetPoint(int id, vexa::ui::CPoint offset, vexa::ui::CPoint& out, double zoom);
    bool CalcLinkAnchorRect(int id, const _LinkInfo& anchor, vexa::ui::CRect& out, double zoom);
    vexa::ui::CRect GetAnchorSizeRect(double zoom) const;
    vexa::ui::CPoint GetOriginalAnchorPos(double zoom) const;
    vexa::ui::CRect GetOriginalAnchorRect(double zoom) const;

private:
    // A stored area on the screen at the zoom.
    vexa::ui::CRect AreaToScreen(const vexa::ui::CRect& area, double zoom) const;
    bool LoadAnchorsXml(CMarkup& xml);

    std::set<std::string> m_oldDevices;
    vexa::ui::CPoint m_dragPoint{0, 0};
    int m_dragAnchor = -2;
    std::map<int, _LinkInfo> m_anchors;
    std::string m_title;
    std::string m_text;
    int m_titleFontSize = 16;
    int m_fontSize = 14;
    vexa::ui::CSize m_margins{10, 10};
    vexa::ui::CSize m_roundSize{10, 10};
    vexa::ui::COLORREF m_titleColor = vexa::ui::RGB(255, 100, 0);
    vexa::ui::COLORREF m_foreColor = vexa::ui::RGB(0, 0, 0);
    vexa::ui::COLORREF m_backColor = vexa::ui::RGB(194, 242, 255);
    vexa::ui::COLORREF m_borderColor = vexa::ui::RGB(0, 0, 0);
    int m_borderWidth = 1;
    int m_linkLineWidth = 1;
    vexa::ui::COLORREF m_linkLineColor = vexa::ui::RGB(0, 0, 0);
    vexa::ui::CEdit* m_edit = nullptr;
    bool m_remeasure = true;
    vexa::ui::CRect m_titleRect;
    vexa::ui::CRect m_textRect;
};
