/*
 * Keeps, stores and draws a link text with its comments and the data or parameter it opens. The
 * member fields are the source: after a copy or a complete load SyncFontProperty hands link text
 * and comments to the font property, while the single-field setters change the field alone. The
 * button and icon forms draw straight from the fields and ask the font property only for the font
 * size. Drawing an icon also records the text rectangle that the hit test reads later. Load reads
 * its lines in the order DoSave writes them, and LoadXml expects the elements DoSaveXml writes for
 * the same function type.
 */
#include "graphics/text/rich_text_hyperlink.h"

#include "core/codec/string_cipher.h"
#include "core/text/stl_helper.h"
#include "graphics/drawing/block_reader.h"
#include "graphics/geometry/int_convert.h"
#include "graphics/kinds.h"
#include "graphics/symbol/icon_manage.h"
#include "platform/markup/markup.h"
#include "platform/ui/app/mdi_frame_wnd.h"
#include "platform/ui/app/view.h"
#include "platform/ui/app/win_app.h"
#include "platform/ui/gdi/brush.h"
#include "platform/ui/gdi/dc.h"
#include "platform/ui/gdi/font.h"
#include "platform/ui/gdi/graphics.h"
#include "platform/ui/gdi/graphics_path.h"
#include "platform/ui/gdi/image_attributes.h"
#include "platform/ui/wnd/input_state.h"

#include <algorithm>
#include <cstdlib>

using vexa::ui::CDC;
using vexa::ui::CPoint;
using vexa::ui::CRect;
using vexa::ui::RectF;

namespace {

constexpr const char* kFontFace = "Arial";
// The size of the default document, for a text whose size is mixed.
constexpr float kDefaultFontPoints = 10.0f;

// The pressed button: the image in grey.
constexpr vexa::ui::ColorMatrix kGreyMatrix = {{{0.3f, 0.3f, 0.3f, 0, 0},
                                                {0.49f, 0.49f, 0.49f, 0, 0},
                                                {0.11f, 0.11f, 0.11f, 0, 0},
                                                {0, 0, 0, 1, 0},
                                                {0, 0, 0, 0, 1}}};

// The view of the active document window of the main frame, or null.
vexa::ui::CView* ActiveView() {
    vexa::ui::CWinApp* app = vexa::ui::CWinApp::Get();
    // Each step passes null on, so without an application, a main frame of the MDI kind or an open
    // child window the result is null and DrawButton draws nothing.
    auto* frame = app ? dynamic_cast<vexa::ui::CMDIFrameWnd*>(app->m_pMainWnd) : nullptr;
    vexa::ui::CMDIChildWnd* child = frame ? frame->MDIGetActive() : nullptr;
    return child ? child->GetActiveView() : nullptr;
}

// Reads one '!' string line of the hyperlink block: 1 read, 0 the block ended, -1 the file ended or the line
// lacks its '!'.
int ReadStringLine(CBlockReader& reader, std::string& out) {
    if (!reader.Next())
        return reader.EndFound() ? 0 : -1;
    std::string line = reader.Line().str();
    // An empty value is still a line holding just "!", which gives an empty string here; a line
    // with no characters at all is an error.
    if (line.empty() || line[0] != '!')
        return -1;
    out = line.substr(1);
    return 1;
}

} // namespace

CCompRichTextHyperlink::CCompRichTextHyperlink() {
    SetType(Code(CompType::RichTextHyperlink));
    SetBackTansparent(false);
    SetLineColorNone(false);
    // HyperlinkFont casts without a check, so the font property has to be the hyperlink kind from
    // construction on.
    ReplaceFontProperty(std::make_unique<CHyperlinkRichEditFontProperty>());
}

// m_icon is left out of the list and so starts null; the picture is made again when the copy is
// first drawn.
CCompRichTextHyperlink::CCompRichTextHyperlink(const CCompRichTextHyperlink& other)
    : CCompRichText(other), m_nLinkType(other.m_nLinkType), m_strLinkText(other.m_strLinkText),
      m_strComments(other.m_strComments), m_strExecTime(other.m_strExecTime), m_strDevice(other.m_strDevice),
      m_strDataFolder(other.m_strDataFolder), m_strShowCommand(other.m_strShowCommand),
      m_displayType(other.m_displayType), m_textRect(other.m_textRect), m_iconRect(other.m_iconRect),
      m_commentRect(other.m_commentRect), m_centerPoint(other.m_centerPoint), m_iconType(other.m_iconType),
      m_nFunType(other.m_nFunType), m_funParams(other.m_funParams) {
    ReplaceFontProperty(std::make_unique<CHyperlinkRichEditFontProperty>(*other.HyperlinkFont()));
}

