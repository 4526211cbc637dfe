/*
 * Draws a symbol as a stack of images chosen by state bits, and answers for its size, glue points
 * and type description. Image names and sets come from the symbol's own controller, with the
 * shared catalogue as a fallback when drawing. OnDraw has FindStateImages fill an array indexed by
 * bit position, then places each active image through GetRealRect. GetBitmap renders into a memory
 * device context by first setting the image name and active state that OnDraw reads, so both work
 * on the same members.
 */
#include "graphics/symbol/symbol.h"

#include "graphics/kinds.h"
#include "graphics/symbol/symbol_manager.h"
#include "platform/ui/gdi/dc.h"
#include "platform/ui/gdi/graphics.h"

#include <algorithm>
#include <bit>
#include <climits>
#include <cstdint>
#include <stdexcept>

using vexa::ui::CBitmap;
using vexa::ui::CDC;
using vexa::ui::CPoint;
using vexa::ui::CRect;
using vexa::ui::Image;

// Each row gives the type code, description, symbol kind and default size. The row count is part
// of the type: more rows than 34 do not compile, and fewer leave zeroed rows at the end that
// FindInfo would match for type 0.
const std::array<_tagSymbolInfo, 34> gSymbolInfo = {{
    {Code(DevType::Router), "router", 0, 53},
    {Code(DevType::LoadBalancer), "Load balancer", 0, 53},
    {Code(DevType::L3Switch), "IOS switch", 0, 53},
    {Code(DevType::Firewall), "firewall", 0, 53},
    {Code(DevType::MplsCloud), "MPLS Cloud", 0, 80},
    {Code(DevType::Hub), "hub", 0, 40},
    {Code(DevType::EndSystem), "EndSystem", 0, 40},
    {Code(DevType::Server), "server", 0, 53},
    {Code(DevType::LanSegment), "LAN", 0, 28},
    {Code(DevType::WanCloud), "WAN", 0, 80},
    {Code(DevType::LanSwitch), "Catalyst switch", 0, 50},
    {Code(DevType::Other), "other", 0, 30},
    {Code(DevType::Unclassified), "Unknown Device", 0, 53},
    {Code(DevType::UnknownIp), "Unknown IP Device", 0, 53},
    {Code(DevType::L2Switch), "L2 Switch", 0, 53},
    {Code(DevType::Wap), "Wireless Access Point", 0, 53},
    {Code(DevType::MuteLan), "Mute Lan", 0, 28},
    {Code(DevType::IpPhone), "IP Phone", 0, 53},
    {Code(DevType::CallManager), "Call Manager", 0, 53},
    {Code(DevType::DmVpn), "DMVPN", 0, 80},
    {Code(DevType::ExternalNetwork), "External Network", 0, 80},
    {Code(DevType::InternetWan), "Internet Wan", 0, 80},
    {Code(DevType::Wlc), "Wireless Controller", 0, 53},
    {Code(CompType::P2pIcon), "p2p", 1, 40},
    {Code(CompType::PropagationIcon), "Propagation", 1, 40},
    {Code(CompType::Mp2mpIcon), "Mp2mp", 1, 40},
    {Code(CompType::NmsIcon), "NMS", 1, 40},
    {Code(CompType::OspfIcon), "OSPF", 1, 40},
    {Code(CompType::DevicePerformanceProbe), "Device Performance", 2, 40},
    {Code(CompType::InterfacePerformanceProbe), "Interface Performance", 2, 40},
    {Code(CompType::DeviceStatusProbe), "Device Status", 2, 40},
    {Code(CompType::InterfaceStatusProbe), "Interface Status", 2, 40},
    {Code(CompType::CustomMonitorProbe), "Custom Monitor", 2, 40},
    {Code(CompType::Application), "Application", 3, 40},
}};

namespace {

// Shared by every symbol: blink mode 3 alternates the normal and the failed-check image on each repaint.
bool g_blinkPhase = true;

constexpr int kNeighborFlag = 128;
// Also the highest flag FlagIndex accepts, so indexes run from 0 to 12 and StateImages needs at
// least 13 entries.
constexpr int kAlarmFlag = 4096;

const _tagSymbolInfo* FindInfo(int type) {
    auto it = std::find_if(gSymbolInfo.begin(), gSymbolInfo.end(),
                           [&](const _tagSymbolInfo& row) { return row.id == type; });
    return it == gSymbolInfo.end() ? nullptr : &*it;
}

// Bit position of a single-bit state flag up to 4096; -1 for anything else.
int FlagIndex(int flag) {
    // Flag 64 gives 6, while 96 has two bits set and gives -1. The range check comes first so that
    // a negative value never reaches the unsigned conversion.
    if (flag <= 0 || flag > kAlarmFlag || !std::has_single_bit(unsigned(flag)))
        return -1;
    return std::countr_zero(unsigned(flag));
}

} // namespace

