// Creating components by mouse: the create-mode handlers of CBaseEditControl. A gesture draws a rubber
// band on the container's drag surface; its end builds the component, puts it on the page, selects it and
// records one add step.
#include "graphics/drawtool/draw_context.h"
#include "graphics/edit/base_edit_control.h"

#include "core/settings/global_tip_config.h"
#include "core/settings/global_tip_helper.h"
#include "graphics/command/x_cmd_add_comp.h"
#include "graphics/command/x_cmd_multiple.h"
#include "graphics/comp/comp_bus.h"
#include "graphics/comp/comp_device.h"
#include "graphics/comp/comp_link_obj.h"
#include "graphics/comp/comp_symbol_base.h"
#include "graphics/drawing/draw_base.h"
#include "graphics/drawing/draw_text.h"
#include "graphics/geometry/int_convert.h"
#include "graphics/kinds.h"
#include "graphics/label/comp_label.h"
#include "graphics/link/link_flash.h"
#include "graphics/link/link_line.h"
#include "graphics/map/map_comp_finder.h"
#include "graphics/map/net_map.h"
#include "graphics/shape/comp_image.h"
#include "graphics/shape/comp_simple.h"
#include "graphics/symbol/symbol.h"
#include "graphics/text/comp_text.h"
#include "graphics/text/comp_text_mirel.h"
#include "graphics/text/rich_text.h"
#include "guitoolkit/dialogs/file_dialog_ex.h"
#include "platform/ui/app/resources.h"
#include "platform/ui/dlg/message_box.h"
#include "platform/ui/gdi/dc.h"
#include "platform/ui/wnd/input_state.h"
#include "platform/ui/wnd/scroll_view.h"

#include <cstdlib>
#include <filesystem>
#include <system_error>

using vexa::ui::CPoint;
using vexa::ui::CRect;
using vexa::ui::CSize;

namespace {

constexpr unsigned kLeftButton = 1;
constexpr unsigned kShift = 4;
constexpr unsigned kCtrl = 8;
// HandlerCreateRMouseDown cuts a finished polyline to this many vertices and keeps the earliest
// ones: 45 gathered points give a shape through the first 40.
constexpr size_t kMaxPolylineVertices = 40;
// A COLORREF holds blue, green and red from the high byte down, so this is red 0xFF, green 0x80,
// blue 0x40. The band is drawn in an XOR mode, so the colour seen on screen depends on what lies
// below it.
constexpr vexa::ui::COLORREF kRubberColour = 0x004080FF;
constexpr vexa::ui::COLORREF kWanLinkColour = 0xE17D05;
constexpr int kEndArrowOfArrowLink = 20;

bool IsDeviceCode(int t) {
    return IsDeviceToolType(t);
}

bool IsIconCode(int t) {
    return IsSymbolIconToolType(t);
}

// For these codes a left press adds a vertex to m_arrPoints instead of starting a single drag.
// LinkLine shares that gathering, but its segments are snapped to an axis without Ctrl being held.
bool IsPolylineCode(int t) {
    return CodeIn(t, CompType::Polyline, CompType::Polygon, CompType::FilledPolygon, CompType::LinkLine);
}

// These codes are drawn as one straight segment. Besides choosing the band, the test selects the
// looser size check in HandlerCreateMouseUp, because a level or upright line has almost no extent
// in one direction.
bool IsLineCode(int t) {
    return CodeIn(t, ToolCode::Link, ToolCode::ArrowLink, CompType::Bus, CompType::FlashLink);
}

// Codes whose rubber band is a plain rectangle (never squared).
bool IsPlainRectCode(int t) {
    return CodeIn(t, CompType::Image, CompType::Button, CompType::Label, CompType::Cloud, CompType::Cluster,
                  CompType::Site) ||
           IsDeviceCode(t) || IsAnalysisIconType(t) || IsProbeType(t) || t == Code(CompType::Application);
}

bool IsSquarableRectCode(int t) {
    return CodeIn(t, CompType::Rectangle, CompType::FilledRectangle, CompType::OldText, CompType::OldImage,
                  CompType::NoteBox, CompType::RichText, CompType::RichTextRectangle);
}

bool IsEllipseCode(int t) {
    return CodeIn(t, CompType::Ellipse, CompType::FilledEllipse, CompType::RichTextEllipse);
}

// Lets a drag run in any direction: from (30,40) to (10,5) the result is (10,5,30,40). The
// direction is lost, so code that needs the real start and end must use the points themselves.
CRect Normalised(CPoint a, CPoint b) {
    CRect r(a.x, a.y, b.x, b.y);
    r.NormalizeRect();
    return r;
}

bool CtrlDown(unsigned flags) {
    return (flags & kCtrl) != 0;
}

// A simple shape's drawing through the points, with the pen and fill of the context.
CDrawBase* NewShape(int type, const std::vector<CPoint>& points, const CDrawContext& context) {
    // The points must be relative to the top left of the rectangle handed to AddSimpComponent
    // along with the shape. The narrowing to short holds for the callers here, which pass two,
    // four or at most kMaxPolylineVertices points.
    auto* shape = new CDrawBase(static_cast<int16_t>(type));
    shape->SetPointArray(points.data(), static_cast<short>(points.size()));
    shape->SetLineColor(context.lineColor);
    shape->SetFillColor(context.fillColor);
    shape->SetLineStyle(context.lineStyle);
    shape->SetLineThick(context.lineWidth);
    return shape;
}

} // namespace