CCompRichTextHyperlink& CCompRichTextHyperlink::operator=(const CCompRichTextHyperlink& other) {
    if (this == &other)
        return *this;
    CCompRichText::operator=(other);
    // Follows the base assignment, so that whatever property the base leaves, this object ends
    // with a hyperlink one that has the other's settings.
    ReplaceFontProperty(std::make_unique<CHyperlinkRichEditFontProperty>(*other.HyperlinkFont()));
    m_nLinkType = other.m_nLinkType;
    m_strLinkText = other.m_strLinkText;
    m_strComments = other.m_strComments;
    m_strExecTime = other.m_strExecTime;
    m_strDevice = other.m_strDevice;
    m_strDataFolder = other.m_strDataFolder;
    m_strShowCommand = other.m_strShowCommand;
    // IconOf keeps an icon object once it has one, so the old picture would outlive the new icon
    // type if it were not dropped here.
    m_icon.reset();
    m_displayType = other.m_displayType;
    m_textRect = other.m_textRect;
    m_iconRect = other.m_iconRect;
    m_commentRect = other.m_commentRect;
    m_centerPoint = other.m_centerPoint;
    m_iconType = other.m_iconType;
    m_nFunType = other.m_nFunType;
    m_funParams = other.m_funParams;
    return *this;
}

CCompRichTextHyperlink::~CCompRichTextHyperlink() = default;

CHyperlinkRichEditFontProperty* CCompRichTextHyperlink::HyperlinkFont() const {
    // The cast relies on the constructors and the assignment having installed this type; any other
    // call of ReplaceFontProperty in this class must do the same.
    return static_cast<CHyperlinkRichEditFontProperty*>(FontProperty());
}

void CCompRichTextHyperlink::SyncFontProperty() {
    CHyperlinkRichEditFontProperty* font = HyperlinkFont();
    font->SetLinkText(m_strLinkText);
    font->SetComments(m_strComments);
    // The count is taken over the comments plus one newline, so even empty comments pass that
    // newline to the count.
    font->SetCommentLen(RichTextLength(m_strComments + "\n"));
    // The draw text holds a rendered picture, so it has to be told to render again once the texts
    // have changed.
    SetRecal(true);
}

void CCompRichTextHyperlink::SetDisplayType(_HYPERLINK_DISPLAY_TYPE type) {
    m_displayType = type;
    // Any type other than 0 and 1 counts as the icon form, as in OnDraw: type 5 gives icon type 2.
    m_iconType = type == 0 ? -1 : type == 1 ? 1 : 2;
}

std::string CCompRichTextHyperlink::GetStencilName() const {
    return m_icon ? m_icon->GetStencilName() : std::string();
}

int CCompRichTextHyperlink::CopyObject(const CDrawObject* source, bool copyId) {
    // When the base copy refuses the source, none of the link fields are touched.
    if (!CCompRichText::CopyObject(source, copyId))
        return 0;
    // A source of another class can still pass the base copy; the link fields then keep their
    // values and are synced to the font property again below.
    if (auto* link = dynamic_cast<const CCompRichTextHyperlink*>(source)) {
        m_nLinkType = link->m_nLinkType;
        m_strLinkText = link->m_strLinkText;
        m_strDevice = link->m_strDevice;
        m_strDataFolder = link->m_strDataFolder;
        m_strShowCommand = link->m_strShowCommand;
        m_strComments = link->m_strComments;
        m_strExecTime = link->m_strExecTime;
    }
    SyncFontProperty();
    return 1;
}

// ---- link parameters

int CCompRichTextHyperlink::GetLinkFunPara(FunParams& params, int& funType, std::string& text) const {
    params = m_funParams;
    funType = m_nFunType;
    text = m_strLinkText;
    return 1;
}