CSymbol::CSymbol(short compType) : m_type(compType) {}

CSymbol::~CSymbol() {
    delete m_controller;
}

// The controller, the current image name and the images from SetStatePrjImage are not copied; the
// target keeps its own, so two symbols never delete the same controller.
CSymbol& CSymbol::operator=(const CSymbol& other) {
    if (this == &other)
        return *this;
    m_id = other.m_id;
    m_name = other.m_name;
    m_originWidth = other.GetOriginWidth();
    m_originHeight = other.GetOriginHeight();
    // The size has just been copied, and a later TakeSizeFromImages could replace it with that of
    // this symbol's own images.
    m_sizePending = false;
    m_activeState = other.m_activeState;
    m_type = other.m_type;
    m_gluePoints = other.m_gluePoints;
    return *this;
}

void CSymbol::TakeSizeFromImages() const {
    // Cleared before the lookup, so the size counts as settled even when the controller has none
    // to give; the origin size then stays as it was.
    m_sizePending = false;
    short width = 0, height = 0;
    if (m_controller && m_controller->GetLoadedSize(width, height)) {
        m_originWidth = width;
        m_originHeight = height;
    }
}

void CSymbol::SetStatePrjImage(std::map<int, std::unique_ptr<Image>> images) {
    // Frees the images held before, so pointers into the old map are dead after this call.
    m_prjImages = std::move(images);
}

// ---- glue points ---------------------------------------------------------------------------------------------

CPoint CSymbol::GetGluePointAt(int index) const {
    // Reading or deleting with a bad index throws, whereas SetGluePointAt ignores one.
    if (index < 0 || index >= GetGluePointNumber())
        throw std::invalid_argument("glue point index");
    return m_gluePoints[size_t(index)];
}

void CSymbol::SetGluePointAt(int index, CPoint point) {
    if (index >= 0 && index < GetGluePointNumber())
        m_gluePoints[size_t(index)] = point;
}

void CSymbol::DelGluePointAt(int index) {
    if (index < 0 || index >= GetGluePointNumber())
        throw std::invalid_argument("glue point index");
    // Later points move down by one, so indexes held for them must be adjusted.
    m_gluePoints.erase(m_gluePoints.begin() + index);
    m_modified = true;
}

void CSymbol::AddGluePoint(CPoint point) {
    m_gluePoints.push_back(point);
    m_modified = true;
}

// ---- type table ----------------------------------------------------------------------------------------------

std::string CSymbol::GetTypeDiscription() const {
    const _tagSymbolInfo* info = FindInfo(m_type);
    return info ? info->name : "unknown device type";
}

int CSymbol::GetSymbolKind() const {
    const _tagSymbolInfo* info = FindInfo(m_type);
    return info ? info->kind : 0;
}

int CSymbol::GetDefaultSize() const {
    // The name wins over the type table here; types missing from the table get 40.
    if (m_name == "MPLS")
        return 80;
    const _tagSymbolInfo* info = FindInfo(m_type);
    return info ? info->defaultSize : 40;
}

// The longer side gets the default size and the other is scaled to it: a 200 by 100 origin with
// size 53 gives 53 by 26. With both sides zero the second branch returns width 0 instead of
// dividing by zero.
CRect CSymbol::GetDefaultRect() const {
    int size = GetDefaultSize();
    double w = GetOriginWidth(), h = GetOriginHeight();
    if (w > h)
        return CRect(0, 0, size, int(h * size / w));
    return CRect(0, 0, h != 0 ? int(w * size / h) : 0, size);
}

// ---- images --------------------------------------------------------------------------------------------------

std::string CSymbol::GetImageName(const std::string& key) const {
    return m_controller ? m_controller->GetImageName(key) : m_imageName;
}

bool CSymbol::GetImages(const std::string& imageName, SymbolImageSet& out) const {
    return m_controller && m_controller->GetImages(imageName, out);
}

void CSymbol::SetKeyPrjImageName(const std::string& key, const std::string& imageName) {
    if (m_controller)
        m_controller->SetKeyPrjImageName(key, imageName);
}

std::string CSymbol::GetCurrentImageName() const {
    return m_controller ? m_controller->GetCurrentImageName() : std::string();
}

std::string CSymbol::GetPngFile(const std::string& key) const {
    return m_controller ? m_controller->GetPngFileByKey(key) : std::string();
}

