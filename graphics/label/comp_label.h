#pragma once
// A label (type 55, base type 13): one line of text that shows a value of its main component (a device,
// switch, port, link line, bus, icon, cloud, cluster or site). The label knows that component only by its
// object id (the parent component id); the page's relation index maps main components to their labels.
//
// The value type says what the label shows; it decides the default layer, the measuring (device labels are
// measured bare, others with two trailing blanks), and the classifying questions below. The same numbers are
// the label kinds of the page's port-label settings.
//
// Records: after the base block, the line text holds device name, port name (each behind '!'), a number line
// (device type, value type, value colour, decimal bit, show alias, vertical position, parent id and, from
// version 9, the x offset), value and alias (behind '!'), the font line (thirteen numbers and a one-word face
// name) and, from version 14, transparence and fill colour. XML holds fifteen elements, all required, the
// last the font group. Colours are written as signed 32-bit decimals.

#include "graphics/comp/comp_base.h"
#include "graphics/label/common_rect.h"
#include "platform/ui/gdi/types.h"

#include <string>
#include <vector>

namespace vexa::ui {
class CDC;
class CWnd;
} // namespace vexa::ui
class CLabelPassList;
class CLinkLine;

class CCompLabel : public CCompBase {
public:
    explicit CCompLabel(vexa::ui::CRect rect = {});
    CCompLabel(const CCompLabel&) = default;
    CCompLabel& operator=(const CCompLabel&) = default;
    ~CCompLabel() override = default;

    // ---- storage
    bool Load(CRWFileEx& file) override;
    bool LoadXml(CMarkup& xml) override;
    // Takes the label fields of another label; the x offset, fixed flag, ping direction and bounding
    // polygon stay. Answers 1.
    int CopyObject(const CDrawObject* source, bool copyId) override;

    // ---- value types
    bool IsDeviceLabel() const;
    bool IsUnderIconLabel() const;
    bool IsDeviceInfoLabel() const;
    bool IsDeviceDataLabel() const { return IsDeviceInfoLabel(); }
    bool IsMonitorLabel() const;
    bool IsIpSlaLabel() const;
    bool IsReadOnlyLabel() const;
    bool IsPortNameLabel() const { return m_valueType == 6; }
    bool IsBGPHighLightLabel() const;
    // 1 and 18; not strict also the device-information labels of a switch on a layer-2 page.
    bool IsDeviceNameLabel(bool strict) const;
    static std::string Type2Description(int valueType);
    static int GetLayerOfLabel(int valueType);
    void SetDefaultLayer() {
        SetLayerID(static_cast<uint32_t>(GetLayerOfLabel(m_valueType)));
        NoteStateChange();
    }