void CCompRichTextHyperlink::SetLinkFunPara(FunParams params, int funType, std::string text) {
    m_funParams = std::move(params);
    m_nFunType = funType;
    m_strLinkText = std::move(text);
    if (m_nFunType == 1) {
        // The two arrays run in parallel, and the null slot stands for "LinkTo", the one value
        // that goes into an integer. A new name needs an entry at the same place in both.
        std::string* const fields[] = {&m_strDataFolder, &m_strDevice, &m_strShowCommand, &m_strExecTime,
                                       nullptr};
        const char* const names[] = {"MapFolderName", "DeviceName", "Cmd", "ExecuteTime", "LinkTo"};
        for (size_t i = 0; i < std::size(names); ++i) {
            const auto found = m_funParams.find(names[i]);
            // A parameter that is absent leaves its field as it was and the loop goes on, unlike
            // one that is present but empty.
            if (found == m_funParams.end())
                continue;
            const std::string& value = found->second.second;
            // Fields earlier in the list are already set at this point. With MapFolderName "maps"
            // and an empty DeviceName, the data folder becomes "maps", the device and all later
            // fields stay, and the font property is not updated.
            if (value.empty())
                return;
            if (fields[i])
                *fields[i] = value;
            else
                m_nLinkType = std::atoi(value.c_str());
        }
    }
    CHyperlinkRichEditFontProperty* font = HyperlinkFont();
    font->SetLinkText(m_strLinkText);
    font->SetComments(std::string());
    font->SetCommentLen(1);
}

// ---- storage

bool CCompRichTextHyperlink::Load(CRWFileEx& file) {
    if (!CCompRichText::Load(file))
        return false;
    CBlockReader reader(file);
    int linkType = 0;
    // A block that ends here or before one of the strings is accepted, and the fields not reached
    // keep their values; a value that cannot be read fails the load.
    if (const int r = reader.Value(linkType); r != 1)
        return r == 0;
    m_nLinkType = linkType;
    // The order is the record format and must match the list in DoSave. The lines carry no names,
    // so a swap would put values into the wrong fields without an error.
    std::string* const fields[] = {&m_strLinkText,    &m_strDevice,   &m_strDataFolder,
                                   &m_strShowCommand, &m_strComments, &m_strExecTime};
    for (std::string* field : fields) {
        std::string value;
        if (const int r = ReadStringLine(reader, value); r != 1)
            return r == 0;
        *field = field == &m_strComments ? Str_DesDecrypt(value) : value;
    }
    // Passes over any further lines of the block, so extra values after the sixth string do not
    // fail the load.
    if (!reader.SkipToEnd())
        return false;
    SyncFontProperty();
    // The line record has no display type, and the member's initial value 2 would show the note as
    // an icon.
    m_displayType = 0;
    return true;
}

void CCompRichTextHyperlink::DoSave(std::ostream& out) {
    CCompRichText::DoSave(out);
    out << m_nLinkType << "\n";
    // The comments are enciphered before ConvertString, the reverse of the order in Load, where
    // the line is unwrapped first and deciphered after.
    for (const std::string& value : {m_strLinkText, m_strDevice, m_strDataFolder, m_strShowCommand,
                                     Str_DesEncrypt(m_strComments), m_strExecTime}) {
        // ConvertString changes its argument, and the list elements are const, hence the copy. The
        // '!' that ReadStringLine insists on is not written here, so it has to come from that
        // call.
        std::string line = value;
        ConvertString(line, false);
        out << line << "\n";
    }
    AddEndFlag(out);
}

void CCompRichTextHyperlink::DoSaveXml(CMarkup& xml) {
    CCompRichText::DoSaveXml(xml);
    xml.AddElem("FunType", m_nFunType);
    // A name missing from the parameters gives an empty string, so its element is written all the
    // same.
    auto param = [this](const char* name) {
        const auto found = m_funParams.find(name);
        return found == m_funParams.end() ? std::string() : found->second.second;
    };
    switch (m_nFunType) {
    case 0:
    case 1:
        // Types 0 and 1 are written from the fields and not from m_funParams, so changes made
        // through the setters reach the XML.
        xml.AddElem("LinkType", m_nLinkType);
        xml.AddElem("DisplayType", m_displayType);
        xml.AddElem("LinkText", m_strLinkText);
        xml.AddElem("Device", m_strDevice);
        xml.AddElem("DataFolder", m_strDataFolder);
        xml.AddElem("ShowCommand", m_strShowCommand);
        xml.AddElem("Comments", Str_DesEncrypt(m_strComments));
        xml.AddElem("ExecTime", m_strExecTime);
        break;
    case 2:
        xml.AddElem("LinkText", m_strLinkText);
        // The spelling "AdderssUrl" serves both as parameter name and as element name, here and in
        // LoadXml; changing it in one place would lose the address.
        xml.AddElem("AdderssUrl", param("AdderssUrl"));
        break;
    case 14:
        xml.AddElem("LinkText", m_strLinkText);
        xml.AddElem("OneIpTableSubnet", param("OneIpTableSubnet"));
        break;
    // Any other function type stores no more than FunType, and LoadXml reads no link elements for
    // it.
    default:
        break;
    }
}

