/*
 * Keeps label settings in four tables keyed by kind and answers queries from them. The constructor
 * lays settings-file values over the built-in defaults; Load and LoadXml then pass page entries
 * through StoreRecordEntry. Thresholds from the settings, the records and the setter go through
 * StoreZoomThresh, which ties kind 27 to kind 22. The show table decides which kinds Save, SaveXml
 * and SetAsDefault write. Public table methods take the lock themselves, while the Store helpers
 * leave that to their caller, since one thread cannot lock the mutex twice.
 */
#include "graphics/label/port_label_ctrl.h"

#include "core/settings/conf.h"
#include "graphics/drawing/draw_object.h"
#include "graphics/label/label_page.h"
#include "graphics/storage/map_storage_helper.h"
#include "graphics/storage/map_version.h"
#include "platform/markup/markup.h"
#include "platform/os/ini_file.h"

#include <sstream>
#include <string_view>
#include <unordered_map>

namespace {

constexpr const char* kSection = "PortLabel";

// One row supplies the fallbacks for four keys: for kind 5 these are Show05 = 1, YPos05 = 1,
// Weight05 = 700 and ZoomTH05 = 120.
struct DefaultRow {
    unsigned kind;
    int show, yPos, weight, zoomThresh;
};

// Built-in defaults, in the order they are applied.
constexpr DefaultRow kDefaults[] = {
    {1, 1, 0, 1000, 50},  {21, 1, 2, 200, 300}, {26, 1, 1, 300, 160}, {23, 1, 0, 500, 160},
    {24, 1, 1, 500, 160}, {25, 1, 0, 400, 160}, {22, 1, 0, 600, 140}, {5, 1, 1, 700, 120},
    {6, 1, 0, 800, 80},   {39, 1, 0, 750, 80},  {13, 1, 0, 100, 80},  {9, 1, 1, 100, 80},
    {18, 1, 1, 700, 120}, {7, 1, 1, 700, 80},   {8, 1, 1, 700, 80},   {28, 1, 1, 700, 80},
    {40, 1, 1, 0, 80},
};

// The kind-22 threshold drags the BGP highlight kind along at a fixed threshold.
constexpr unsigned kRoutingProtocol = 22;
// This kind has no row in kDefaults, so at construction it gets a threshold only through kind 22
// and no entry in the other three tables.
constexpr unsigned kBgpHighlight = 27;
constexpr int kBgpHighlightZoom = 80;

// The prefix and the kind in at least two digits ("Show05", "ZoomTH22").
std::string Key(const char* prefix, unsigned kind) {
    // The constructor reads and SetAsDefault writes through this one spelling; a change here would
    // leave values already stored in the file unread.
    std::string key(prefix);
    if (kind < 100) {
        key += static_cast<char>('0' + kind / 10);
        key += static_cast<char>('0' + kind % 10);
    } else {
        key += std::to_string(kind);
    }
    return key;
}

// Uses find instead of operator[], so a query adds no entry; a kind added to the show table would
// be written out by Save.
int Lookup(const std::map<unsigned, int>& table, unsigned kind, int fallback) {
    auto it = table.find(kind);
    return it == table.end() ? fallback : it->second;
}

// Only A to Z change, byte by byte, so the result does not depend on the locale and UTF-8 bytes
// pass through untouched.
std::string FoldCase(std::string_view text) {
    std::string out(text);
    for (char& c : out)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    return out;
}

// Section "PortLabel" of the settings, read from the file in one go and answered as the file's own
// getters would: keys without regard to ASCII case, the first line of a key winning, one pair of double
// quotes around a whole value dropped, and the default for every key while the file is missing.
class SettingsSection {
public:
    explicit SettingsSection(const CConf& conf) : m_fileExists(conf.IsFileExist()) {
        if (!m_fileExists)
            return;
        std::string text = conf.GetIniSectionValue(kSection);
        for (size_t begin = 0; begin < text.size();) {
            size_t end = text.find('\n', begin);
            if (end == std::string::npos)
                end = text.size();
            // The views point into text, which ends with this constructor, so key and value are
            // copied into strings when stored.
            std::string_view line(text.data() + begin, end - begin);
            // Splitting at the first '=' lets a value contain further ones; a line without any is
            // skipped.
            const size_t eq = line.find('=');
            if (eq != std::string_view::npos) {
                std::string_view value = line.substr(eq + 1);
                // The size check leaves a lone quote alone, where front and back are the same
                // character; "20" in quotes becomes 20.
                if (value.size() >= 2 && value.front() == '"' && value.back() == '"')
                    value = value.substr(1, value.size() - 2);
                // emplace leaves an existing entry alone, which makes the first line win: Show05=1
                // followed by show05=0 keeps 1.
                m_values.emplace(FoldCase(line.substr(0, eq)), std::string(value));
            }
            // After a last line without a newline this passes text.size() and ends the loop.
            begin = end + 1;
        }
    }