// Locks the segment from m_ptStart to the axis along which the mouse has travelled further; a tie
// goes to the vertical. From (100,100), the point (130,110) becomes (130,100), since 10 is less
// than 30.
CPoint CBaseEditControl::Snapped(CPoint p) const {
    if (std::abs(p.y - m_ptStart.y) >= std::abs(p.x - m_ptStart.x))
        p.x = m_ptStart.x;
    else
        p.y = m_ptStart.y;
    return p;
}

// The side is the mean of the two distances, rounded down, and each axis keeps its own direction.
// From (10,10), the point (50,-11) has distances 40 and 21, so the side is 61 / 2 = 30 and the
// result is (40,-20).
CPoint CBaseEditControl::Squared(CPoint p) const {
    const int dx = p.x - m_ptStart.x, dy = p.y - m_ptStart.y;
    const int side = (std::abs(dx) + std::abs(dy)) / 2;
    p.x = m_ptStart.x + (dx < 0 ? -side : side);
    p.y = m_ptStart.y + (dy < 0 ? -side : side);
    return p;
}

// Keeps a straight horizontal or vertical run down to its two ends: after (0,0) and (50,0), the
// point (80,0) replaces (50,0) instead of becoming a third vertex. A point further back on the
// same line, such as (20,0), shortens the run in the same way. Points in line on a slant are not
// merged.
void CBaseEditControl::AddPolylineVertex(CPoint point, bool replaceAligned) {
    const size_t n = m_arrPoints.size();
    if (replaceAligned && n > 1) {
        const CPoint& a = m_arrPoints[n - 2];
        const CPoint& b = m_arrPoints[n - 1];
        if ((a.x == b.x && b.x == point.x) || (a.y == b.y && b.y == point.y)) {
            m_arrPoints[n - 1] = point;
            return;
        }
    }
    m_arrPoints.push_back(point);
}

void CBaseEditControl::HandlerCreateMouseDown(unsigned flags, CPoint client) {
    const int type = m_nSubType;
    if (CodeIn(type, CompType::Polyline, CompType::Polygon, CompType::FilledPolygon)) {
        m_bDragging = 0;
        vexa::ui::SetCursor(vexa::ui::Resources::Instance().LoadCursor(vexa::ui::IDC_CROSS));
    } else {
        // The polyline codes begin with the flag at 0 because a press there only sets a vertex;
        // HandlerCreateMouseMove raises it once the mouse moves with the left button down. The
        // other codes are dragging from the press on.
        m_bDragging = type == Code(CompType::LinkLine) ? 0 : 1;
    }
    CPoint point = ToLogical(client);
    if (IsPolylineCode(type)) {
        m_bPolyline = 1;
        if (m_arrPoints.empty()) {
            // The first vertex starts a new figure, so the strip kept from an earlier one must not
            // be repainted when this one ends.
            m_rcInvalid = CRect();
        } else if (CtrlDown(flags) || type == Code(CompType::LinkLine)) {
            // HandlerCreateMouseMove has snapped the end of the band, and m_ptLast holds that end.
            // Taking the raw click instead would put the vertex beside the line the user saw. The
            // cursor is moved to the same spot, so the next segment starts under it; the page
            // point loses the scroll offset first to become a client point.
            point = m_ptLast;
            if (m_pContainer) {
                const CPoint scroll = ScrollOffset();
                CPoint screen(point.x - scroll.x, point.y - scroll.y);
                m_pContainer->ClientToScreen(screen);
                vexa::ui::SetCursorPos(screen);
            }
        }
        AddPolylineVertex(point, true);
    }
    // Both ends start at the press, so a click without movement measures 0 by 0 and
    // HandlerCreateMouseUp rejects it as too small.
    m_ptStart = m_ptLast = point;
    if (m_pContainer)
        m_pContainer->SetCapture();
}

// Uses whatever pen, brush and raster mode the caller has selected. In HandlerCreateMouseMove the
// same call both draws and erases the band, so the result must depend on nothing but the sub type
// and the two points.
void CBaseEditControl::DrawRubberBand(vexa::ui::CDC* dc, CPoint from, CPoint to) const {
    const int type = m_nSubType;
    if (IsLineCode(type) || IsPolylineCode(type)) {
        dc->MoveTo(from);
        dc->LineTo(to);
    } else if (IsEllipseCode(type)) {
        dc->Ellipse(CRect(from.x, from.y, to.x, to.y));
    } else if (type == Code(CompType::Arc)) {
        // The arc's box is normalised and its ends are the middles of the right and left sides, so
        // the band shows half of the ellipse that fits the box, whichever way the mouse was
        // dragged.
        const CRect r = Normalised(from, to);
        const int midY = (r.top + r.bottom) / 2;
        dc->Arc(r, CPoint(r.right, midY), CPoint(r.left, midY));
    } else {
        dc->Rectangle(CRect(from.x, from.y, to.x, to.y));
    }
}