bool CCompRichTextHyperlink::LoadXml(CMarkup& xml) {
    if (!CCompRichText::LoadXml(xml))
        return false;
    // Cleared before reading, so no parameter of the previous content survives under the new
    // function type.
    m_funParams.clear();
    m_nFunType = 0;
    xml.GetData("FunType", m_nFunType);
    if (m_nFunType == 0 || m_nFunType == 1) {
        std::string comments;
        // The link type is required, whereas a missing display type means the box.
        if (!xml.GetData("LinkType", m_nLinkType))
            return false;
        if (!xml.GetData("DisplayType", m_displayType))
            m_displayType = 0;
        // The first missing element stops the chain and fails the load; fields read before it have
        // already been overwritten. The comments go through a local and are deciphered only when
        // all elements are there.
        if (!xml.GetData("LinkText", m_strLinkText) || !xml.GetData("Device", m_strDevice) ||
            !xml.GetData("DataFolder", m_strDataFolder) || !xml.GetData("ShowCommand", m_strShowCommand) ||
            !xml.GetData("Comments", comments) || !xml.GetData("ExecTime", m_strExecTime))
            return false;
        m_strComments = Str_DesDecrypt(comments);
        if (m_nFunType == 1) {
            // Rebuilds the parameters from the fields under the names SetLinkFunPara looks for, so
            // GetLinkFunPara returns them after a load too. Type 0 keeps an empty map.
            m_funParams["LinkTo"] = {"int", std::to_string(m_nLinkType)};
            m_funParams["DeviceName"] = {"string", m_strDevice};
            m_funParams["MapFolderName"] = {"string", m_strDataFolder};
            m_funParams["Cmd"] = {"string", m_strShowCommand};
            m_funParams["ExecuteTime"] = {"string", m_strExecTime};
        }
    } else if (m_nFunType == 2 || m_nFunType == 14) {
        const char* name = m_nFunType == 2 ? "AdderssUrl" : "OneIpTableSubnet";
        if (!xml.GetData("LinkText", m_strLinkText))
            return false;
        std::string value;
        // The result is not checked: a note without this element still loads, with its parameter
        // present in the map.
        xml.GetData(name, value);
        m_funParams[name] = {"string", value};
    }
    SyncFontProperty();
    return true;
}

// ---- drawing

CCompRichTextHyperlink::Layout CCompRichTextHyperlink::LayoutAt(double zoom) const {
    // The qualified call takes the base rectangle at page size, past the overrides that follow the
    // zoom or keep the size.
    const CRect base = CDrawObject::GetNormalRect(1.0);
    Layout layout;
    GetNormalRectF(layout.frame, zoom);
    layout.pivot = RichPivot(RichTextAreaF(base, layout.frame));
    // Text shrinks with the page but does not grow beyond page size: 10 points become 5 at zoom
    // 0.5 and stay 10 at zoom 3.
    layout.textZoom = std::min(zoom, 1.0);
    return layout;
}

float CCompRichTextHyperlink::ReportedFontSize() {
    const int points = HyperlinkFont()->GetFontSize();
    return points > 0 ? float(points) : kDefaultFontPoints;
}

CIcon* CCompRichTextHyperlink::IconOf(_enum_ICON_TYPE type) {
    // The type matters only while there is no icon object; after that the existing one is returned
    // whatever type is asked for. An object without an image is kept and gives null on each call.
    if (!m_icon)
        m_icon = CIconManage::Instance()->CerateNewIconObject(type);
    return m_icon && m_icon->GetImage() ? m_icon.get() : nullptr;
}

