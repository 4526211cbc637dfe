/*
 * Ties a link style to an interface rate. SetRate stores the rate, looks up its style in the
 * settings file and makes the rate's text the description; IsLinkLineMach later compares that
 * description with the text of the rate the host reports for a link. The rate's text is thus the
 * key for the file, for matching and for equality. m_rate is never null: the constructors,
 * assignment and SetRate put an object there, and the other methods use it without a test.
 */
#include "mapwidget/category/if_rate_category.h"

#include "core/settings/conf.h"
#include "graphics/comp/component_page.h"
#include "graphics/drawing/block_reader.h"
#include "graphics/kinds.h"
#include "graphics/link/comp_link.h"
#include "mapwidget/category/titled_if_rate.h"
#include "platform/markup/markup.h"

#include <cctype>
#include <cstdlib>
#include <cstring>
#include <sstream>
#include <vector>

namespace {

std::string Upper(std::string text) {
    for (char& c : text)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return text;
}

std::string Section(int index) {
    std::string name = "Cat";
    name += std::to_string(index);
    return name;
}

// "r,g,b" with empty fields dropped; anything but three numbers is black.
vexa::ui::COLORREF ParseColor(const std::string& text) {
    std::vector<int> numbers;
    std::istringstream fields(text);
    for (std::string field; std::getline(fields, field, ',');)
        if (!field.empty())
            numbers.push_back(std::atoi(field.c_str()));
    if (numbers.size() != 3)
        return 0;
    // The first number goes to the low byte, which is red in a COLORREF: "255,128,0" gives
    // 0x0080FF. Each number is cut to eight bits, so 256 counts as 0.
    return (numbers[0] & 0xFF) | (numbers[1] & 0xFF) << 8 | (numbers[2] & 0xFF) << 16;
}

// The inverse of ParseColor: 0x0080FF gives "255,128,0". The shift binds tighter than the mask, so
// each byte is moved down before it is cut out.
std::string FormatColor(vexa::ui::COLORREF color) {
    std::string text = std::to_string(color & 0xFF);
    text += ",";
    text += std::to_string(color >> 8 & 0xFF);
    text += ",";
    text += std::to_string(color >> 16 & 0xFF);
    return text;
}

} // namespace

CIfRateCategory::CIfRateCategory() : m_rate(std::make_unique<TitledIfRate>()) {}

CIfRateCategory::CIfRateCategory(const char* description, vexa::ui::COLORREF color, int weight)
    : CTagged(description, color, weight), m_rate(std::make_unique<TitledIfRate>()) {}

CIfRateCategory::CIfRateCategory(const CIfRateCategory& other)
    : CTagged(other), m_rate(std::make_unique<TitledIfRate>(*other.m_rate)) {}

CIfRateCategory& CIfRateCategory::operator=(const CIfRateCategory& other) {
    if (this != &other) {
        CTagged::operator=(other);
        // The rate is copied, not shared, because each category deletes its own.
        m_rate = std::make_unique<TitledIfRate>(*other.m_rate);
    }
    return *this;
}

CIfRateCategory::~CIfRateCategory() = default;

void CIfRateCategory::SetRate(TitledIfRate* rate) {
    // The category deletes this object later, so it must come from new and have no other owner. A
    // null is replaced to keep m_rate usable.
    m_rate.reset(rate ? rate : new TitledIfRate);
    // Must follow the reset, since the lookup uses the text of the rate now held.
    InitialLnkLnStyleFromCfg();
    SetDescription(m_rate->ToString());
}

bool CIfRateCategory::IsEqual(CColorCategoryImpl* other) {
    auto* tagged = dynamic_cast<IOObj*>(other);
    auto* same = dynamic_cast<CIfRateCategory*>(other);
    // The cast alone would also accept a derived class; the tag comparison rules out one that
    // reports another tag.
    return tagged && same && std::strcmp(tagged->ObjectTag(), kTag) == 0 &&
           same->m_rate->ToString() == m_rate->ToString();
}

TitledIfRate* CIfRateCategory::GetIfRateOfLnk(CCompLink* link) {
    return AskHighlightHelper(&IHighlightHelper::CIfRateCategory_GetIfRateOfLnk,
                              static_cast<TitledIfRate*>(nullptr), link);
}

