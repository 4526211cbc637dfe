/*
 * Shows and hides AS labels on devices and links while a BGP highlight is applied and when it is
 * removed. SetDescriptions stores the AS texts and puts them on labels, creating these through the
 * map where needed; applying and restoring then only switch visibility. The device controller
 * decides by two sets of label kinds, the shown ones and the history that Init records, so Init
 * has to run before a restore can bring back the earlier state. The link controller touches
 * nothing but its own AS labels. The texts are saved and loaded after the base controller's data.
 */
#include "mapwidget/category/bgp_labels_visible_ctrler.h"

#include "graphics/comp/comp_device.h"
#include "graphics/drawing/block_reader.h"
#include "graphics/label/comp_label.h"
#include "graphics/label/port_label_ctrl.h"
#include "graphics/link/link_line.h"
#include "graphics/map/net_map.h"
#include "platform/markup/markup.h"

namespace {

constexpr int kBoldWeight = 700;
// What an empty AS text of a link end is shown as.
constexpr const char* kBlankAsText = "     ";

bool IsLiveLabel(const CCompLabel* label) {
    return label && !label->IsDeleted();
}

// Works on a copy of the label's font, so everything but the weight is kept.
void MakeBold(CCompLabel* label) {
    vexa::ui::LOGFONT font = *label->GetFont();
    font.lfWeight = kBoldWeight;
    label->SetFont(font);
}

void SetText(CCompLabel* label, const std::string& text) {
    label->SetValueString(text);
    label->SetValueAlias(text);
}

// "BGPAsNum<i>", the element of the link end i's text.
std::string AsNumElement(size_t i) {
    std::string name = "BGPAsNum";
    name += std::to_string(i);
    return name;
}

// The next line's first word: 1 read, 0 the block ended, -1 the file ended.
int ReadWord(CBlockReader& reader, std::string& word) {
    // Next fails for both kinds of end, and EndFound tells them apart. In either case word keeps
    // its old value.
    if (!reader.Next())
        return reader.EndFound() ? 0 : -1;
    // Extracting from a line without a word would leave the string as it was, hence the clearing.
    // Only the first word counts: "65001 x" reads as "65001".
    word.clear();
    reader.Line() >> word;
    return 1;
}

} // namespace

// ---- device

void CBGPDeviceLabelsVisibleCtrler::Init(CNetMap* map, CCompBase* comp) {
    CLabelVisibleCtrler::Init(map, comp);
    // A reference to the controller's own set, so the history is rebuilt in place from what is
    // visible now. This must happen before the label list is cleared below.
    std::set<int>& history = GetHistoryLabelVisiblities();
    history.clear();
    for (CCompLabel* label : Labels())
        if (IsLiveLabel(label) && label->IsVisible())
            history.insert(label->GetValueType());
    history.erase(kAsLabelKind);
    GetLabelVisiblities().insert(kAsLabelKind);
    // An empty list makes the next ShowLabels collect the labels from the map again, even when
    // restoring.
    Labels().clear();
}

void CBGPDeviceLabelsVisibleCtrler::ApplyLabelVisbleCtrl() {
    ShowLabels(true);
}

void CBGPDeviceLabelsVisibleCtrler::RestoreLabelsVisible() {
    ShowLabels(false);
}

void CBGPDeviceLabelsVisibleCtrler::ShowLabels(bool applying) {
    // Applying always collects afresh, to include labels added since. Restoring reuses the labels
    // already collected and looks them up only when there are none.
    if (applying || Labels().empty())
        GetLabelsOnMap();
    const std::set<int>& kinds = applying ? GetLabelVisiblities() : GetHistoryLabelVisiblities();
    for (CCompLabel* label : Labels()) {
        if (!IsLiveLabel(label))
            continue;
        const int kind = label->GetValueType();
        // Must come before the lookup in kinds, which refers to one of the sets this call may
        // change. With the device name switched off on the page, kind 1 is erased here, the count
        // is 0 and the label is hidden.
        UpdateLblVisOptions(label, kind);
        label->SetVisible(kinds.count(kind) ? 1 : 0);
    }
    if (CNetMap* map = GetNetMap())
        map->RelocateDeviceLabels(std::vector<CCompBase*>(Labels().begin(), Labels().end()));
}