void CCompRichTextHyperlink::OnDraw(CDC* dc, double zoom, short mode) {
    if (m_displayType == 0)
        CCompRichText::OnDraw(dc, zoom, mode);
    else if (m_displayType == 1)
        DrawButton(dc, zoom, mode);
    else
        DrawIcon(dc, zoom, mode);
}

void CCompRichTextHyperlink::DrawButton(CDC* dc, double zoom, short) {
    if (IsDeleted())
        return;
    const Layout layout = LayoutAt(zoom);
    const RectF& a = layout.frame;
    vexa::ui::Graphics graphics(dc);
    // Each exit below has to restore this state, or the turn would carry over into whatever is
    // drawn next with it.
    const vexa::ui::GraphicsState state = graphics.Save();
    RichTurnAbout(graphics, dc, layout.pivot, GetRadian());
    m_centerPoint = layout.pivot;
    CIcon* icon = IconOf(1);
    vexa::ui::CView* view = ActiveView();
    if (!icon || !view) {
        graphics.Restore(state);
        return;
    }
    vexa::ui::ImageAttributes grey;
    // The weights add up to 0.3 + 0.49 + 0.11 = 0.9, so white in the image comes out as a light
    // grey of 0.9 and the whole button looks darker while pressed.
    grey.SetColorMatrix(&kGreyMatrix);
    CPoint cursor = vexa::ui::GetCursorPos();
    // The cursor comes in screen coordinates and the frame is in the logical units of dc, so both
    // conversions are needed, in this order, before the two can be compared.
    view->ScreenToClient(cursor);
    dc->DPtoLP(&cursor);
    const CRect area = RichTruncated(a);
    vexa::ui::Image* image = icon->GetImage();
    // A negative key state means the button is down. The pressed picture needs both that and the
    // cursor inside the frame; it is drawn two units right and down.
    if (vexa::ui::GetKeyState(vexa::ui::VK_LBUTTON) < 0 && area.PtInRect(cursor)) {
        const RectF pressed(float(area.left + 2), float(area.top + 2), float(area.Width()),
                            float(area.Height()));
        graphics.DrawImage(image, pressed, 0, 0, float(image->GetWidth()), float(image->GetHeight()),
                           vexa::ui::UnitPixel, &grey);
    } else {
        graphics.DrawImage(image, a);
    }
    const vexa::ui::Font font(kFontFace, float(ReportedFontSize() * layout.textZoom),
                              vexa::ui::FontStyleRegular, vexa::ui::UnitPoint);
    vexa::ui::StringFormat format;
    format.SetAlignment(vexa::ui::StringAlignmentCenter);
    format.SetLineAlignment(vexa::ui::StringAlignmentCenter);
    format.SetTrimming(vexa::ui::StringTrimmingEllipsisWord);
    format.SetFormatFlags(vexa::ui::StringFormatFlagsLineLimit);
    const vexa::ui::SolidBrush black(vexa::ui::Color(255, 0, 0, 0));
    // Leaves an eighth of the width free at each side and a quarter of the height above and below:
    // a frame of 160 by 40 gives a text area of 120 by 20, set in by 20 and 10.
    const RectF textArea(a.X + a.Width / 8, a.Y + a.Height / 4, a.Width - a.Width / 4,
                         a.Height - a.Height / 2);
    graphics.DrawString(m_strLinkText, &font, textArea, &format, &black);
    graphics.Restore(state);
}