    // The fallback serves only an absent key; a key present with an empty value still goes to
    // ParseInt.
    int Int(const std::string& key, int fallback) const {
        auto it = m_values.find(FoldCase(key));
        return it == m_values.end() ? fallback : vexa::os::ini::ParseInt(it->second);
    }
    bool Bool(const std::string& key, bool fallback) const {
        return m_fileExists ? Int(key, fallback ? 1 : 0) != 0 : fallback;
    }

private:
    bool m_fileExists;
    std::unordered_map<std::string, std::string> m_values;
};

// Both bounds are included: on a version 14 page 50 and 500 are taken, 49 and 501 are not.
bool ThresholdTaken(int threshold) {
    return GetCurrentMapVersion() > 13 && threshold >= 50 && threshold <= 500;
}

} // namespace

CPortLabelCtrl::CPortLabelCtrl() {
    NoteChanged();
    CConf conf;
    // Must come before SettingsSection, which queries conf as soon as it is constructed.
    conf.BindWritableSettings();
    const SettingsSection settings(conf);
    for (const DefaultRow& row : kDefaults) {
        m_show[row.kind] = settings.Int(Key("Show", row.kind), row.show);
        m_yPos[row.kind] = settings.Int(Key("YPos", row.kind), row.yPos);
        m_weight[row.kind] = settings.Int(Key("Weight", row.kind), row.weight);
        // The row of kind 22 sets kind 27 as well. The lock is not needed here, as no other thread
        // can reach the object during construction.
        StoreZoomThresh(row.kind, settings.Int(Key("ZoomTH", row.kind), row.zoomThresh));
    }
    m_intelligentZoom = settings.Bool("Intelligent Zoom", true) ? 1 : 0;
    m_permitMoveLabel = settings.Bool("Permit Move Label", false) ? 1 : 0;
    m_zoomStep = settings.Int("Zoom Step", 20);
}

void CPortLabelCtrl::SetIntelligentZoom(int on) {
    NoteChanged();
    m_intelligentZoom = on;
}

void CPortLabelCtrl::SetPermitMoveLabel(int permit) {
    NoteChanged();
    m_permitMoveLabel = permit;
}

// The object comes from a plain new, so the caller has to take ownership.
IOObj* CPortLabelCtrl::CreateIOObj() {
    return new CPortLabelCtrl;
}

// The kind-27 value is rewritten on each store for kind 22, replacing a threshold set for 27
// before.
void CPortLabelCtrl::StoreZoomThresh(unsigned kind, int threshold) {
    NoteChanged();
    m_zoomThresh[kind] = threshold;
    if (kind == kRoutingProtocol)
        m_zoomThresh[kBgpHighlight] = kBgpHighlightZoom;
}

// A threshold that is turned down leaves the table entry as it was, so the default or settings
// value stays in force, while show, position and weight are replaced regardless. The caller holds
// the lock.
void CPortLabelCtrl::StoreRecordEntry(unsigned kind, int show, int yPos, int weight, int threshold) {
    NoteChanged();
    if (ThresholdTaken(threshold))
        StoreZoomThresh(kind, threshold);
    m_show[kind] = show;
    m_yPos[kind] = yPos;
    m_weight[kind] = weight;
}

// ---- per kind

int CPortLabelCtrl::IsPortLabelShow(unsigned kind) {
    std::lock_guard guard(m_lock);
    return Lookup(m_show, kind, 1);
}

