#pragma once
// The label display settings of one map page, by label kind (a label's value type): whether the kind is
// shown, where it sits across its link (0 "Above 1", 1 "Below 1", 2 "Above 2", 3 "Below 2"), its weight in
// the placement order and the zoom (in percent) from which it is drawn; plus three page-wide values:
// intelligent zoom, whether labels may be moved, and the zoom step.
//
// A new object starts from the built-in defaults overridden by section "PortLabel" of "Graphics.ini"; a page
// record then overrides that. Zoom thresholds are taken from a record only for pages above version 13 and
// only within 50..500. Setting the threshold of kind 22 also sets kind 27 to 80.
//
// Every change is noted (TakeChanged): the page's label passes read these.
//
// The four tables are guarded by one lock, taken by every table operation and never re-entered; the
// page-wide values are read and written without it.

#include "graphics/ioobj/io_obj.h"

#include <atomic>
#include <map>
#include <mutex>
#include <string>
#include <vector>

class CPortLabelCtrl : public IOObj {
public:
    static constexpr const char* kTag = "OV-OBJ-TAG-PORT-LABEL-CTRL";

    CPortLabelCtrl();
    ~CPortLabelCtrl() override = default;
    CPortLabelCtrl(const CPortLabelCtrl&) = delete;
    CPortLabelCtrl& operator=(const CPortLabelCtrl&) = delete;

    // ---- records
    bool Load(CRWFileEx& file) override;
    bool LoadXml(CMarkup& xml) override;
    bool Save(std::ostream& out) override;
    bool SaveXml(CMarkup& xml) override;
    const char* ObjectTag() override { return kTag; }
    static IOObj* CreateIOObj();

    // ---- per kind; a kind without an entry answers show 1, position 0, weight 1000, threshold 75
    int IsPortLabelShow(unsigned kind);
    // Only a show value of exactly 1 counts; false for a kind without an entry.
    bool IsLabelVisible(unsigned kind);
    int GetPortLabelYPos(unsigned kind);
    int GetPortLabelWeight(unsigned kind);
    // Kind 37 shares the threshold of kind 18.
    int GetPortLabelZoomThresh(unsigned kind);
    void ShowPortLabel(unsigned kind, bool show);
    void SetPortLabelYPos(unsigned kind, int pos);
    void SetPortLabelWeight(unsigned kind, int weight);
    void SetPortLabelZoomThresh(unsigned kind, int threshold);
    // Writes every kind and the page-wide values to section "PortLabel" of the user's settings file.
    void SetAsDefault();

    // ---- page-wide, unguarded
    int IsIntelligentZoom() const { return m_intelligentZoom; }
    void SetIntelligentZoom(int on);
    int PermitMoveLabel() const { return m_permitMoveLabel; }
    void SetPermitMoveLabel(int permit);
    int GetZoomStep() const { return m_zoomStep; }
    void SetZoomStep(int step) { m_zoomStep = step; }

    // The kinds a user may configure, with their names; the monitor kinds only when asked for and not in a
    // map-edition program. Both vectors are cleared first. Answers the count.
    static int GetPortLabelKinds(std::vector<std::string>& names, std::vector<unsigned>& kinds,
                                 bool withMonitorKinds);

    // Whether a setting changed since the last call: the page's label passes take it before reusing the
    // places they found.
    bool TakeChanged() { return m_changed.exchange(false); }

private:
    void NoteChanged() { m_changed = true; }
    // Stores a threshold and applies the kind-22 rule; the caller holds the lock.
    void StoreZoomThresh(unsigned kind, int threshold);
    // Stores one record entry; the threshold only for pages above version 13 and within 50..500.
    void StoreRecordEntry(unsigned kind, int show, int yPos, int weight, int threshold);

    std::map<unsigned, int> m_show;
    std::map<unsigned, int> m_yPos;
    std::map<unsigned, int> m_weight;
    std::map<unsigned, int> m_zoomThresh;
    std::mutex m_lock;
    int m_intelligentZoom = 1;
    int m_permitMoveLabel = 0;
    int m_zoomStep = 20;
    std::atomic<bool> m_changed{true};
};