void CCompRichTextHyperlink::DrawIcon(CDC* dc, double zoom, short) {
    if (IsDeleted())
        return;
    const Layout layout = LayoutAt(zoom);
    const RectF& a = layout.frame;
    // The icon is a square of 20 units at page size: 10 at zoom 0.5, and still 20 at zoom 2. It
    // sits in the lower left corner of the frame, which leaves the space above for the comments.
    const float side = float(20.0 * layout.textZoom);
    m_iconRect = RectF(a.X, a.Y + a.Height - side, side, side);
    vexa::ui::Graphics graphics(dc);
    const vexa::ui::GraphicsState state = graphics.Save();
    RichTurnAbout(graphics, dc, layout.pivot, GetRadian());
    m_centerPoint = layout.pivot;
    CIcon* icon = IconOf(m_iconType);
    if (!icon) {
        graphics.Restore(state);
        return;
    }
    graphics.DrawImage(icon->GetImage(), m_iconRect);

    const float points = float(ReportedFontSize() * layout.textZoom);
    m_textRect = RectF(a.X + side, m_iconRect.Y, a.Width - side, a.Height);
    const vexa::ui::Font linkFont(kFontFace, points, vexa::ui::FontStyleUnderline, vexa::ui::UnitPoint);
    vexa::ui::StringFormat linkFormat;
    linkFormat.SetAlignment(vexa::ui::StringAlignmentNear);
    linkFormat.SetLineAlignment(vexa::ui::StringAlignmentCenter);
    linkFormat.SetTrimming(vexa::ui::StringTrimmingEllipsisWord);
    RectF measured;
    // Measured with the same font and format as the drawing below. The rectangle then shrinks to
    // the measured size, so the hit test answers to the text and not to the whole row.
    graphics.MeasureString(m_strLinkText, &linkFont, m_textRect, &linkFormat, &measured);
    m_textRect.Width = measured.Width;
    m_textRect.Height = measured.Height;
    // Centres the text on the icon's height. With side 20 and a text 15.4 high, 4.6 truncates to 4
    // and the text moves down 2; a text higher than the icon moves up instead.
    m_textRect.Y += float(TruncateToInt(side - measured.Height)) * 0.5f;

    std::string comments = m_strComments;
    // Works on a copy, so comments of blanks alone draw nothing while the stored text keeps its
    // white space.
    StlHelper::trim(comments, " \t\r\n");
    if (!comments.empty()) {
        const vexa::ui::Font commentFont(kFontFace, points, vexa::ui::FontStyleRegular, vexa::ui::UnitPoint);
        vexa::ui::StringFormat commentFormat(vexa::ui::StringFormatFlagsLineLimit);
        commentFormat.SetAlignment(vexa::ui::StringAlignmentNear);
        commentFormat.SetLineAlignment(vexa::ui::StringAlignmentCenter);
        commentFormat.SetTrimming(vexa::ui::StringTrimmingEllipsisWord);
        RectF room(a.X, a.Y, a.Width, a.Height - side), needed;
        graphics.MeasureString(comments, &commentFont, room, &commentFormat, &needed);
        m_commentRect = RectF(m_textRect.X, m_textRect.Y - needed.Height, a.Width, a.Height - side);
        graphics.SetSmoothingMode(vexa::ui::SmoothingModeHighQuality);
        const vexa::ui::SolidBrush black(vexa::ui::Color(255, 0, 0, 0));
        graphics.DrawString(comments, &commentFont, m_commentRect, &commentFormat, &black);
    }
    // Set again because the branch above is skipped when there are no comments.
    graphics.SetSmoothingMode(vexa::ui::SmoothingModeHighQuality);
    const vexa::ui::SolidBrush blue(vexa::ui::Color(255, 0, 0, 255));
    graphics.DrawString(m_strLinkText, &linkFont, m_textRect, &linkFormat, &blue);
    graphics.Restore(state);
}

vexa::ui::SizeF CCompRichTextHyperlink::GetTextBounds(const vexa::ui::Font& font,
                                                      const vexa::ui::StringFormat& format,
                                                      const std::string& text) {
    vexa::ui::GraphicsPath path;
    const vexa::ui::FontFamily family(font.Family());
    // Measures the outlines of the glyphs, not laid-out lines as MeasureString does. The font's
    // size is passed as a bare number without its unit, and where the outlines lie relative to the
    // origin is dropped.
    path.AddString(text, &family, font.GetStyle(), font.GetSize(), vexa::ui::PointF(0, 0), &format);
    RectF bounds;
    path.GetBounds(&bounds);
    return vexa::ui::SizeF(bounds.Width, bounds.Height);
}

// ---- hit test

int CCompRichTextHyperlink::IsClickLinkText(CPoint point, int bottom) {
    // The bottom argument matters only for the box; the other forms test against the rectangle the
    // last DrawIcon left.
    if (m_displayType == 0)
        return HyperlinkFont()->IsClickLinkText(point, bottom);
    return RichTruncated(m_textRect).PtInRect(point) ? 1 : 0;
}