// Differs from IsPortLabelShow for a kind without an entry: with the defaults alone, kind 27
// answers 1 there and false here.
bool CPortLabelCtrl::IsLabelVisible(unsigned kind) {
    std::lock_guard guard(m_lock);
    return Lookup(m_show, kind, 0) == 1;
}

int CPortLabelCtrl::GetPortLabelYPos(unsigned kind) {
    std::lock_guard guard(m_lock);
    return Lookup(m_yPos, kind, 0);
}

int CPortLabelCtrl::GetPortLabelWeight(unsigned kind) {
    std::lock_guard guard(m_lock);
    return Lookup(m_weight, kind, 1000);
}

// Kind 37 is redirected before the lookup, so with the defaults it answers 120, the value of kind
// 18; an entry stored under 37 itself is not consulted.
int CPortLabelCtrl::GetPortLabelZoomThresh(unsigned kind) {
    std::lock_guard guard(m_lock);
    return Lookup(m_zoomThresh, kind == 37 ? 18 : kind, 75);
}

void CPortLabelCtrl::ShowPortLabel(unsigned kind, bool show) {
    NoteChanged();
    std::lock_guard guard(m_lock);
    m_show[kind] = show ? 1 : 0;
}

void CPortLabelCtrl::SetPortLabelYPos(unsigned kind, int pos) {
    NoteChanged();
    std::lock_guard guard(m_lock);
    m_yPos[kind] = pos;
}

void CPortLabelCtrl::SetPortLabelWeight(unsigned kind, int weight) {
    NoteChanged();
    std::lock_guard guard(m_lock);
    m_weight[kind] = weight;
}

// The change is noted inside StoreZoomThresh, which must not take the lock already held here.
void CPortLabelCtrl::SetPortLabelZoomThresh(unsigned kind, int threshold) {
    std::lock_guard guard(m_lock);
    StoreZoomThresh(kind, threshold);
}

void CPortLabelCtrl::SetAsDefault() {
    NoteChanged();
    CConf conf;
    conf.BindWritableSettings();
    {
        std::lock_guard guard(m_lock);
        // The inserts below go to the other three tables, so they do not disturb this walk over
        // m_show.
        for (const auto& [kind, show] : m_show) {
            conf.SetValue(kSection, Key("Show", kind).c_str(), show);
            // operator[] adds a kind missing from the other tables with 0, which is what gets written.
            conf.SetValue(kSection, Key("YPos", kind).c_str(), m_yPos[kind]);
            conf.SetValue(kSection, Key("Weight", kind).c_str(), m_weight[kind]);
            conf.SetValue(kSection, Key("ZoomTH", kind).c_str(), m_zoomThresh[kind]);
        }
    }
    // Written as bool, matching how the constructor reads these two keys; any nonzero value is
    // stored as true.
    conf.SetValue(kSection, "Intelligent Zoom", m_intelligentZoom != 0);
    conf.SetValue(kSection, "Permit Move Label", m_permitMoveLabel != 0);
    conf.SetValue(kSection, "Zoom Step", m_zoomStep);
}

int CPortLabelCtrl::GetPortLabelKinds(std::vector<std::string>& names, std::vector<unsigned>& kinds,
                                      bool withMonitorKinds) {
    names.clear();
    kinds.clear();
    // Appends to both vectors together, so names[i] belongs to kinds[i]. The result has 11
    // entries, or 16 with the monitor kinds.
    auto add = [&](const char* name, unsigned kind) {
        names.emplace_back(name);
        kinds.push_back(kind);
    };
    add("Device Name", 1);
    add("Interface Name", 6);
    add("Interface IP", 5);
    add("LAN/WAN Name", 18);
    add("Routing Protocol", 22);
    add("Multicasting Mode", 26);
    add("Inbound ACL", 23);
    add("Outbound ACL", 24);
    add("MPLS VRF", 25);
    add("Description", 21);
    if (withMonitorKinds && !label_page::IsMapEdition()) {
        add("CPU", 7);
        add("Memory", 8);
        add("Proxy Ping", 13);
        add("Interface Traffic", 9);
        add("Link Error", 28);
    }
    add("Device Note", 40);
    return static_cast<int>(kinds.size());
}