void CBGPDeviceLabelsVisibleCtrler::UpdateLblVisOptions(CCompLabel*, int kind) {
    CNetMap* map = GetNetMap();
    if (kind != kDeviceNameKind || !map)
        return;
    // Both sets are changed together, so that the name follows the page whether the highlight is
    // applied or removed.
    if (map->GetPortLabelCtrl()->IsLabelVisible(kDeviceNameKind)) {
        GetLabelVisiblities().insert(kind);
        GetHistoryLabelVisiblities().insert(kind);
    } else {
        GetLabelVisiblities().erase(kind);
        GetHistoryLabelVisiblities().erase(kind);
    }
}

void CBGPDeviceLabelsVisibleCtrler::SetDescriptions(const std::vector<std::string>& texts) {
    if (texts.size() != 1)
        return;
    m_bgpAsNum = texts[0];
    TryCreateBgpLabel();
}

void CBGPDeviceLabelsVisibleCtrler::TryCreateBgpLabel() {
    GetLabelsOnMap();
    // An AS label already on the map is reused, so setting a new text does not add a second one.
    for (CCompLabel* label : Labels()) {
        if (label && label->GetValueType() == kAsLabelKind) {
            SetText(label, m_bgpAsNum);
            label->SetVisible(1);
            return;
        }
    }
    // Without a device or a map no label is made, but the text stays in m_bgpAsNum and is still
    // saved.
    auto* device = dynamic_cast<CCompDevice*>(GetCompBase());
    CNetMap* map = GetNetMap();
    if (!device || !map)
        return;
    CCompLabel* label = map->CreateDeviceLabel(device, device->GetNormalRect(1.0, false), map->GetParentWnd(),
                                               m_bgpAsNum.c_str(), kAsLabelKind);
    if (!label)
        return;
    MakeBold(label);
    // Added to the collected labels so that a restore, which reuses a filled list, reaches the new
    // label too.
    Labels().push_back(label);
}

bool CBGPDeviceLabelsVisibleCtrler::Load(CRWFileEx& file) {
    if (!CLabelVisibleCtrler::Load(file))
        return false;
    CBlockReader reader(file);
    // A block that ends before this line still loads, keeping the text the controller had; the end
    // of the file fails the load.
    if (const int r = ReadWord(reader, m_bgpAsNum); r != 1)
        return r == 0;
    reader.SkipToEnd();
    return true;
}

bool CBGPDeviceLabelsVisibleCtrler::Save(std::ostream& out) {
    if (!CLabelVisibleCtrler::Save(out))
        return false;
    out << m_bgpAsNum << "\n";
    MapStorageHelper::AddEndFlag(out);
    return true;
}

bool CBGPDeviceLabelsVisibleCtrler::LoadXml(CMarkup& xml) {
    return CLabelVisibleCtrler::LoadXml(xml) && xml.GetData("BGPAsNum", m_bgpAsNum);
}

bool CBGPDeviceLabelsVisibleCtrler::SaveXml(CMarkup& xml) {
    if (!CLabelVisibleCtrler::SaveXml(xml))
        return false;
    xml.AddElem("BGPAsNum", m_bgpAsNum);
    return true;
}

// ---- link

void CBGPLinkLabelsVisibleCtrler::ShowLabels(bool show) {
    CNetMap* map = GetNetMap();
    // The labels are looked up only while the list is empty; later calls switch the same ones.
    if (Labels().empty() && map)
        Labels() = map->GetLabelOfLink(dynamic_cast<CCompLink*>(GetCompBase()), kAsLabelKind, false);
    for (CCompLabel* label : Labels())
        if (IsLiveLabel(label) && label->GetValueType() == kAsLabelKind)
            label->SetVisible(show ? 1 : 0);
}