void CBaseEditControl::HandlerCreateMouseMove(unsigned flags, CPoint client) {
    if (!m_bPolyline && !m_bDragging)
        return;
    const int type = m_nSubType;
    // When the view scrolls, this move draws nothing and leaves m_ptLast alone; a later move
    // carries the band on. The polygon is exempt and does not scroll the view from here.
    if (vexa::ui::CScrollView* view = ScrollView();
        view && type != Code(CompType::Polygon) && IfScrollView(view, client))
        return;
    CPoint point = ToLogical(client);
    vexa::ui::CDC* dc = GetDragDC();
    if (!dc)
        return;
    // With R2_NOTXORPEN, drawing the same figure twice with the same pen restores the pixels. Each
    // move therefore draws the old band from m_ptStart to m_ptLast again to remove it, then draws
    // the new one. The null brush keeps the inside of rectangles and ellipses untouched.
    const int oldRop = dc->SetROP2(vexa::ui::R2_NOTXORPEN);
    const int oldBk = dc->SetBkMode(vexa::ui::TRANSPARENT);
    vexa::ui::CPen oldPen = dc->SelectObject(vexa::ui::CPen(vexa::ui::PS_DOT, 1, kRubberColour));
    vexa::ui::GdiObject oldBrush = dc->SelectStockObject(vexa::ui::NULL_BRUSH);
    bool drawn = false;
    if (IsPolylineCode(type) && m_bPolyline) {
        vexa::ui::SetCursor(vexa::ui::Resources::Instance().LoadCursor(vexa::ui::IDC_CROSS));
        DrawRubberBand(dc, m_ptStart, m_ptLast);
        if (CtrlDown(flags) || type == Code(CompType::LinkLine))
            point = Snapped(point);
        DrawRubberBand(dc, m_ptStart, point);
        // Records whether this segment is being pulled with the button down. HandlerCreateMouseUp
        // uses it to tell a dragged polygon edge, whose release sets a vertex, from a plain click,
        // whose press has already set one.
        m_bDragging = (flags & kLeftButton) ? 1 : 0;
        drawn = true;
    } else if (m_bDragging && (IsLineCode(type) || IsPlainRectCode(type) || IsSquarableRectCode(type) ||
                               IsEllipseCode(type) || type == Code(CompType::Arc))) {
        DrawRubberBand(dc, m_ptStart, m_ptLast);
        // The bus is held to an axis at all times, while the links are held only with Ctrl.
        // Snapping comes after the old band is removed and before the new one is drawn, so
        // m_ptLast ends up with the snapped point.
        if (type == Code(CompType::Bus) ||
            (CodeIn(type, ToolCode::Link, ToolCode::ArrowLink, CompType::FlashLink) && CtrlDown(flags)))
            point = Snapped(point);
        else if ((IsSquarableRectCode(type) || IsEllipseCode(type)) && (flags & (kShift | kCtrl)))
            point = Squared(point);
        DrawRubberBand(dc, m_ptStart, point);
        drawn = true;
    }
    dc->SelectObject(oldBrush);
    dc->SelectObject(oldPen);
    dc->SetBkMode(oldBk);
    dc->SetROP2(oldRop);
    // m_ptLast must match the band now on the surface. Moving it without having drawn would make
    // the next move erase a band that is not there and so leave a stray one behind.
    if (drawn)
        m_ptLast = point;
}

// Accepts null, so the branches of CreateByType can pass on a creation that failed or was
// cancelled. Selecting comes before the repaint, and mode 0 replaces the earlier selection.
void CBaseEditControl::Finish(CCompBase* comp, double zoom) {
    if (!comp)
        return;
    if (m_bSelectNew)
        SetObjectSelect(comp, 0);
    RefreshObject(comp, zoom);
}

// The component is already on the page when this runs; the command is made afterwards, for the
// undo list. With no component there is no step, so a cancelled creation leaves nothing to undo.
void CBaseEditControl::RecordAdd(CCompBase* comp) {
    if (!comp || !m_pNetMap)
        return;
    auto* add = new CXCmdAddComp(m_pNetMap);
    add->Init(comp);
    m_CmdControler.AddCmd(add);
}

void CBaseEditControl::RecordAddGrowingPage(CCompBase* comp) {
    // Placed around the drag's centre at a fixed size, the component may reach past the page or left of
    // and above its origin: the page grows (shifting its content) in the same undo step.
    auto* group = new CXCmdMultiple();
    auto* add = new CXCmdAddComp(m_pNetMap);
    add->Init(comp);
    group->AddCommand(add);
    GrowPageToCover(group, comp->GetRealRect(1.0));
    // Both parts have taken effect by now: the component was added before this call and
    // GrowPageToCover has just changed the page. The group is therefore marked as executed before
    // the controller gets it.
    group->SetExecuted();
    m_CmdControler.AddCmd(group);
}

