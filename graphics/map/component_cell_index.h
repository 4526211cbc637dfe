#pragma once
// Where the components of a list lie at one zoom: each entry's rectangle filed in square cells, so that a
// paint of part of the page asks only the entries whose rectangles meet that part. Entries the owner cannot
// file (their extent has inputs the index cannot watch, or they must be visited wherever they lie) are kept
// aside and answered by every query.
//
// The index is a snapshot: its owner names what it was built from (the list's version, the drawing objects'
// geometry generation, the zoom and its own settings) and rebuilds it when any of that differs. Answers are
// list positions, in list order, or the entries at them; repeated entries of the list are answered once per
// position, as a walk of the list meets them.

#include "platform/ui/gdi/types.h"

#include <cstdint>
#include <functional>
#include <unordered_map>
#include <vector>

class CCompBase;
class CComponentList;

class ComponentCellIndex {
public:
    // What an index was built from; any difference means it is out of date.
    struct Source {
        uint64_t listVersion = 0;
        uint64_t geometry = 0;
        double zoom = 0;
        int settings = 0;
        bool operator==(const Source&) const = default;
    };

    // How the owner files one entry: under rect, or aside (answered by every query). A label also names the
    // id of the component it hangs on.
    struct Filing {
        bool aside = true;
        vexa::ui::CRect rect;
        bool hasParent = false;
        int parentId = 0;
        // Also listed among the entries a walk of one kind visits (Listed), wherever it is filed.
        bool listed = false;
    };
    using FilingRule = std::function<Filing(CCompBase*)>;

    bool IsBuiltFrom(const Source& source) const { return m_built && m_source == source; }
    // Files every non-null entry of the list by the rule.
    void Build(const CComponentList& list, const Source& source, const FilingRule& rule);
    void clear();

    // Appends the positions of the entries whose rectangle may meet area (touching edges count, both
    // rectangles taken normalised; some that do not may come too) and of the entries kept aside; unsorted,
    // each at most once per call.
    void Query(const vexa::ui::CRect& area, std::vector<uint32_t>& positions);
    // The positions of the entries filed where any of the areas may lie (not those kept aside), in list order
    // and once each, without sorting.
    void QueryAreas(const std::vector<vexa::ui::CRect>& areas, std::vector<uint32_t>& positions);
    // Appends the positions of the entries that name id as the component they hang on.
    void AppendChildren(int id, std::vector<uint32_t>& positions) const;
    // Puts positions into list order without repeats; once many are given, read back from the stamps instead
    // of sorted.
    void SortUnique(std::vector<uint32_t>& positions);
    // Sorts positions into list order without repeats and gives the entries at them.
    void Resolve(std::vector<uint32_t>& positions, std::vector<CCompBase*>& out) const;

    // The entries kept aside, in list order.
    const std::vector<uint32_t>& Aside() const { return m_aside; }
    const std::vector<uint32_t>& Listed() const { return m_listed; }
    CCompBase* At(uint32_t position) const { return m_entries[position]; }

private:
    static constexpr int kMaxCells = 1 << 18;
    // An entry covering more cells than this is kept aside instead.
    static constexpr int64_t kMaxCellsPerEntry = 256;

    bool CellRange(const vexa::ui::CRect& r, int& x0, int& y0, int& x1, int& y1) const;
    // Starts a query: a stamp no position holds yet.
    void NextQuery();
    // Stamps and appends the entries of the cells where area may lie that this query has not met yet.
    void Collect(const vexa::ui::CRect& area, std::vector<uint32_t>& positions);

    Source m_source;
    bool m_built = false;
    std::vector<CCompBase*> m_entries; // by position, null entries included
    std::vector<uint32_t> m_aside;
    std::vector<uint32_t> m_listed;
    std::unordered_map<int, std::vector<uint32_t>> m_children;
    // The grid: cells of 2^m_shift units over the filed rectangles' union, m_cellStart[c] .. m_cellStart[c+1]
    // indexing m_cellEntries.
    int m_shift = 8;
    int m_x0 = 0, m_y0 = 0, m_columns = 0, m_rows = 0;
    std::vector<uint32_t> m_cellStart;
    std::vector<uint32_t> m_cellEntries;
    // Per position: the last query that answered it.
    std::vector<uint32_t> m_seen;
    uint32_t m_query = 0;
};
