/*
 * Covers what a label knows and stores, without measuring or drawing. The value type is the hub:
 * the classifying questions and the default layer are read from it, and it arrives through
 * SetValueType, a load or a copy. The text helpers derive short interface names, plain device
 * names and port lists from the stored strings. Load and DoSave must walk the same lines in the
 * same order, as must LoadXml and DoSaveXml with their element names. The text record may end
 * early and still load, while the XML form takes the label's fields all together or not at all.
 */
#include "graphics/label/comp_label.h"

#include "graphics/comp/comp_records.h"
#include "graphics/comp/component_page.h"
#include "graphics/kinds.h"
#include "graphics/storage/map_storage_helper.h"
#include "graphics/storage/map_version.h"
#include "platform/markup/markup.h"

#include <algorithm>
#include <cctype>
#include <sstream>
#include <strings.h>

using vexa::ui::COLORREF;
using vexa::ui::CRect;
using vexa::ui::LOGFONT;

namespace {

// The font of a label before its first value type. SetValueType then replaces width, height and
// weight, while the face, character set and quality chosen here stay until SetFont, a load or a
// copy.
LOGFONT DefaultLabelFont() {
    LOGFONT font;
    font.lfHeight = -12;
    font.lfWeight = 400;
    font.lfCharSet = vexa::ui::ANSI_CHARSET;
    font.lfOutPrecision = vexa::ui::OUT_STROKE_PRECIS;
    font.lfClipPrecision = vexa::ui::CLIP_STROKE_PRECIS;
    font.lfQuality = vexa::ui::DRAFT_QUALITY;
    font.lfPitchAndFamily = vexa::ui::FF_SWISS | vexa::ui::VARIABLE_PITCH;
    font.SetFaceName("Arial");
    return font;
}

bool InRange(int v, int low, int high) {
    return v >= low && v <= high;
}

void ReplaceAll(std::string& text, const std::string& from, const std::string& to) {
    // The search resumes behind the inserted text, so a replacement that contains the pattern is
    // not replaced again. The pattern must not be empty, since an empty one matches everywhere and
    // the loop would not end.
    for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
}

std::string Trimmed(const std::string& text) {
    const auto first = text.find_first_not_of(" \t\r\n");
    if (first == std::string::npos)
        return {};
    // A non-blank character is known to exist here, so the search from the end cannot fail.
    return text.substr(first, text.find_last_not_of(" \t\r\n") - first + 1);
}

// A '!' line of the block into text: 1 read, 0 the block ended, -1 failed.
int ReadStringLine(CRWFileEx& file, std::istringstream& line, bool& endFound, std::string& text,
                   bool (*readLine)(CRWFileEx&, std::istringstream&, bool&)) {
    // ReadLine fails both at the end of the block and on an error; endFound tells the two apart.
    if (!readLine(file, line, endFound))
        return endFound ? 0 : -1;
    std::string read = line.str();
    // Converts a copy, so a line that cannot be converted leaves the caller's field as it was.
    if (!MapStorageHelper::ConvertString(read, true))
        return -1;
    text = read;
    return 1;
}

// False only when the element is absent, and flag is then not written. Any text other than a
// trimmed "1" reads as 0, so "true" is 0 as well.
bool ReadFlag(CMarkup& xml, const char* name, int& flag) {
    std::string text;
    if (!xml.GetData(name, text))
        return false;
    flag = Trimmed(text) == "1" ? 1 : 0;
    return true;
}

} // namespace

CCompLabel::CCompLabel(CRect rect) : CCompBase(Code(CompType::Label)), m_font(DefaultLabelFont()) {
    SetBaseType(Code(BaseType::Label));
    CDrawObject::SetNormalRect(rect);
}

// ---- value types

bool CCompLabel::IsDeviceLabel() const {
    // Wider than IsDeviceInfoLabel, which stops at 37. Types 7 and 8 count as device labels here
    // although GetLayerOfLabel puts them on layer 11 and the others on layer 7.
    const int t = m_valueType;
    return t == 1 || t == 7 || t == 8 || t == 18 || InRange(t, 32, 38);
}

bool CCompLabel::IsUnderIconLabel() const {
    const int t = m_valueType;
    return IsDeviceLabel() || t == 11 || t == 12 || t == 15;
}

bool CCompLabel::IsDeviceInfoLabel() const {
    return InRange(m_valueType, 32, 37);
}