void CBaseEditControl::HandlerCreateMouseUp(unsigned flags, CPoint client) {
    const int type = m_nSubType;
    // Releasing after pulling a polygon edge counts as one more press, so a polygon can be drawn
    // edge by edge with the button held. The early return skips ReleaseCapture, and the gathered
    // vertices stay for the next edge.
    if (m_bDragging && type == Code(CompType::Polygon) && !m_arrPoints.empty()) {
        HandlerCreateMouseDown(flags, client);
        m_bDragging = 0;
        return;
    }
    vexa::ui::CWnd::ReleaseCapture();
    const int dx = m_ptStart.x - m_ptLast.x, dy = m_ptStart.y - m_ptLast.y;
    vexa::ui::CDC* dc = GetDragDC();
    if (!dc)
        return;
    const CPoint point = ToLogical(client);
    // A line needs 5 units in at least one direction, an area in both. A drag of 200 by 2
    // therefore makes a link but no rectangle. The distances are taken between page points, to the
    // end of the band and not to the point of release.
    const bool tooSmallLine = std::abs(dx) < 5 && std::abs(dy) < 5;
    const bool tooSmallArea = std::abs(dx) < 5 || std::abs(dy) < 5;
    const bool onL2 = m_pNetMap && m_pNetMap->GetNetMapType() == Code(PageType::Layer2);
    if (IsLineCode(type)) {
        if (tooSmallLine) {
            m_arrPoints.clear();
            m_bDragging = 0;
            EndDragDC();
            return;
        }
    } else if (type == Code(CompType::LinkLine)) {
        EndDragDC();
        return;
    } else if (onL2 &&
               CodeIn(type, CompType::Cluster, CompType::Site, DevType::LanSegment, DevType::MuteLan)) {
        m_bDragging = 0;
        EndDragDC();
        // A mere click ends silently; the message, and the return from create to edit mode, come
        // only after a real drag.
        if (tooSmallArea)
            return;
        vexa::ui::AfxMessageBox(type == Code(CompType::Site)
                                    ? "The type of icon can not be drawn in L2 Vexa."
                                    : "The type of device can not be drawn in L2 Vexa.");
        SetType(1);
        CRect r = Normalised(m_ptStart, m_ptLast);
        r.InflateRect(20, 20);
        InvalidateClient(r);
        return;
    } else if (tooSmallArea) {
        m_bDragging = 0;
        EndDragDC();
        return;
    }
    // Cleared before the component is built, because building may open a file dialog or a message
    // box, and mouse moves that arrive meanwhile should not find a drag still running. The drag
    // surface has to last until CreateByType returns, as that call still draws on it.
    m_bDragging = 0;
    bool stop = false;
    CCompBase* comp = CreateByType(dc, point, flags, stop);
    EndDragDC();
    if (!comp || !m_pNetMap)
        return;
    if (CodeIn(type, CompType::Cluster, CompType::Site))
        RecordAddGrowingPage(comp);
    else
        RecordAdd(comp);
}

CCompBase* CBaseEditControl::CreateLinkLine(double zoom) {
    CPoint p0 = m_ptStart, p1 = m_ptLast;
    CRect bound = Normalised(p0, p1);
    // An upright or level link has a rectangle without area, so it is given 3 units: from (50,10)
    // to (50,90) the bound runs from x 50 to 53. The end points themselves stay exact.
    if (p0.x == p1.x)
        bound.right = bound.left + 3;
    if (p0.y == p1.y)
        bound.bottom = bound.top + 3;
    CCompDevice* d0 = m_pNetMap->GetHittedDevice(p0);
    CCompDevice* d1 = m_pNetMap->GetHittedDevice(p1);
    // A link from a device to itself is refused. Two free ends are both null and must pass, hence
    // the test of d0 before the comparison.
    if (d0 && d0 == d1)
        return nullptr;
    int glue[2] = {-1, -1};
    CPoint ends[2] = {p0, p1};
    CCompDevice* devices[2] = {d0, d1};
    for (int i = 0; i < 2; ++i) {
        if (CCompDevice* d = devices[i]) {
            // The devices and the nearest glue point are looked up with page points at the zoom,
            // but the link stores its ends at zoom 1.0. After this loop both ends are in those
            // units: at the glue point, at the device's centre when there is none (glue stays
            // negative), or at the converted free point.
            glue[i] = d->GetNearestGluePoint(ends[i], zoom);
            ends[i] =
                glue[i] >= 0 ? d->GetGluePoint(glue[i], 1.0) : d->GetNormalRect(1.0, false).CenterPoint();
        } else {
            ConvertToNormal(&ends[i], zoom);
        }
    }
    // Checked before AddNewComponent, so a refusal leaves the page unchanged and nothing has to be
    // taken back.
    for (CCompDevice* d : devices)
        if (d && IsType(d, CompType::Switch)) {
            ContainerMessage("Please add a link to the switch port.");
            return nullptr;
        }
    ConvertToNormal(&bound, zoom);
    auto* link = dynamic_cast<CLinkLine*>(m_pNetMap->AddNewComponent(Code(CompType::LinkLine), bound, false));
    if (!link)
        return nullptr;
    if (m_nSubType == Code(ToolCode::ArrowLink))
        link->SetEndArrowStyle(kEndArrowOfArrowLink);
    link->SetTwoPoint(ends);
    auto isWan = [](CCompDevice* d) { return d && IsThinLinkEnd(d->GetType()); };
    // One end of the thin-link kind is enough for the fixed colour to replace the context's line
    // colour; width and style still come from the context.
    link->SetLineColor(isWan(d0) || isWan(d1) ? kWanLinkColour : m_Context.lineColor);
    link->SetLineThick(m_Context.lineWidth);
    link->SetLineStyle(m_Context.lineStyle);
    if (m_nSubType == Code(ToolCode::ArrowLink))
        link->SetArrowStyle(m_Context.arrowStyle);
    for (int i = 0; i < 2; ++i) {
        // A free end stores 0.
        link->SetLinkComp(i, devices[i] ? devices[i]->GetObjectID() : 0, devices[i] ? glue[i] : -1);
        link->SetDevName(i, devices[i] ? devices[i]->GetDevNmgrID().c_str() : "");
        // The link stores the device's id, and the page is told of the relation as well. Both are
        // done for each attached end, and a free end gets neither a relation nor a name.
        if (devices[i])
            m_pNetMap->AddLinkCompRelation(link, devices[i], i);
    }
    Finish(link, zoom);
    // Puts the cursor on the end of the band, which differs from the mouse position when Ctrl has
    // snapped the link to an axis.
    if (m_pContainer) {
        const CPoint scroll = ScrollOffset();
        CPoint screen(m_ptLast.x - scroll.x, m_ptLast.y - scroll.y);
        m_pContainer->ClientToScreen(screen);
        vexa::ui::SetCursorPos(screen);
    }
    return link;
}

