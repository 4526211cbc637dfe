#pragma once
// The abstract label visibility controller of one component (a device or a link): while applied it shows
// the label kinds of one set, and removed it shows those of the other. The page owns its controllers, one
// per component; the widget library's controllers decide what applying does.
//
// Records: line text "<owner id>", the shown kinds, the kinds shown after removal, "[END]"; XML Tag,
// ObjectID, LabelVisiblities, HistoryLabelVisiblities. A kind set is written as each kind followed by ';'
// ("1;32;"; empty for none). An empty set's line is blank and the line reader passes over it, so the next
// line takes its place. A controller without a component, or whose component is deleted, writes nothing.

#include "graphics/ioobj/io_obj.h"

#include <set>
#include <string>
#include <vector>

class CCompBase;
class CCompLabel;
class CNetMap;

class CLabelVisibleCtrler : public IOObj {
public:
    CLabelVisibleCtrler() = default;
    ~CLabelVisibleCtrler() override = default;
    CLabelVisibleCtrler(const CLabelVisibleCtrler&) = delete;
    CLabelVisibleCtrler& operator=(const CLabelVisibleCtrler&) = delete;

    bool Load(CRWFileEx& file) override;
    bool LoadXml(CMarkup& xml) override;
    bool Save(std::ostream& out) override;
    bool SaveXml(CMarkup& xml) override;

    // Binds the page and the owner (both borrowed) and takes the owner's id.
    virtual void Init(CNetMap* map, CCompBase* comp);
    virtual void ApplyLabelVisbleCtrl() {}
    virtual void RestoreLabelsVisible() {}
    virtual void SetDescriptions(const std::vector<std::string>&) {}

    // Collects the owner's labels that are not deleted, in the page's list order; none without a page.
    void GetLabelsOnMap();
    int GetCompID() const { return m_compID; }
    CCompBase* GetCompBase() const { return m_compBase; }
    const std::vector<CCompLabel*>& GetLabels() const { return m_labels; }
    std::set<int>& GetLabelVisiblities() { return m_labelVisiblities; }
    std::set<int>& GetHistoryLabelVisiblities() { return m_historyLabelVisiblities; }

protected:
    CNetMap* GetNetMap() const { return m_netMap; }

private:
    static std::string MakeLabelIDVisibleString(const std::set<int>& kinds);
    // Adds the kinds of a text as written; empty parts are passed over, kinds already in the set stay.
    static void ParseLabelVisibiltiesString(const std::string& text, std::set<int>& kinds);

    std::vector<CCompLabel*> m_labels;
    CNetMap* m_netMap = nullptr;
    int m_compID = 0;
    CCompBase* m_compBase = nullptr;
    std::set<int> m_labelVisiblities;
    std::set<int> m_historyLabelVisiblities;
};