    // ---- fields
    bool IsFixed() const { return m_fixed; }
    void SetFixed(bool fixed) {
        m_fixed = fixed;
        NoteStateChange();
    }
    float GetXOffset() const { return m_xOffset; }
    // 1 or more is stored as 1.0; there is no lower bound.
    void SetXOffset(float offset) {
        m_xOffset = offset >= 1.0f ? 1.0f : offset;
        NoteStateChange();
    }
    const std::string& GetValueString() const { return m_value; }
    void SetValueString(const std::string& value) {
        m_value = value;
        NoteStateChange();
    }
    const std::string& GetValueAlias() const { return m_alias; }
    void SetValueAlias(const std::string& alias) {
        m_alias = alias;
        NoteStateChange();
    }
    int IsShowAlias() const { return m_showAlias; }
    void SetShowAlias(int show) {
        m_showAlias = show;
        NoteStateChange();
    }
    vexa::ui::COLORREF GetValueColor() const { return m_valueColor; }
    void SetValueColor(vexa::ui::COLORREF color) {
        m_valueColor = color;
        NoteStateChange();
    }
    vexa::ui::COLORREF GetFillColor() const { return m_fillColor; }
    void SetFillColor(vexa::ui::COLORREF color) {
        m_fillColor = color;
        NoteStateChange();
    }
    int GetDecimalBit() const { return m_decimalBit; }
    void SetDecimalBit(int bits) {
        m_decimalBit = bits;
        NoteStateChange();
    }
    int GetValueType() const { return m_valueType; }
    // A new label (type 0 so far) also gets its font: bold -12 for device names, normal -11 otherwise.
    void SetValueType(int type);
    int GetDeviceType() const { return m_deviceType; }
    void SetDeviceType(int type) {
        m_deviceType = type;
        NoteStateChange();
    }
    const std::string& GetDeviceName() const { return m_deviceName; }
    void SetDeviceName(const std::string& name) {
        m_deviceName = name;
        NoteStateChange();
    }
    const std::string& GetPortName() const { return m_portName; }
    void SetPortName(const std::string& name) {
        m_portName = name;
        NoteStateChange();
    }
    int GetDynaFlag() const { return m_dynaFlag; }
    void SetDynaFlag(int flag) {
        m_dynaFlag = flag;
        NoteStateChange();
    }
    int GetParentCompID() const { return m_parentCompID; }
    void SetParentCompID(int id) {
        m_parentCompID = id;
        NoteExtentChange();
    }
    bool IsMark() const { return m_mark; }
    void SetMark(bool mark) {
        m_mark = mark;
        NoteStateChange();
    }
    const vexa::ui::LOGFONT* GetFont() const { return &m_font; }
    void SetFont(const vexa::ui::LOGFONT& font) {
        m_font = font;
        NoteStateChange();
    }
    int GetYPosType() const { return m_yPosType; }
    void SetYPosType(int kind) {
        m_yPosType = kind;
        NoteStateChange();
    }
    bool IsDynamicFont() const { return m_dynamicFont; }
    void SetDynamicFont(bool on) {
        m_dynamicFont = on;
        NoteStateChange();
    }
    bool IsTransparence() const { return m_transparence; }
    void SetTransparence(bool on) {
        m_transparence = on;
        NoteStateChange();
    }
    int GetProxyPingDirection() const { return m_proxyPingDirection; }
    void SetProxyPingDirection(int direction) {
        m_proxyPingDirection = direction;
        NoteStateChange();
    }
    // Taking the polygon to change it counts as a change of the label.
    CCommonRect& GetBoundRect() {
        NoteStateChange();
        return m_boundRect;
    }
    const CCommonRect& GetBoundRect() const { return m_boundRect; }
    // Kept for monitor labels only; any other label is never in alarm.
    void SetAlarm(bool alarm) {
        m_alarm = alarm && IsMonitorLabel();
        NoteStateChange();
    }
    bool IsAlarm() const { return m_alarm && IsMonitorLabel(); }

    // ---- texts
    // value := text; alias := text with the interface names shortened.
    void SetInterfaceString(const std::string& text);
    // The device name less a trailing "$<port name>".
    std::string GetDeviceNameEx() const;
    // Whether the alias (or value) is empty; for type 28 trimmed, and the alias "[In]" counts as empty.
    bool IsEmptyValue(bool alias, int type) const;
    // Splits "channel(port,port,...)" at its last '('; 0 when the value has none.
    int GetChannelandPhysicalPorts(std::string& a, std::vector<std::string>& ports, std::string& b,
                                   bool channelFirst) const;
    static std::string GetYPosTypeString(int kind);
    std::string GetYPosTypeString() const { return GetYPosTypeString(m_yPosType); }
    // The kind whose name equals the text, case ignored; 0 for any other text.
    static int GetYPosType(const std::string& name);

    // ---- geometry (page units; see label_geometry.cpp)
    vexa::ui::CRect GetNormalRect(double zoom, bool printing = false) const override;
    vexa::ui::CRect GetRealRect(double zoom) override;
    vexa::ui::CRect OnOffset(int dx, int dy, double zoom) override;
    bool MovedByWholeUnits() const override { return MovesWhole(); }
    void OnAdjustRect(vexa::ui::CRect rect, double zoom) override;
    using CCompBase::IsPointIn;
    // Honours the kind's zoom threshold and, with intelligent zoom, only where the last pass drew it.
    bool IsPointIn(vexa::ui::CPoint point, double zoom) override;
    using CCompBase::OnDraw;
    // The text at the zoom (font scaled by min(zoom, 1), nothing below zoom 0.3 or a 6-pixel font), turned
    // along the label, over its background; placed first on an intelligent-zoom page.
    void OnDraw(vexa::ui::CDC* dc, double zoom, short mode) override;
    void OnRotate(float) override {}
    bool IsKeepSizeIfZoomIn() override { return true; }
    bool IsAllowAdjustRect() override { return false; }
    std::string GetTipName() override { return "property value"; }
    // The placement is redone while drawing.
    void IntelliMoveLabel(bool, int, int, int, double, float) { m_boundRect.SetValidFlag(false); }
    bool Intersect(CCompLabel& other, vexa::ui::CRect& box) {
        return m_boundRect.Intersect(other.m_boundRect, box);
    }