void CBGPLinkLabelsVisibleCtrler::SetDescriptions(const std::vector<std::string>& texts) {
    // Stored whatever their number; with fewer than two no label is touched.
    m_bgpAsNums = texts;
    TryCreateBgpLabel();
}

void CBGPLinkLabelsVisibleCtrler::TryCreateBgpLabel() {
    CNetMap* map = GetNetMap();
    auto* link = dynamic_cast<CCompLink*>(GetCompBase());
    if (!Labels().empty() || m_bgpAsNums.size() < 2 || !link || !map)
        return;
    // The blanks go into copies that serve only to create the labels. The stored texts stay empty,
    // and that is what hides the label further down.
    std::string t0 = m_bgpAsNums[0], t1 = m_bgpAsNums[1];
    for (std::string* text : {&t0, &t1})
        if (text->empty())
            *text = kBlankAsText;
    if (map->GetLabelOfLink(link, kAsLabelKind, false).empty())
        map->ShowLinkLabel(map->GetParentWnd(), dynamic_cast<CLinkLine*>(link), t0.c_str(), t1.c_str(),
                           kAsLabelKind, 0, 0.15f, false, nullptr, 0);
    // Asked for again because the labels may just have been made. The result is not put into
    // Labels(), so ShowLabels finds them itself later.
    const std::vector<CCompLabel*> labels = map->GetLabelOfLink(link, kAsLabelKind, false);
    // Bounded by both lists, as there may be more labels than texts or the reverse. For "65001"
    // and an empty text, the first label is shown and the second hidden.
    for (size_t i = 0; i < labels.size() && i < m_bgpAsNums.size(); ++i) {
        MakeBold(labels[i]);
        SetText(labels[i], m_bgpAsNums[i]);
        labels[i]->SetVisible(m_bgpAsNums[i].empty() ? 0 : 1);
    }
}

bool CBGPLinkLabelsVisibleCtrler::Load(CRWFileEx& file) {
    if (!CLabelVisibleCtrler::Load(file))
        return false;
    CBlockReader reader(file);
    int count = 0;
    if (const int r = reader.Value(count); r != 1)
        return r == 0;
    m_bgpAsNums.clear();
    for (int i = 0; i < count; ++i) {
        std::string text;
        // A block that ends early keeps the texts read so far and counts as loaded: a count of 2
        // followed by one text gives a list of one.
        if (const int r = ReadWord(reader, text); r != 1)
            return r == 0;
        m_bgpAsNums.push_back(text);
    }
    reader.SkipToEnd();
    return true;
}

bool CBGPLinkLabelsVisibleCtrler::Save(std::ostream& out) {
    if (!CLabelVisibleCtrler::Save(out))
        return false;
    out << m_bgpAsNums.size() << "\n";
    for (const std::string& text : m_bgpAsNums)
        out << text << "\n";
    MapStorageHelper::AddEndFlag(out);
    return true;
}

bool CBGPLinkLabelsVisibleCtrler::LoadXml(CMarkup& xml) {
    int count = 0;
    // The count is read before the old texts are cleared, so a failure here leaves them as they
    // were. Further down a missing element fails the load with only the earlier texts in the list,
    // where the text form would accept a short one.
    if (!CLabelVisibleCtrler::LoadXml(xml) || !xml.GetData("BGPLabelCount", count))
        return false;
    m_bgpAsNums.clear();
    for (int i = 0; i < count; ++i) {
        std::string text;
        if (!xml.GetData(AsNumElement(static_cast<size_t>(i)), text))
            return false;
        m_bgpAsNums.push_back(text);
    }
    return true;
}

bool CBGPLinkLabelsVisibleCtrler::SaveXml(CMarkup& xml) {
    if (!CLabelVisibleCtrler::SaveXml(xml))
        return false;
    xml.AddElem("BGPLabelCount", static_cast<int>(m_bgpAsNums.size()));
    for (size_t i = 0; i < m_bgpAsNums.size(); ++i)
        xml.AddElem(AsNumElement(i), m_bgpAsNums[i]);
    return true;
}
