/*
 * Keeps which label kinds a component shows while controlled and afterwards, and finds that
 * component's labels on the page. Init binds the page and the owner, and GetLabelsOnMap then fills
 * the label list by owner id. Both kind sets travel as semicolon-separated text in the line and
 * XML forms. Loading restores the id and the sets but no pointers, so Init has to follow before
 * labels can be collected or the record saved.
 */
#include "graphics/highlight/label_visible_ctrler.h"

#include "graphics/comp/comp_base.h"
#include "graphics/comp/component_page.h"
#include "graphics/drawing/block_reader.h"
#include "graphics/kinds.h"
#include "graphics/label/comp_label.h"
#include "platform/markup/markup.h"

#include <cstdlib>

namespace {

bool IsLive(const CCompBase* comp) {
    return comp && !comp->IsDeleted();
}

} // namespace

// Overwrites an id read from a file; without a component the id becomes 0. The label list is left
// alone, so GetLabelsOnMap must be called again after rebinding.
void CLabelVisibleCtrler::Init(CNetMap* map, CCompBase* comp) {
    m_netMap = map;
    m_compBase = comp;
    m_compID = comp ? static_cast<int>(comp->GetObjectID()) : 0;
}

// Takes a snapshot of borrowed label pointers. It does not follow later changes, so collect again
// after labels are added, deleted or given another parent.
void CLabelVisibleCtrler::GetLabelsOnMap() {
    m_labels.clear();
    if (!m_netMap)
        return;
    component_page::ForEachComponent(*m_netMap, [this](CCompBase* comp) {
        if (!comp || comp->IsDeleted() || !IsType(comp, CompType::Label))
            return;
        auto* label = dynamic_cast<CCompLabel*>(comp);
        // Ownership is matched by object id, not by pointer, so m_compID must be the owner's
        // current id.
        if (label && label->GetParentCompID() == m_compID)
            m_labels.push_back(label);
    });
}

std::string CLabelVisibleCtrler::MakeLabelIDVisibleString(const std::set<int>& kinds) {
    std::string text;
    // The set iterates in ascending order, so the same kinds give the same text however they were
    // inserted: 32 then 1 becomes "1;32;".
    for (int kind : kinds)
        text += std::to_string(kind) + ";";
    return text;
}

void CLabelVisibleCtrler::ParseLabelVisibiltiesString(const std::string& text, std::set<int>& kinds) {
    size_t start = 0;
    // For "1;32;" the parts at 0 and 2 give 1 and 32; start then reaches 5, the text's size, finds
    // an empty part and moves to 6, which ends the loop. A last part without a semicolon is also
    // taken, and a part that is not a number becomes kind 0.
    while (start <= text.size()) {
        size_t end = text.find(';', start);
        if (end == std::string::npos)
            end = text.size();
        if (end > start)
            kinds.insert(std::atoi(text.substr(start, end - start).c_str()));
        start = end + 1;
    }
}

bool CLabelVisibleCtrler::Load(CRWFileEx& file) {
    CBlockReader reader(file);
    if (const int r = reader.Value(m_compID); r != 1)
        return r == 0;
    // The order must match Save: shown kinds first, then those for after removal. If the block
    // ends early, the load succeeds and the sets not yet reached stay unchanged.
    for (std::set<int>* kinds : {&m_labelVisiblities, &m_historyLabelVisiblities}) {
        if (!reader.Next())
            return reader.EndFound();
        std::string word;
        reader.Line() >> word;
        ParseLabelVisibiltiesString(word, *kinds);
    }
    reader.SkipToEnd();
    return true;
}

bool CLabelVisibleCtrler::Save(std::ostream& out) {
    if (!IsLive(m_compBase) || !IOObj::Save(out))
        return false;
    // Writes the bound component's id instead of m_compID, so the record follows the object even
    // if its id changed since Init.
    out << m_compBase->GetObjectID() << "\n"
        << MakeLabelIDVisibleString(m_labelVisiblities) << "\n"
        << MakeLabelIDVisibleString(m_historyLabelVisiblities) << "\n";
    MapStorageHelper::AddEndFlag(out);
    return true;
}

// Unlike the line form, the XML form requires all three elements; a missing one fails the load.
bool CLabelVisibleCtrler::LoadXml(CMarkup& xml) {
    std::string shown, history;
    if (!xml.GetData("ObjectID", m_compID) || !xml.GetData("LabelVisiblities", shown))
        return false;
    ParseLabelVisibiltiesString(shown, m_labelVisiblities);
    if (!xml.GetData("HistoryLabelVisiblities", history))
        return false;
    ParseLabelVisibiltiesString(history, m_historyLabelVisiblities);
    return true;
}

bool CLabelVisibleCtrler::SaveXml(CMarkup& xml) {
    if (!IsLive(m_compBase) || !IOObj::SaveXml(xml))
        return false;
    xml.AddElem("ObjectID", m_compBase->GetObjectID());
    xml.AddElem("LabelVisiblities", MakeLabelIDVisibleString(m_labelVisiblities));
    xml.AddElem("HistoryLabelVisiblities", MakeLabelIDVisibleString(m_historyLabelVisiblities));
    return true;
}