// Also gates the alarm: IsAlarm asks this again on reading, so a kept alarm stops showing as soon
// as the type is no longer one of these. Types 30 and 31 are IP SLA labels too; 29 is not a
// monitor label.
bool CCompLabel::IsMonitorLabel() const {
    const int t = m_valueType;
    return t == 7 || t == 8 || t == 9 || t == 13 || t == 28 || t == 30 || t == 31;
}

bool CCompLabel::IsIpSlaLabel() const {
    return InRange(m_valueType, 29, 31);
}

bool CCompLabel::IsReadOnlyLabel() const {
    const int t = m_valueType;
    return t == 7 || t == 8 || t == 9 || t == 11 || t == 12 || t == 13 || t == 15 || t == 28 || t == 37;
}

bool CCompLabel::IsBGPHighLightLabel() const {
    const int t = m_valueType;
    return t == 27 || t == 38 || t == 39;
}

// Types 1 and 18 are settled without a map. The wider answer needs the page and the parent: type
// 33 under a switch on a layer-2 page is true when not strict, while 38 is false because it lies
// outside 32 to 37.
bool CCompLabel::IsDeviceNameLabel(bool strict) const {
    if (m_valueType == 1 || m_valueType == 18)
        return true;
    if (strict || !IsDeviceInfoLabel())
        return false;
    // A label on no map, or whose parent id finds no component, is not a device name label.
    CNetMap* map = GetNetMap();
    if (!map || component_page::GetNetMapType(*map) != Code(PageType::Layer2))
        return false;
    const CCompBase* main = component_page::GetComponentByID(*map, static_cast<uint32_t>(m_parentCompID));
    return main && IsType(main, CompType::Switch);
}

// Names only the types listed. Type 18 passes IsDeviceNameLabel but is "Unknown Label" here.
std::string CCompLabel::Type2Description(int valueType) {
    switch (valueType) {
    case 1:
        return "Device Name";
    case 32:
        return "Management IP Address";
    case 33:
        return "Device Type";
    case 34:
        return "Vendor and Model";
    case 35:
        return "IOS Version";
    case 36:
        return "Serial Number";
    case 37:
        return "Lan's HSRP or VRRP or GLBP Protocol";
    case 38:
        return "BGP AS NUM DEVICE";
    case 39:
        return "BGP AS NUM LINK";
    default:
        return "Unknown Label";
    }
}

// The ranges do not overlap, so the order of the tests is free. Type 38 falls in 32 to 38 and gets
// layer 7, while 39 shares layer 12 with 21 to 27. All types not named, such as 0, 7 or 30, get
// 11. SetValueType does not apply this; SetDefaultLayer has to be called after it.
int CCompLabel::GetLayerOfLabel(int t) {
    if (t == 1 || t == 18 || InRange(t, 32, 38))
        return 7;
    if (t == 5)
        return 9;
    if (t == 6 || t == 17)
        return 8;
    if (t == 11)
        return 3;
    if (t == 12)
        return 4;
    if (InRange(t, 21, 27) || t == 39)
        return 12;
    if (t == 29)
        return 13;
    return 11;
}

void CCompLabel::SetValueType(int type) {
    // Only the first type sets the font, so later type changes keep one chosen since. A font given
    // by SetFont before that first call loses its width, height and weight here. Loads and copies
    // write the type directly and bypass this step.
    if (m_valueType == 0) {
        m_font.lfWidth = 0;
        m_font.lfHeight = type == 1 ? -12 : -11;
        m_font.lfWeight = type == 1 ? 700 : 400;
    }
    m_valueType = type;
    NoteExtentChange(); // labels under an icon keep their gap to it when zoomed in
}

// ---- texts

void CCompLabel::SetInterfaceString(const std::string& text) {
    NoteStateChange();
    m_value = text;
    m_alias = text;
    // The order matters: the longer names that contain "Ethernet" come before it.
    // "FastEthernet0/1" becomes "Fe0/1"; with "Ethernet" tried first it would become "FastE0/1".
    static const std::pair<const char*, const char*> kShort[] = {
        {"FastEthernet", "Fe"}, {"GigabitEthernet", "Ge"}, {"Ethernet", "E"}, {"Serial", "S"},
        {"Loopback", "Lo"},     {"TokenRing", "Tr"},       {"Tunnel", "Tu"},  {"Fddi", "Fd"},
    };
    for (const auto& [from, to] : kShort) {
        // The match is case-sensitive and the first name found ends the search: all its
        // occurrences are shortened, but a second kind of interface in the same text stays long.
        // With no match the alias equals the text.
        if (text.find(from) != std::string::npos) {
            ReplaceAll(m_alias, from, to);
            return;
        }
    }
}