// ---- records

bool CPortLabelCtrl::Load(CRWFileEx& file) {
    NoteChanged();
    std::istringstream line;
    bool endFound = false;
    // A record that ends before its count line is accepted and leaves the tables unchanged; a read
    // that stops without finding the end fails.
    if (!MapStorageHelper::ReadLine(file, line, endFound))
        return endFound;
    int count = 0;
    if (!(line >> count))
        return false;
    std::lock_guard guard(m_lock);
    // Entries are stored as they are read, so a failure midway keeps those already taken.
    for (int i = 0; i < count; ++i) {
        if (!MapStorageHelper::ReadLine(file, line, endFound))
            return endFound;
        unsigned kind = 0;
        int show = 0, yPos = 0, weight = 0;
        if (!(line >> kind >> show >> yPos >> weight))
            return false;
        int threshold = 0;
        // Entries up to version 13 are read as four numbers; threshold then stays 0, which
        // ThresholdTaken turns down.
        if (GetCurrentMapVersion() > 13 && !(line >> threshold))
            return false;
        StoreRecordEntry(kind, show, yPos, weight, threshold);
    }
    // Skips whatever follows the counted entries, so that the next reader does not start inside
    // this record.
    while (MapStorageHelper::ReadLine(file, line, endFound)) {
    }
    return true;
}

bool CPortLabelCtrl::LoadXml(CMarkup& xml) {
    NoteChanged();
    if (!xml.FindElem("LabelInfos"))
        return false;
    xml.IntoElem();
    std::lock_guard guard(m_lock);
    while (xml.FindElem("LabelInfo")) {
        xml.IntoElem();
        int kind = 0, show = 0, yPos = 0, weight = 0, threshold = 0;
        // The chain stops at the first missing value and the entry is then skipped whole, whereas
        // Load fails on an incomplete one.
        const bool complete = xml.GetData("LabelType", kind) && xml.GetData("LabelShowInfos", show) &&
                              xml.GetData("LabelYPosInfos", yPos) && xml.GetData("LabelWeight", weight) &&
                              xml.GetData("LabelZoomThresh", threshold);
        if (complete)
            StoreRecordEntry(static_cast<unsigned>(kind), show, yPos, weight, threshold);
        // Must also run for a skipped entry, or the next search would start inside it.
        xml.OutOfElem();
    }
    xml.OutOfElem();
    return true;
}

// Count and rows come from one table under one lock, so they agree, as Load requires. Values
// missing from the other tables are written as 0, not as the getters' defaults; a threshold of 0
// is then not taken on loading.
bool CPortLabelCtrl::Save(std::ostream& out) {
    if (!IOObj::Save(out))
        return false;
    std::lock_guard guard(m_lock);
    out << m_show.size() << "\n";
    for (const auto& [kind, show] : m_show)
        out << kind << ' ' << show << ' ' << Lookup(m_yPos, kind, 0) << ' ' << Lookup(m_weight, kind, 0)
            << ' ' << Lookup(m_zoomThresh, kind, 0) << "\n";
    MapStorageHelper::AddEndFlag(out);
    return true;
}

// Writes all five values for each kind, because LoadXml skips an entry that lacks one.
bool CPortLabelCtrl::SaveXml(CMarkup& xml) {
    if (!IOObj::SaveXml(xml))
        return false;
    std::lock_guard guard(m_lock);
    xml.AddElem("LabelInfos");
    xml.IntoElem();
    for (const auto& [kind, show] : m_show) {
        xml.AddElem("LabelInfo");
        xml.IntoElem();
        xml.AddElem("LabelType", static_cast<int>(kind));
        xml.AddElem("LabelShowInfos", show);
        xml.AddElem("LabelYPosInfos", Lookup(m_yPos, kind, 0));
        xml.AddElem("LabelWeight", Lookup(m_weight, kind, 0));
        xml.AddElem("LabelZoomThresh", Lookup(m_zoomThresh, kind, 0));
        xml.OutOfElem();
    }
    xml.OutOfElem();
    return true;
}