bool CIfRateCategory::IsLinkLineMach(CCompLink* link) {
    if (!link || link->IsDeleted() || !link->IsVisible() || !link->GetNetMap())
        return false;
    CNetMap& page = *link->GetNetMap();
    for (int end = 0; end < 2; ++end) {
        // Both ends have to be found on the page; one missing end or one MPLS cloud is enough to
        // refuse the link.
        CCompBase* at = component_page::FindObject(page, link->GetLinkCompID(end), false);
        if (!at || IsType(at, DevType::MplsCloud))
            return false;
    }
    // The host's answer is a new object, so the smart pointer deletes it on every return.
    const std::unique_ptr<TitledIfRate> rate(GetIfRateOfLnk(link));
    return rate && rate->ToString() == GetDescription();
}

void CIfRateCategory::InitialLnkLnStyleFromCfg() {
    const CConf conf(kStyleFile);
    const int count = conf.GetIntValue("Global", "Count", 0);
    // Without a positive count, or with an empty rate text, the present style stays as it is.
    if (count <= 0)
        return;
    const std::string key = Upper(m_rate->ToString());
    if (key.empty())
        return;
    // Every matching section applies in turn, so the last one wins.
    for (int c = 0; c < count; ++c) {
        const std::string section = Section(c);
        const std::string name = conf.GetIniKeyValue(section.c_str(), "Name", "");
        if (name.empty() || Upper(name) != key)
            continue;
        // A match sets all three values. Keys missing from its section give black, thickness 2 and
        // style 0, not the values of an earlier match.
        SetColor(ParseColor(conf.GetIniKeyValue(section.c_str(), "Color", "0,0,0")));
        SetLineThick(static_cast<int16_t>(conf.GetIntValue(section.c_str(), "LineThick", 2)));
        SetLineStyle(static_cast<int16_t>(conf.GetIntValue(section.c_str(), "LineStyle", 0)));
    }
}

void CIfRateCategory::SaveLnkLnStyleToCfg() {
    const std::string key = m_rate->ToString();
    if (key.empty())
        return;
    CConf conf(kStyleFile);
    const int count = conf.GetIntValue("Global", "Count", 0);
    // A target equal to count means no section was found. With a count of 3 the sections are Cat0
    // to Cat2, so a new one becomes Cat3 and the count 4.
    int target = count;
    for (int i = 0; i < count; ++i) {
        if (conf.GetIniKeyValue(Section(i).c_str(), "Name", "") == key) {
            target = i;
            break;
        }
    }
    const std::string section = Section(target);
    if (target == count)
        conf.SetValue(section.c_str(), "Name", key.c_str());
    conf.SetValue(section.c_str(), "Color", FormatColor(GetColor()).c_str());
    conf.SetValue(section.c_str(), "LineThick", static_cast<int>(GetLineThick()));
    conf.SetValue(section.c_str(), "LineStyle", static_cast<int>(GetLineStyle()));
    // Raised only after the new section's keys are set, and only for an appended section; an
    // update leaves the count alone.
    if (target == count)
        conf.SetValue("Global", "Count", count + 1);
}

bool CIfRateCategory::Load(CRWFileEx& file) {
    if (!CLinkLineStyleCategory::Load(file))
        return false;
    CBlockReader reader(file);
    // No value line is fine if the block's end was reached; the rate then stays as it was.
    if (!reader.Next())
        return reader.EndFound();
    std::string title;
    reader.Line() >> title;
    m_rate->title = title;
    // Only 1 goes on to the end of the block; 0 ends the load as a success and any other result as
    // a failure.
    if (const int r = reader.Value(m_rate->rate); r != 1)
        return r == 0;
    reader.SkipToEnd();
    return true;
}

bool CIfRateCategory::Save(std::ostream& out) {
    if (!CLinkLineStyleCategory::Save(out))
        return false;
    out << m_rate->title << "\n" << m_rate->rate << "\n";
    MapStorageHelper::AddEndFlag(out);
    return true;
}

bool CIfRateCategory::LoadXml(CMarkup& xml) {
    return CLinkLineStyleCategory::LoadXml(xml) && xml.GetData("InterfaceRateType", m_rate->title) &&
           xml.GetData("BandWidth", m_rate->rate);
}

bool CIfRateCategory::SaveXml(CMarkup& xml) {
    if (!CLinkLineStyleCategory::SaveXml(xml))
        return false;
    xml.AddElem("InterfaceRateType", m_rate->title);
    xml.AddElem("BandWidth", m_rate->rate);
    return true;
}