// "R1$Fe0/1" with port name "Fe0/1" gives "R1". The name must be longer than the suffix, so one
// that consists of the suffix alone is returned whole. With an empty port name the suffix is a
// bare "$", and one such trailing sign is removed.
std::string CCompLabel::GetDeviceNameEx() const {
    const std::string suffix = "$" + m_portName;
    if (m_deviceName.size() > suffix.size() &&
        m_deviceName.compare(m_deviceName.size() - suffix.size(), suffix.size(), suffix) == 0)
        return m_deviceName.substr(0, m_deviceName.size() - suffix.size());
    return m_deviceName;
}

// The type is the caller's argument, not the label's own. For types other than 28 a text of blanks
// counts as filled.
bool CCompLabel::IsEmptyValue(bool alias, int type) const {
    if (type != 28)
        return alias ? m_alias.empty() : m_value.empty();
    if (alias) {
        const std::string t = Trimmed(m_alias);
        return t.empty() || t == "[In]";
    }
    return Trimmed(m_value).empty();
}

int CCompLabel::GetChannelandPhysicalPorts(std::string& a, std::vector<std::string>& ports, std::string& b,
                                           bool channelFirst) const {
    // For "Po1(Fe0/1,Fe0/2)" the bracket is at 3 and the size is 16, so the inner text has 16 - 3
    // - 2 = 11 characters: "Fe0/1,Fe0/2". Without a bracket none of the outputs is written.
    const std::size_t open = m_value.rfind('(');
    if (open == std::string::npos)
        return 0;
    const std::string before = m_value.substr(0, open);
    // The last character is taken as the closing bracket and dropped unchecked. The test keeps the
    // unsigned subtraction from wrapping when the value ends in '('.
    const std::size_t innerLength = m_value.size() > open + 1 ? m_value.size() - open - 2 : 0;
    const std::string inner = m_value.substr(open + 1, innerLength);
    // In this order the outputs swap: b gets the text before the bracket and a the text inside,
    // and ports is left as the caller passed it.
    if (!channelFirst) {
        b = before;
        a = inner;
        return 1;
    }
    a = before;
    b = inner;
    ports.clear();
    std::size_t start = 0;
    for (std::size_t comma; (comma = b.find(',', start)) != std::string::npos; start = comma + 1)
        ports.push_back(b.substr(start, comma - start));
    // The piece behind the last comma is always added, so an empty bracket gives one empty port.
    // Blanks around commas are kept.
    ports.push_back(b.substr(start));
    return 1;
}

std::string CCompLabel::GetYPosTypeString(int kind) {
    static const char* const kNames[] = {"Above 1", "Below 1", "Above 2", "Below 2"};
    return InRange(kind, 0, 3) ? kNames[kind] : "unknown";
}

// Not a full inverse of GetYPosTypeString: a kind outside 0 to 3 is named "unknown", which comes
// back as 0.
int CCompLabel::GetYPosType(const std::string& name) {
    for (int kind = 0; kind < 4; ++kind)
        if (strcasecmp(GetYPosTypeString(kind).c_str(), name.c_str()) == 0)
            return kind;
    return 0;
}

// ---- storage

int CCompLabel::CopyObject(const CDrawObject* source, bool copyId) {
    CCompBase::CopyObject(source, copyId);
    // A source that is not a label has given only its base part by now. The fields are assigned
    // directly, so SetValueType's font defaults do not overwrite the copied font.
    if (const auto* other = dynamic_cast<const CCompLabel*>(source)) {
        m_valueColor = other->m_valueColor;
        m_font = other->m_font;
        m_deviceType = other->m_deviceType;
        m_portName = other->m_portName;
        m_valueType = other->m_valueType;
        m_deviceName = other->m_deviceName;
        m_decimalBit = other->m_decimalBit;
        m_value = other->m_value;
        m_alias = other->m_alias;
        m_dynaFlag = other->m_dynaFlag;
        m_parentCompID = other->m_parentCompID;
        m_mark = other->m_mark;
        m_showAlias = other->m_showAlias;
        m_yPosType = other->m_yPosType;
        m_dynamicFont = other->m_dynamicFont;
        m_transparence = other->m_transparence;
        m_fillColor = other->m_fillColor;
        m_alarm = other->m_alarm;
    }
    return 1;
}

