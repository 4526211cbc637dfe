#pragma once
// The labels of one placement pass, in the order the page places them, with a grid over the labels already
// placed. A label searching for a free spot may only meet earlier labels of the list; the grid hands it
// those whose polygons are valid and whose bounding boxes meet its search area, in list order, without
// walking every earlier label.
//
// A pass places labels in list order, so a label is put into the grid when a later label first asks, with
// the polygon it then has; labels are not moved again within the pass.

#include "platform/ui/gdi/types.h"

#include <cstdint>
#include <unordered_map>
#include <vector>

class CCompLabel;

class CLabelPassList {
public:
    void clear();
    void Add(CCompLabel* label);
    std::size_t size() const { return m_labels.size(); }
    bool empty() const { return m_labels.empty(); }
    CCompLabel* operator[](std::size_t i) const { return m_labels[i]; }
    std::vector<CCompLabel*>::const_iterator begin() const { return m_labels.begin(); }
    std::vector<CCompLabel*>::const_iterator end() const { return m_labels.end(); }

    // The labels before label (all of them when it is not in the list) with a valid polygon whose bounding
    // box meets area, in list order.
    void GetEarlierCandidates(const CCompLabel* label, const vexa::ui::CRect& area,
                              std::vector<CCompLabel*>& out);

private:
    static constexpr int kCell = 128;
    static int64_t Key(int cx, int cy) {
        return (static_cast<int64_t>(cx) << 32) ^ static_cast<uint32_t>(cy);
    }
    void IndexUpTo(std::size_t end);

    std::vector<CCompLabel*> m_labels;
    std::unordered_map<const CCompLabel*, std::size_t> m_position;
    std::size_t m_indexed = 0; // labels before this position are in the grid
    std::unordered_map<int64_t, std::vector<std::size_t>> m_cells;
    std::vector<uint32_t> m_seen; // per label: the query that last took it
    uint32_t m_query = 0;
};