    // The text's extent as the label measures it on dc with font: the overhang of a TrueType font's last
    // characters added, then a fifteenth. bare leaves out the two trailing blanks.
    vexa::ui::CSize MeasureText(vexa::ui::CDC* dc, const vexa::ui::LOGFONT& font, const std::string& text,
                                bool bare) const;
    // The shown text (alias or value), with "p-channel" shortened; type 13 gets "-->" appended.
    std::string GetMeasureText() const;
    // The text with every "p-channel" written "po", as labels show port channels.
    static std::string ShortenPortChannel(const std::string& text);
    // Refits the rectangle to the shown text, from its left edge or about its middle.
    void AdjustSize(vexa::ui::CDC* dc, bool centre);
    void AdjustSize(vexa::ui::CWnd* wnd, bool centre);
    // Widens or narrows the rectangle about its middle to fit text.
    void AdjusttoText(vexa::ui::CDC* dc, const std::string& text);
    // Places the label along a direction from anchor: the unturned text box whose turned form lies beside
    // the line at the x offset and vertical position kind.
    void CalcRect(vexa::ui::CWnd* wnd, vexa::ui::CPoint anchor, float angle, int kind, float distance,
                  float xOffset);
    // The same along the visible part of the label's link, from the end the label belongs to.
    void CalcRect(vexa::ui::CWnd* wnd, int kind, float xOffset);

    // ---- placement in a drawing pass (see label_placement.cpp)
    // What OnDraw did to the context, split at the end of the placement: a page that knows a pass would
    // place every label as the last one did draws the kept places without searching again.
    struct DrawPlace {
        // 0: nothing drawn; 1: the text colours were set but the search failed; 2: drawn.
        int stage = 0;
        bool outline = false;  // mode 2: the component outline instead of the text
        bool measured = false; // the text was measured with measureFont selected on the context
        vexa::ui::LOGFONT measureFont;
        vexa::ui::CRect box;    // the unturned text box at the zoom
        vexa::ui::CPoint start; // where the turned text starts
        int tenths = 0;         // the text's angle
        bool operator==(const DrawPlace&) const = default;
    };
    // The label's screen rectangle along its link at the zoom, not stored; the normal rectangle for fixed
    // labels, IP SLA labels and labels without a link.
    vexa::ui::CRect ReCalcRect(vexa::ui::CDC* dc, vexa::ui::CPoint anchor, double angle, int kind,
                               float distance, float xOffset, double zoom, bool printing,
                               DrawPlace* noted = nullptr);
    // Sets the bounding polygon for this pass and slides it clear of the earlier labels of placed; false
    // when no free place was found.
    bool ComputeBestRect(vexa::ui::CDC* dc, double zoom, short mode, CLabelPassList& placed);
    bool FindBestDrawnRect(double zoom, CLabelPassList& placed);

    // What a drawing pass leaves in the label: its polygon and flags, x offset, angle, rectangle, drawn,
    // alarm and visible states. Taking one back restores the label as that pass left it.
    struct PassState {
        CCommonRect::Placement bound;
        float xOffset = 0, radian = 0;
        vexa::ui::CRect rect;
        bool drawn = false, alarm = false;
        int visible = 1;
        bool operator==(const PassState&) const = default;
    };
    PassState GetPassState() const;
    void SetPassState(const PassState& state);