bool CCompLabel::LoadFontLine(std::istringstream& line) {
    // Works on a copy, so a bad line leaves the current font untouched and a missing face name
    // keeps the old one.
    LOGFONT font = m_font;
    // Read as int because extracting into a uint8_t takes one character, not a number: "34" would
    // yield '3'. The values are then cut to their low eight bits.
    int bytes[8] = {};
    std::string face;
    if (!(line >> font.lfHeight >> font.lfWidth >> font.lfEscapement >> font.lfOrientation >> font.lfWeight))
        return false;
    for (int& b : bytes)
        if (!(line >> b))
            return false;
    font.lfItalic = static_cast<uint8_t>(bytes[0]);
    font.lfUnderline = static_cast<uint8_t>(bytes[1]);
    font.lfStrikeOut = static_cast<uint8_t>(bytes[2]);
    font.lfCharSet = static_cast<uint8_t>(bytes[3]);
    font.lfOutPrecision = static_cast<uint8_t>(bytes[4]);
    font.lfClipPrecision = static_cast<uint8_t>(bytes[5]);
    font.lfQuality = static_cast<uint8_t>(bytes[6]);
    font.lfPitchAndFamily = static_cast<uint8_t>(bytes[7]);
    // One blank-free word; a face with blanks keeps its first word, a line without one the old face.
    if (line >> face)
        font.SetFaceName(face);
    m_font = font;
    return true;
}

bool CCompLabel::Load(CRWFileEx& file) {
    if (!CCompBase::Load(file))
        return false;
    // The version of the map being read decides which parts to expect: the x offset from 9, the
    // two background lines from 14.
    const int version = GetCurrentMapVersion();
    std::istringstream line;
    bool endFound = false;
    auto readLine = &CDrawObject::ReadLine;
    // A block that ends early is a success, and the fields not reached keep their values; a real
    // failure answers false.
    auto done = [](int r) { return r == 0; };
    int r = ReadStringLine(file, line, endFound, m_deviceName, readLine);
    if (r <= 0)
        return done(r);
    if ((r = ReadStringLine(file, line, endFound, m_portName, readLine)) <= 0)
        return done(r);

    if (!ReadLine(file, line, endFound))
        return endFound;
    COLORREF color = 0;
    int deviceType = 0, valueType = 0, decimalBit = 0, showAlias = 0, yPos = 0, parent = 0;
    // Parsed into locals first, so a malformed number line changes none of its fields. The device
    // and port names read before it stay replaced.
    if (!(line >> deviceType >> valueType >> color >> decimalBit >> showAlias >> yPos >> parent))
        return false;
    // Records before version 9 have no offset, so the label keeps its present one.
    float xOffset = m_xOffset;
    if (version >= 9 && !(line >> xOffset))
        return false;
    m_deviceType = deviceType;
    m_valueType = valueType;
    m_valueColor = color;
    m_decimalBit = decimalBit;
    m_showAlias = showAlias;
    m_yPosType = yPos;
    m_parentCompID = parent;
    m_xOffset = xOffset;

    if ((r = ReadStringLine(file, line, endFound, m_value, readLine)) <= 0)
        return done(r);
    if ((r = ReadStringLine(file, line, endFound, m_alias, readLine)) <= 0)
        return done(r);
    if (!ReadLine(file, line, endFound))
        return endFound;
    if (!LoadFontLine(line))
        return false;
    if (version >= 14) {
        int flag = 0;
        if (!ReadLine(file, line, endFound))
            return endFound;
        if (!(line >> flag))
            return false;
        m_transparence = flag != 0;
        if (!ReadLine(file, line, endFound))
            return endFound;
        if (!(line >> color))
            return false;
        m_fillColor = color;
    }
    // Skips further lines up to the end mark, so a record with more lines than expected still
    // loads. Without an end mark the load fails.
    while (ReadLine(file, line, endFound)) {
    }
    return endFound;
}