SymbolImageSets CSymbol::GetAllImages() const {
    return m_controller ? m_controller->GetAllImages() : SymbolImageSets();
}

// ---- drawing -------------------------------------------------------------------------------------------------

bool CSymbol::FindStateImages(std::string& drawnImage, StateImages& images) {
    // The set is searched for in four steps: the controller by image name, the catalogue by image
    // name, the controller's current set, and the catalogue's current set for this id. Only the
    // last two can change drawnImage. The pointers stored are borrowed, and on false they are all
    // null.
    images.fill(nullptr);
    if (!m_controller)
        return false;
    CSymbolManager* catalogue = CSymbolManager::Instance();
    // The usual case reads the sets in place; the fallbacks go through the copying lookups.
    const CImageController::OwnedSet* own = m_controller->FindImageSet(m_imageName);
    if (!own)
        own = catalogue->FindImageSet(m_imageName);
    if (own) {
        for (const auto& [flag, image] : *own)
            if (int i = FlagIndex(flag); i >= 0)
                images[size_t(i)] = image.get();
    } else {
        SymbolImageSet set;
        if (!m_controller->GetCurrentImages(set, drawnImage) &&
            !catalogue->GetCurrentImages(int(m_id), set, drawnImage))
            return false;
        for (const auto& [flag, image] : set)
            if (int i = FlagIndex(flag); i >= 0)
                images[size_t(i)] = image;
    }
    // Runs last so that a common image replaces the set's image for the same flag.
    for (const auto& [flag, image] : catalogue->CommonImages())
        if (int i = FlagIndex(flag); i >= 0)
            images[size_t(i)] = image.get();
    return true;
}

// In one phase the images at positions 0 and 6 trade places, each only if its counterpart exists.
// With state 1 the symbol shows image 6, then image 0. With state 65 both are drawn in each phase,
// and the swap changes which one ends on top.
Image* CSymbol::GetBlankImage(int flag, Image* image, const StateImages& images) {
    if (!g_blinkPhase)
        return image;
    constexpr size_t kPlain = 0, kCheckFail = 6;
    if (flag == 1 && images[kCheckFail])
        return images[kCheckFail];
    if (flag == 64 && images[kPlain])
        return images[kPlain];
    return image;
}

CRect CSymbol::GetRealRect(const Image* image, int flag, const CRect& rect) const {
    int w = rect.Width(), h = rect.Height();
    int64_t iw = image ? int64_t(image->GetWidth()) : 0;
    int64_t ih = image ? int64_t(image->GetHeight()) : 0;
    // Covers a null image as well, and keeps the divisions by iw below from dividing by zero.
    if (iw == 0)
        return rect;
    // A corner's height side * ih / n / iw, formed in 64 bits: a tall picture over a wide symbol goes
    // beyond an int before the division; the far side is held at the largest coordinate.
    auto below = [&](int side, int n) {
        // Keeps the picture's proportions. For a top of 10, side 90, n 3 and a 200 by 100 image:
        // 90 * 100 / 3 / 200 = 15, so the bottom is 25 under a width of 30.
        return int(
            std::clamp(int64_t(rect.top) + int64_t(side) * ih / n / iw, int64_t(INT_MIN), int64_t(INT_MAX)));
    };
    if (flag == kNeighborFlag) {
        if (m_id == 58) {
            CRect box(rect.right - w / 5, rect.top, rect.right, below(h, 5));
            // Summed in 64 bits because box.bottom may already be held at INT_MAX.
            int cx = (box.left + rect.right) / 2, cy = int((int64_t(rect.top) + box.bottom) / 2);
            int s = std::min(w / 2, h / 2);
            if (s >= 10)
                s = 10;
            // A square around the box centre with a half side of at most 10, its left and top kept
            // from going negative. A square image in (0, 0, 100, 100) has the box (80, 0, 100,
            // 20), centre (90, 10), and fills that same box.
            return CRect(std::max(cx - s, 0), std::max(cy - s, 0), cx + s, cy + s);
        }
        if (m_id == 51) {
            CRect r(rect.right - w / 4, rect.top, rect.right, below(w, 4));
            // Shifted inwards from the corner: a square image in (0, 0, 100, 100) goes from (75,
            // 0, 100, 25) to (70, 5, 95, 30).
            r.OffsetRect(-5, 5);
            return r;
        }
        return CRect(rect.right - w / 3, rect.top, rect.right, below(w, 3));
    }
    if (flag == kAlarmFlag)
        return CRect(rect.left, rect.top, rect.left + w / 3, below(w, 3));
    return rect;
}

