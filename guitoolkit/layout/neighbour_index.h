#pragma once
// The existing nodes of a neighbour placement and the links between them, filed by square cells, so that
// the searches and crossing counts that run for every candidate position read the cells around it instead
// of the whole map. The placement's existing nodes and links stay put while it runs; the index holds
// positions into them and answers only for the same vectors (Serves).
//
// Queries answer a superset of what can match, each item once; the caller applies its own exact test, so
// counts equal those of a scan over everything.

#include "guitoolkit/layout/complex.h"
#include "guitoolkit/layout/map_position_algorithm.h"

#include <cstdint>
#include <unordered_map>
#include <vector>

class CNeighbourIndex {
public:
    // Existing nodes carry their positions as numbers (after renumbering); links name them by number.
    CNeighbourIndex(const std::vector<MapPA_Node>& existing, const std::vector<MapPA_Link>& links);

    bool Serves(const std::vector<MapPA_Node>& existing) const {
        return &existing == m_existing && existing.size() == m_nodeCount;
    }
    bool Serves(const std::vector<MapPA_Node>& existing, const std::vector<MapPA_Link>& links) const {
        return Serves(existing) && &links == m_links && links.size() == m_linkCount;
    }

    // Calls visit(position) for every existing node that may lie within the box.
    template <class Visit>
    void ForNodesIn(double minX, double minY, double maxX, double maxY, Visit visit) const {
        ForCells(minX, minY, maxX, maxY, [&](const Cell& cell) {
            for (int32_t n : cell.nodes)
                visit(n);
        });
    }

    // A link between two existing nodes, in the order of the link list.
    struct Segment {
        CComplex from, delta;
    };
    const std::vector<Segment>& ExistingSegments() const { return m_segments; }
    // Whether a segment between existing nodes is shorter than a pixel.
    bool HasDegenerateSegment() const { return m_degenerate; }
    // Calls visit(segment number) once for every segment between existing nodes whose box may meet the box.
    template <class Visit>
    void ForSegmentsIn(double minX, double minY, double maxX, double maxY, Visit visit) const {
        NextStamp();
        auto once = [&](int32_t s) {
            if (m_seen[static_cast<size_t>(s)] != m_stamp) {
                m_seen[static_cast<size_t>(s)] = m_stamp;
                visit(s);
            }
        };
        if (CellSpan(minX, maxX) * CellSpan(minY, maxY) > kMaxQueryCells) {
            for (size_t s = 0; s < m_segments.size(); ++s)
                once(static_cast<int32_t>(s));
            return;
        }
        for (int32_t s : m_longSegments)
            once(s);
        ForCells(minX, minY, maxX, maxY, [&](const Cell& cell) {
            for (int32_t s : cell.segments)
                once(s);
        });
    }

private:
    static constexpr double kCellSize = 160;
    // A segment whose box spans more cells is kept on a list every query reads; a query box spanning more
    // reads every segment.
    static constexpr int64_t kMaxSegmentCells = 64;
    static constexpr int64_t kMaxQueryCells = 4096;

    struct Cell {
        int64_t x = 0, y = 0;
        std::vector<int32_t> nodes;
        std::vector<int32_t> segments;
    };

    static int64_t CellOf(double v);
    static uint64_t Key(int64_t x, int64_t y) { return (uint64_t(x) << 32) ^ (uint64_t(y) & 0xFFFFFFFFu); }
    static int64_t CellSpan(double min, double max) { return CellOf(max) - CellOf(min) + 1; }

    template <class Visit>
    void ForCells(double minX, double minY, double maxX, double maxY, Visit visit) const {
        const int64_t x0 = CellOf(minX), x1 = CellOf(maxX), y0 = CellOf(minY), y1 = CellOf(maxY);
        if ((x1 - x0 + 1) * (y1 - y0 + 1) > static_cast<int64_t>(m_cells.size())) {
            for (const auto& [key, cell] : m_cells) // fewer filled cells than the box spans
                if (cell.x >= x0 && cell.x <= x1 && cell.y >= y0 && cell.y <= y1)
                    visit(cell);
            return;
        }
        for (int64_t x = x0; x <= x1; ++x)
            for (int64_t y = y0; y <= y1; ++y)
                if (auto it = m_cells.find(Key(x, y)); it != m_cells.end())
                    visit(it->second);
    }
    Cell& CellAt(int64_t x, int64_t y);
    void NextStamp() const;

    const std::vector<MapPA_Node>* m_existing;
    const std::vector<MapPA_Link>* m_links;
    size_t m_nodeCount;
    size_t m_linkCount;
    std::unordered_map<uint64_t, Cell> m_cells;
    std::vector<Segment> m_segments;
    std::vector<int32_t> m_longSegments;
    bool m_degenerate = false;
    mutable std::vector<uint32_t> m_seen; // per segment: the query that last answered it
    mutable uint32_t m_stamp = 0;
};