CCompBase* CBaseEditControl::CreateShape(vexa::ui::CDC* dc, double zoom) {
    const int type = m_nSubType;
    if (IsEllipseCode(type)) {
        const CRect r = Normalised(m_ptStart, m_ptLast);
        DrawRubberBand(dc, r.TopLeft(), r.BottomRight());
        m_ptStart = r.TopLeft();
        m_ptLast = r.BottomRight();
    } else {
        DrawRubberBand(dc, m_ptStart, m_ptLast);
    }
    const CRect r = Normalised(m_ptStart, m_ptLast);
    std::vector<CPoint> points;
    // The arc keeps its two drag ends in drawing order, the other shapes the four corners
    // clockwise from the top left, all relative to r. A drag from (110,50) to (60,90) gives r
    // (60,50,110,90), so the arc stores (50,0) and (0,40), while a rectangle stores (0,0), (50,0),
    // (50,40) and (0,40).
    if (type == Code(CompType::Arc))
        points = {CPoint(m_ptStart.x - r.left, m_ptStart.y - r.top),
                  CPoint(m_ptLast.x - r.left, m_ptLast.y - r.top)};
    else
        points = {CPoint(0, 0), CPoint(r.Width(), 0), CPoint(r.Width(), r.Height()), CPoint(0, r.Height())};
    CCompBase* comp =
        m_pNetMap->AddSimpComponent(static_cast<int16_t>(type), r, NewShape(type, points, m_Context));
    Finish(comp, zoom);
    m_arrPoints.clear();
    return comp;
}

bool CBaseEditControl::CopyFileHere(const char* source, std::string& target) const {
    namespace fs = std::filesystem;
    if (m_szMapPath.empty() || !source)
        return false;
    const fs::path from(source);
    const fs::path folder(m_szMapPath);
    fs::path to = folder / from.filename();
    std::error_code ec;
    // A picture chosen from the page folder itself is used as it is, without a second copy.
    // Existence is tested first because equivalent needs both files to be there.
    if (fs::exists(to, ec) && fs::equivalent(from, to, ec)) {
        target = to.string();
        return true;
    }
    // Never overwrite another picture of the page: the copy takes the first free "name (n).ext".
    for (int n = 1; fs::exists(to, ec); ++n)
        to = folder / (from.stem().string() + " (" + std::to_string(n) + ")" + from.extension().string());
    // Without an overwrite option copy_file fails on an existing target, and with the error code
    // it reports failure by its result instead of throwing. The caller's target is set only on
    // success.
    if (!fs::copy_file(from, to, ec))
        return false;
    target = to.string();
    return true;
}

// Cancelling the dialog or failing to copy answers null before anything is added to the page. The
// component is given the path of the copy, so it does not depend on the file the user picked.
CCompBase* CBaseEditControl::CreatePicture(CRect normal) {
    CFileDialogEx dialog(true, "", "", 6,
                         "BMP Files(*.BMP)|*.BMP|JPG Files(*.JPG)|*.JPG|GIF Files (*.GIF)|*.GIF|",
                         m_pContainer, 259);
    if (dialog.DoModal() != vexa::ui::IDOK)
        return nullptr;
    std::string copied;
    if (!CopyFileHere(dialog.GetPathName().c_str(), copied))
        return nullptr;
    auto* image = new CCompImage(copied, normal);
    m_pNetMap->AddCreatedComponent(image, true, true);
    return image;
}