void CSymbol::OnDraw(CDC* dc, CRect rect, float, short blinkMode, bool, std::string& drawnImage) {
    // The starting answer; FindStateImages overwrites it when it falls back to a current set under
    // another name.
    drawnImage = m_imageName;
    StateImages images;
    if (!FindStateImages(drawnImage, images))
        return;
    vexa::ui::Graphics graphics(dc);
    auto draw = [&](Image* image, int flag) {
        CRect target = GetRealRect(image, flag, rect);
        graphics.DrawImage(image, vexa::ui::Rect(target.left, target.top, target.Width(), target.Height()));
    };
    bool printing = dc->IsPrinting();
    // Bits are drawn in ascending order, so a higher state covers a lower one. The neighbor and
    // alarm flags are skipped here and drawn after the loop, which keeps bits 8 to 11 from
    // covering the neighbor image.
    for (size_t i = 0; i < images.size(); ++i) {
        int flag = 1 << i;
        Image* image = images[i];
        if (!image || !(m_activeState & flag) || flag == kNeighborFlag || flag == kAlarmFlag)
            continue;
        if (blinkMode == Code(DrawMode::Blink))
            image = GetBlankImage(flag, image, images);
        if (printing)
            graphics.SetPageUnit(vexa::ui::UnitPixel);
        draw(image, flag);
    }
    for (int flag : {kNeighborFlag, kAlarmFlag}) {
        Image* image = images[size_t(FlagIndex(flag))];
        if (image && (m_activeState & flag))
            draw(image, flag);
    }
    // Flipped only after all images are drawn, so one call uses a single phase throughout. A call
    // that found no images returned earlier and leaves the phase alone.
    if (blinkMode == Code(DrawMode::Blink))
        g_blinkPhase = !g_blinkPhase;
}

int CSymbol::GetBitmap(CDC* dc, CBitmap& bitmap, int size, vexa::ui::COLORREF background, int state,
                       std::string imageName) {
    if (imageName.empty())
        imageName = m_controller ? m_controller->GetCurrentImageName() : m_name;
    // OnDraw looks the images up by this member. Unlike the active state, it is not restored and
    // keeps this name after the call.
    m_imageName = imageName;

    vexa::ui::CPen pen(vexa::ui::PS_SOLID, 1, background);
    vexa::ui::CBrush brush(background);
    int savedState = m_activeState;
    CDC memory;
    memory.CreateCompatibleDC(dc);
    memory.SetROP2(vexa::ui::R2_COPYPEN);
    bitmap.DeleteObject();
    // Made compatible with dc rather than memory: a new memory context holds a monochrome bitmap,
    // and a bitmap made from it would be monochrome too.
    bitmap.CreateCompatibleBitmap(dc, size, size);
    CBitmap* oldBitmap = memory.SelectObject(&bitmap);
    vexa::ui::CPen oldPen = memory.SelectObject(pen);
    vexa::ui::CBrush oldBrush = memory.SelectObject(brush);
    // Pen and brush share the background colour, so outline and filling together clear the whole
    // square.
    memory.Rectangle(0, 0, size, size);

    m_activeState = state;
    double iw = GetOriginWidth(), ih = GetOriginHeight();
    if (m_controller) {
        SymbolImageSet set;
        std::string found;
        // Looked up only to measure the proportions, taken from the image with the lowest flag. If
        // nothing is found, the origin size stands.
        if (m_controller->GetImages(imageName, set) || CSymbolManager::Instance()->GetImages(imageName, set) ||
            m_controller->GetCurrentImages(set, found)) {
            if (!set.empty() && set.begin()->second) {
                iw = set.begin()->second->GetWidth();
                ih = set.begin()->second->GetHeight();
            }
        }
    }
    // Fits the picture into the square and centres it: with size 100 and a 200 by 100 image, drawH
    // is 50 and top is 25, giving (0, 25, 100, 75).
    double drawW = size, drawH = size;
    int left = 0, top = 0;
    if (iw > ih) {
        drawH = ih * size / iw;
        top = int((size - drawH) * 0.5);
    } else if (iw < ih) {
        drawW = iw * size / ih;
        left = int((size - drawW) * 0.5);
    }
    std::string drawn;
    OnDraw(&memory, CRect(left, top, left + int(drawW), top + int(drawH)), 0, 1, false, drawn);

    m_activeState = savedState;
    // The old objects go back in before the context is deleted, so the local pen and brush can be
    // destroyed and the caller can select the bitmap into another context.
    memory.SelectObject(oldPen);
    memory.SelectObject(oldBrush);
    memory.SelectObject(oldBitmap);
    memory.DeleteDC();
    return 1;
}