    // The tests, the placement search and the context calls of OnDraw before its drawing; the drawn state
    // is cleared. Answers what the rest of the drawing needs.
    DrawPlace PlaceForDraw(vexa::ui::CDC* dc, double zoom, short mode);
    // Draws a place: OnDraw is PlaceForDraw then DrawPlaced. again: the place was kept from an earlier pass,
    // so the context calls of its measuring are made again first.
    void DrawPlaced(vexa::ui::CDC* dc, double zoom, short mode, const DrawPlace& place, bool again = false);

    // Shows the alias (or value) and, with a window, refits about the middle.
    void ShowAlias(bool show, vexa::ui::CWnd* wnd);

    // Where a label's text box starts across a line (top-left corner) and where its centre lies, for a
    // text height h; layer2 for pages of type 2.
    static void GetAcrossOffsets(int kind, bool layer2, double h, double& across, double& centreAcross);
    // (x0 + cos a * along - sin a * across, y0 - sin a * along - cos a * across), rounded.
    static vexa::ui::CPoint OffsetAlongLine(vexa::ui::CPoint base, float sinA, float cosA, double along,
                                            double across);

protected:
    void DoSave(std::ostream& out) override;
    void DoSaveXml(CMarkup& xml) override;

private:
    bool LoadFontLine(std::istringstream& line);
    // Anchor, direction and length of the label's link segment at the zoom; false without a link line.
    bool InitCalcRect(vexa::ui::CDC* dc, vexa::ui::CPoint& anchor, double& angle, int& kind, float& distance,
                      float& xOffset, double zoom);
    // The earlier labels of the pass whose valid polygons meet area, in list order.
    void GetPossibleIntersectLabels(const vexa::ui::CRect& area, CLabelPassList& placed,
                                    std::vector<CCompLabel*>& out);
    // The polygon of r turned about its centre by the label's angle, first corner top-left on screen.
    void SetPolygonFromRect(const vexa::ui::CRect& r, bool valid);

    // The last turned extents worked out at zoom 1.0 and at another zoom, with what each was worked out from:
    // a turned label otherwise pays the rotation of its corners on every pass of every paint.
    struct TurnedExtent {
        vexa::ui::CRect base;
        vexa::ui::CRect extent;
        double zoom = 0;
        float radian = 0;
        bool known = false;
    };

    // What moving and measuring an unturned label at zoom 1.0 reads comes first, next to the base class's
    // fields: a walk over a large page then reads a few cache lines of each label instead of all of them.
    int m_valueType = 0;
    CCommonRect m_boundRect;
    TurnedExtent m_turnedExtentAtOne;
    float m_xOffset = 0.0f;
    bool m_fixed = false;
    std::string m_value = "10.00";
    std::string m_alias = "10.00";
    vexa::ui::COLORREF m_valueColor = 0x000A1414;
    vexa::ui::COLORREF m_fillColor = 0x00FFFFFF;
    vexa::ui::LOGFONT m_font;
    int m_decimalBit = 2;
    int m_deviceType = 0;
    std::string m_deviceName;
    std::string m_portName;
    int m_dynaFlag = 0;
    int m_parentCompID = 0;
    bool m_mark = false;
    int m_showAlias = 0;
    int m_yPosType = 0;
    bool m_dynamicFont = true;
    bool m_transparence = false;
    int m_proxyPingDirection = 0;
    bool m_alarm = false;
    TurnedExtent m_turnedExtentZoomed;
};

// ---- link geometry of labels
// Where the segment a-b first crosses an edge of rect (top, right, bottom, left), truncated; false when it
// crosses none (point not written).
bool IntersectSegmentWithRect(const vexa::ui::CRect& rect, vexa::ui::CPoint a, vexa::ui::CPoint b,
                              vexa::ui::CPoint& at);
// The point beside the middle of the link's glue points that IP SLA labels hang on.
vexa::ui::CPoint GetLinkMidOffsetPoint(CLinkLine* link, double zoom);
// The part of the label's link outside the rectangles of its end components, at the zoom, from the end the
// label belongs to; false when there is none to place along.
bool GetVisibleLinkSegment(double zoom, CCompLabel* label, vexa::ui::CPoint& p1, vexa::ui::CPoint& p2);