// Writes every line whatever the map version, in the order Load reads them. A field added in the
// middle would shift all the lines behind it.
void CCompLabel::DoSave(std::ostream& out) {
    CCompBase::DoSave(out);
    // ConvertString works in place, so each text is converted in a copy and the member keeps its
    // unconverted form.
    std::string text = m_deviceName;
    ConvertString(text, false);
    out << text << '\n';
    text = m_portName;
    ConvertString(text, false);
    out << text << '\n';
    out << m_deviceType << ' ' << m_valueType << ' ' << m_valueColor << ' ' << m_decimalBit << ' '
        << m_showAlias << ' ' << m_yPosType << ' ' << m_parentCompID << ' ' << m_xOffset << '\n';
    text = m_value;
    ConvertString(text, false);
    out << text << '\n';
    text = m_alias;
    ConvertString(text, false);
    out << text << '\n';
    const LOGFONT& f = m_font;
    const std::string face = f.FaceName();
    // The byte fields are cast to int because a stream prints a uint8_t as a character. The face
    // comes last, since LoadFontLine treats it as optional.
    out << f.lfHeight << ' ' << f.lfWidth << ' ' << f.lfEscapement << ' ' << f.lfOrientation << ' '
        << f.lfWeight << ' ' << int(f.lfItalic) << ' ' << int(f.lfUnderline) << ' ' << int(f.lfStrikeOut)
        << ' ' << int(f.lfCharSet) << ' ' << int(f.lfOutPrecision) << ' ' << int(f.lfClipPrecision) << ' '
        << int(f.lfQuality) << ' ' << int(f.lfPitchAndFamily) << ' ' << face << '\n';
    out << (m_transparence ? 1 : 0) << '\n';
    out << m_fillColor << '\n';
    AddEndFlag(out);
}

bool CCompLabel::LoadXml(CMarkup& xml) {
    if (!CCompBase::LoadXml(xml))
        return false;
    int32_t valueColor = 0, fillColor = 0;
    int deviceType = 0, valueType = 0, decimalBit = 0, showAlias = 0, yPos = 0, parent = 0, transparence = 0;
    double xOffset = 0;
    std::string deviceName, portName, value, alias;
    LOGFONT font = m_font;
    // The chain stops at the first missing element. Everything goes into locals, so a failure
    // leaves the label's own fields alone, though the base part has already been loaded.
    const bool all = xml.GetData("DeviceName", deviceName) && xml.GetData("PortName", portName) &&
                     xml.GetData("DeviceType", deviceType) && xml.GetData("ValueType", valueType) &&
                     comprec::ReadI32(xml, "CrValue", valueColor) && xml.GetData("DecimalBit", decimalBit) &&
                     ReadFlag(xml, "ShowAlias", showAlias) && xml.GetData("YPosType", yPos) &&
                     xml.GetData("ParentCompID", parent) && xml.GetData("XOffset", xOffset) &&
                     xml.GetData("Value", value) && xml.GetData("Alias", alias) &&
                     ReadFlag(xml, "Transparence", transparence) &&
                     comprec::ReadI32(xml, "CrBackground", fillColor) &&
                     comprec::ReadFont(xml, "Font", font, true);
    if (!all)
        return false;
    m_deviceName = deviceName;
    m_portName = portName;
    m_deviceType = deviceType;
    m_valueType = valueType;
    // Colours are read as signed numbers, and the cast restores the bits: -1 becomes 0xFFFFFFFF.
    m_valueColor = static_cast<COLORREF>(valueColor);
    m_decimalBit = decimalBit;
    m_showAlias = showAlias;
    m_yPosType = yPos;
    m_parentCompID = parent;
    m_xOffset = static_cast<float>(xOffset);
    m_value = value;
    m_alias = alias;
    m_transparence = transparence != 0;
    m_fillColor = static_cast<COLORREF>(fillColor);
    m_font = font;
    return true;
}

// LoadXml requires each element written here, so dropping or renaming one on this side alone makes
// it reject the label. Like DoSave, this leaves out the fixed, mark, dynamic-font and alarm flags,
// the dyna flag and the ping direction.
void CCompLabel::DoSaveXml(CMarkup& xml) {
    CCompBase::DoSaveXml(xml);
    xml.AddElem("DeviceName", m_deviceName);
    xml.AddElem("PortName", m_portName);
    xml.AddElem("DeviceType", m_deviceType);
    xml.AddElem("ValueType", m_valueType);
    comprec::AddU32(xml, "CrValue", m_valueColor);
    xml.AddElem("DecimalBit", m_decimalBit);
    xml.AddElem("ShowAlias", m_showAlias);
    xml.AddElem("YPosType", m_yPosType);
    xml.AddElem("ParentCompID", m_parentCompID);
    xml.AddElem("XOffset", static_cast<double>(m_xOffset));
    xml.AddElem("Value", m_value);
    xml.AddElem("Alias", m_alias);
    xml.AddElem("Transparence", m_transparence ? 1 : 0);
    comprec::AddU32(xml, "CrBackground", m_fillColor);
    comprec::AddFont(xml, "Font", m_font);
}