CCompBase* CBaseEditControl::CreateDeviceLike(unsigned flags, double zoom) {
    const int type = m_nSubType;
    CRect r = Normalised(m_ptStart, m_ptLast);
    // r is converted to zoom 1.0 for the new component, while this copy stays at the view's zoom
    // for the repaint at the end.
    const CRect logical = r;
    ConvertToNormal(&r, zoom);
    // Ctrl ignores the dragged size and uses a 64 by 64 box about its centre: centre (100,80)
    // gives (68,48,132,112).
    if (CtrlDown(flags)) {
        const CPoint c = r.CenterPoint();
        r = CRect(c.x - 32, c.y - 32, c.x + 32, c.y + 32);
    }
    if (!m_pActiveSymbol) {
        ContainerMessage(IsDeviceCode(type) ? "Please select a device component."
                                            : "Please select a component.");
        return nullptr;
    }
    CCompBase* comp = nullptr;
    if (IsDeviceCode(type)) {
        const std::string image = m_strActiveImage.empty() ? m_pActiveSymbol->GetName() : m_strActiveImage;
        const std::string name = m_pNetMap->GetDefaultDeviceName(m_pActiveSymbol->GetType(), image.c_str());
        // The name becomes the device's DevNmgrID, which CreateLinkLine later copies into the
        // links, so a name already found on the page stops the creation. Without a finder this
        // test is skipped.
        if (CMapCompFinder* finder = m_pNetMap->GetMapCompFinder();
            finder && finder->FindDevice(name.c_str()))
            return nullptr;
        CCompDevice* device = m_pNetMap->AddDeviceComponent(r, m_pActiveSymbol);
        if (!device)
            return nullptr;
        device->SetDevNmgrID(name);
        device->SetImageName(image);
        if (IsBaseType(device, BaseType::Device)) {
            CCompLabel* label = m_pNetMap->ShowDeviceLabel(device, ScrollView(), name.c_str(), 1, 0);
            std::string tip;
            if (label && !m_pNetMap->IsGreaterThanZoomTH(label, zoom) &&
                CGlobalTipConfig::Instance()->IsTipShow("Device Name", tip) && m_pContainer) {
                const CPoint scroll = ScrollOffset();
                CPoint centre = device->GetRealRect(zoom).CenterPoint();
                centre.Offset(-scroll.x, -scroll.y);
                m_pContainer->ClientToScreen(centre);
                const TipPoint at{centre.x, centre.y};
                CGlobalTipHelper::ShowGlobalTooltip(&at, tip.c_str(), 3000);
            }
        }
        comp = device;
    } else if (IsAnalysisIconType(type)) {
        comp = m_pNetMap->AddBrellComponent(r, m_pActiveSymbol);
    } else if (IsProbeType(type)) {
        comp = m_pNetMap->AddProbeComponent(r, m_pActiveSymbol);
    } else {
        comp = m_pNetMap->AddApplicationComponent(r, m_pActiveSymbol);
    }
    if (comp && m_bSelectNew)
        SetObjectSelect(comp, 0);
    CRect changed = logical;
    // Brings the component's box back to the view's zoom: at zoom 2, (68,48,132,112) becomes
    // (136,96,264,224). It is united with the dragged area because a box fixed by Ctrl may reach
    // beyond the drag or fill only part of it.
    CRect zoomed(TruncateToInt(r.left * zoom), TruncateToInt(r.top * zoom), TruncateToInt(r.right * zoom),
                 TruncateToInt(r.bottom * zoom));
    changed.UnionRect(changed, zoomed);
    changed.InflateRect(20, 20);
    InvalidateClient(changed);
    return comp;
}

CCompBase* CBaseEditControl::CreateByType(vexa::ui::CDC* dc, CPoint, unsigned flags, bool& stop) {
    const int type = m_nSubType;
    const double zoom = Zoom();
    stop = false;
    // The pen, brush and raster mode chosen here serve every branch below and are put back at the
    // end. A branch must therefore set comp and fall through; returning early would leave the
    // surface altered.
    const vexa::ui::CPen oldPen = dc->SelectObject(vexa::ui::CPen(vexa::ui::PS_DOT, 0, m_Context.lineColor));
    const vexa::ui::GdiObject oldBrush = dc->SelectStockObject(vexa::ui::NULL_BRUSH);
    const int oldRop = dc->SetROP2(vexa::ui::R2_NOTXORPEN);
    CRect normal = Normalised(m_ptStart, m_ptLast);
    ConvertToNormal(&normal, zoom);
    CCompBase* comp = nullptr;
    const bool map = m_bNetMap && m_pNetMap;
    // Takes comp by reference and so sends the value it has at the call, or nothing for null. The
    // branches call it after Finish, when the component is on the page; HandlerCreateMouseUp
    // records the add step only after the container has handled the message.
    auto sendNew = [&](uint32_t msg) {
        if (comp && m_pContainer)
            m_pContainer->SendMessage(msg, reinterpret_cast<vexa::ui::WPARAM>(comp), 0);
    };
    if (!map) {
        // Symbol mode creates nothing that needs a page.
    } else if (CodeIn(type, ToolCode::Link, ToolCode::ArrowLink)) {
        DrawRubberBand(dc, m_ptStart, m_ptLast);
        comp = CreateLinkLine(zoom);
    } else if (CodeIn(type, CompType::Polyline, CompType::Polygon, CompType::FilledPolygon)) {
        // These codes get their component from HandlerCreateRMouseDown, so comp stays null here
        // and no step is recorded.
        m_bPolyline = 0;
        m_arrPoints.clear();
    } else if (type >= Code(CompType::Rectangle) && type <= Code(CompType::Arc)) {
        comp = CreateShape(dc, zoom);
    } else if (type == Code(CompType::OldText)) {
        DrawRubberBand(dc, m_ptStart, m_ptLast);
        auto* text = new CCompText("New Text", CRect());
        // OnAdjustRect takes the rectangle as dragged together with the zoom, so normal, which is
        // already converted, must not be passed here.
        text->OnAdjustRect(Normalised(m_ptStart, m_ptLast), zoom);
        if (CDrawText* drawText = text->GetDrawText())
            drawText->SetTextColor(m_Context.textColor);
        m_pNetMap->AddCreatedComponent(text, true, true);
        comp = text;
        Finish(comp, zoom);
        m_arrPoints.clear();
        sendNew(Code(PageMessage::TextCreated));
    } else if (type == Code(CompType::OldImage)) {
        DrawRubberBand(dc, m_ptStart, m_ptLast);
        comp = CreatePicture(normal);
        Finish(comp, zoom);
        m_arrPoints.clear();
    } else if (CodeIn(type, CompType::Text, CompType::Image, CompType::Button, CompType::Label)) {
        comp = m_pNetMap->AddNewComponent(static_cast<int16_t>(type), normal, true);
        if (auto* label = dynamic_cast<CCompLabel*>(comp); label && type == Code(CompType::Label))
            label->AdjustSize(dc, true);
        Finish(comp, zoom);
    } else if (CodeIn(type, CompType::Cloud, CompType::Cluster)) {
        // The drag supplies only the centre; the size is fixed at 80 by 60 for a cloud and 100 by
        // 80 for a cluster. A drag covering (100,100,160,140) at zoom 1.0 has its centre at
        // (130,120), so the cloud becomes (90,90,170,150).
        const CPoint c = normal.CenterPoint();
        const CSize half = type == Code(CompType::Cloud) ? CSize(40, 30) : CSize(50, 40);
        const CRect r(c.x - half.cx, c.y - half.cy, c.x + half.cx, c.y + half.cy);
        comp = m_pNetMap->AddNewComponent(static_cast<int16_t>(type), r, true);
        if (auto* obj = dynamic_cast<CCompLinkObj*>(comp)) {
            obj->SetPenWidth(m_Context.lineWidth);
            obj->SetLineColor(m_Context.lineColor);
            obj->SetFillColor(m_Context.fillColor);
        }
        Finish(comp, zoom);
    } else if (CodeIn(type, CompType::Bus, CompType::FlashLink)) {
        DrawRubberBand(dc, m_ptStart, m_ptLast);
        // Converts the two ends rather than a rectangle, which keeps the direction of the drag.
        CPoint a = m_ptStart, b = m_ptLast;
        ConvertToNormal(&a, zoom);
        ConvertToNormal(&b, zoom);
        if (type == Code(CompType::Bus)) {
            auto* bus = new CCompBus();
            bus->SetTwoPoint(a, b);
            bus->SetLineColor(m_Context.lineColor);
            bus->SetPenWidth(m_Context.lineWidth);
            comp = bus;
        } else {
            auto* flash = new CLinkFlash();
            flash->SetTwoPoint(a, b);
            flash->SetLineColor(m_Context.lineColor);
            flash->SetFillColor(m_Context.fillColor);
            flash->SetLineThick(m_Context.lineWidth);
            comp = flash;
        }
        m_pNetMap->AddCreatedComponent(comp, true, true);
        Finish(comp, zoom);
    } else if (type == Code(CompType::NoteBox)) {
        const CRect q = Normalised(m_ptStart, m_ptLast);
        CPoint c = q.CenterPoint();
        ConvertToNormal(&c, zoom);
        auto* note = new CCompTextMirel();
        // Right and bottom are counted from the left and top, so halving an odd size loses
        // nothing: a width of 101 starts 50 left of the centre and still ends 101 further on. Only
        // the centre was converted to zoom 1.0; width and height are used as dragged.
        note->SetNormalRect(CRect(c.x - q.Width() / 2, c.y - q.Height() / 2, c.x - q.Width() / 2 + q.Width(),
                                  c.y - q.Height() / 2 + q.Height()));
        note->SetText("New Mirel");
        m_pNetMap->AddCreatedComponent(note, true, false);
        comp = note;
        Finish(comp, zoom);
        m_arrPoints.clear();
        sendNew(Code(PageMessage::NoteCreated));
    } else if (CodeIn(type, CompType::RichText, CompType::RichTextRectangle, CompType::RichTextEllipse)) {
        DrawRubberBand(dc, m_ptStart, m_ptLast);
        CCompRichText* rich = type == Code(CompType::RichText) ? new CCompRichText()
                              : type == Code(CompType::RichTextRectangle)
                                  ? static_cast<CCompRichText*>(new CCompRichTextRectangle())
                                  : static_cast<CCompRichText*>(new CCompRichTextEllipse());
        // Only the framed kinds take line and fill settings from the context; plain rich text
        // keeps its own and starts with a sample text instead of an empty one.
        if (type != Code(CompType::RichText)) {
            rich->SetLineColor(m_Context.lineColor);
            rich->SetBackColor(m_Context.fillColor);
            rich->SetLineWidth(m_Context.lineWidth);
            rich->SetLineStyle(m_Context.lineStyle);
        }
        rich->OnAdjustRect(Normalised(m_ptStart, m_ptLast), zoom);
        rich->SetText(type == Code(CompType::RichText) ? "New Text" : "");
        m_pNetMap->AddCreatedComponent(rich, true, type == Code(CompType::RichText));
        comp = rich;
        Finish(comp, zoom);
        m_arrPoints.clear();
        if (type == Code(CompType::RichText))
            sendNew(Code(PageMessage::RichTextCreated));
    } else if (type == Code(CompType::Site)) {
        // The site is centred on the drag, as the cluster is.
        const CPoint c = normal.CenterPoint();
        comp = m_pNetMap->AddNewComponent(Code(CompType::Site), CRect(c.x - 50, c.y - 40, c.x + 50, c.y + 40),
                                          true);
        if (auto* site = dynamic_cast<CCompLinkObj*>(comp)) {
            site->SetPenWidth(m_Context.lineWidth);
            site->SetLineColor(m_Context.lineColor);
            site->SetFillColor(m_Context.fillColor);
        }
        if (auto* symbolic = dynamic_cast<CCompSymbolBase*>(comp); symbolic && m_pActiveSymbol) {
            const std::string image =
                m_strActiveImage.empty() ? m_pActiveSymbol->GetName() : m_strActiveImage;
            symbolic->SetImageName(
                m_pNetMap->GetDefaultDeviceName(m_pActiveSymbol->GetType(), image.c_str()));
        }
        // Clears this one bit and keeps the rest of the state: 0x83 becomes 0x03.
        if (comp)
            comp->SetState(comp->GetState() & ~0x80);
        Finish(comp, zoom);
    } else if (IsDeviceCode(type) || IsIconCode(type)) {
        comp = CreateDeviceLike(flags, zoom);
    }
    dc->SetROP2(oldRop);
    dc->SelectObject(oldPen);
    dc->SelectObject(oldBrush);
    return comp;
}

void CBaseEditControl::HandlerCreateRMouseDown(unsigned flags, CPoint client) {
    // With a drag still running, the right button discards the vertices. The point added below is
    // then alone and is dropped as well, so no component results.
    if (m_bDragging) {
        m_bDragging = 0;
        m_arrPoints.clear();
    }
    // The right button ends the gesture: its rubber band goes with the layer it is drawn on, which no
    // repaint of the view would wipe.
    EndDragDC();
    CPoint point = ToLogical(client);
    m_bPolyline = 0;
    const int type = m_nSubType;
    if (type < Code(ToolCode::Link) || type > Code(CompType::LinkLine))
        return;
    if (type == Code(ToolCode::Link) || (type >= Code(CompType::Rectangle) && type <= Code(CompType::Arc)) ||
        type == Code(CompType::OldText))
        m_arrPoints.clear();
    if (IsPolylineCode(type)) {
        // As in HandlerCreateMouseDown, the last vertex goes where the snapped band ended, not
        // where the mouse is.
        if (!m_arrPoints.empty() && (CtrlDown(flags) || type == Code(CompType::LinkLine)))
            point = m_ptLast;
        const size_t n = m_arrPoints.size();
        // Merges points in line as AddPolylineVertex does, but also notes the strip by which the
        // last segment changed, for the repaint at the end. With the last vertex at (50,80) and a
        // click at (50,120), the strip is (49,80,51,120).
        if (n >= 2 && m_arrPoints[n - 2].x == m_arrPoints[n - 1].x && m_arrPoints[n - 1].x == point.x) {
            m_rcInvalid = CRect(point.x - 1, m_arrPoints[n - 1].y, point.x + 1, point.y);
            m_arrPoints[n - 1] = point;
        } else if (n >= 2 && m_arrPoints[n - 2].y == m_arrPoints[n - 1].y &&
                   m_arrPoints[n - 1].y == point.y) {
            m_rcInvalid = CRect(m_arrPoints[n - 1].x, point.y - 1, point.x, point.y + 1);
            m_arrPoints[n - 1] = point;
        } else {
            m_arrPoints.push_back(point);
        }
    }
    // A right click with no vertex set before leaves a single point, which makes no figure. One
    // earlier vertex plus this click is enough for a line.
    if (m_arrPoints.size() <= 1) {
        m_arrPoints.clear();
        return;
    }
    if (m_arrPoints.size() > kMaxPolylineVertices)
        m_arrPoints.resize(kMaxPolylineVertices);
    if (type != Code(CompType::LinkLine) && m_bNetMap && m_pNetMap) {
        std::vector<CDPoint> vertices(m_arrPoints.begin(), m_arrPoints.end());
        CRect bound;
        CTrackerEx::GetRectByPoints(bound, vertices.data(), static_cast<short>(vertices.size()));
        std::vector<CPoint> relative;
        // NewShape expects points relative to the bound: with its top left at (10,20), the vertex
        // (60,90) is stored as (50,70).
        for (const CPoint& p : m_arrPoints)
            relative.emplace_back(p.x - bound.left, p.y - bound.top);
        CCompBase* comp = m_pNetMap->AddSimpComponent(static_cast<int16_t>(type), bound,
                                                      NewShape(type, relative, m_Context));
        RecordAdd(comp);
        Finish(comp, Zoom());
    }
    m_arrPoints.clear();
    InvalidateClient(m_rcInvalid);
}
