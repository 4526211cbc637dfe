#pragma once
// A cell coordinate and an inclusive block of cells of the grid control. Plain values: no test of them
// looks at a grid, so a range may lie partly outside one.

#include <algorithm>

struct CCellID {
    int row = -1;
    int col = -1;

    CCellID(int r = -1, int c = -1) : row(r), col(c) {}
    bool IsValid() const { return row >= 0 && col >= 0; }
    bool operator==(const CCellID& o) const { return row == o.row && col == o.col; }
    bool operator!=(const CCellID& o) const { return !(*this == o); }
};

class CCellRange {
public:
    CCellRange(int minRow = -1, int minCol = -1, int maxRow = -1, int maxCol = -1) {
        Set(minRow, minCol, maxRow, maxCol);
    }
    void Set(int minRow = -1, int minCol = -1, int maxRow = -1, int maxCol = -1) {
        m_nMinRow = minRow;
        m_nMinCol = minCol;
        m_nMaxRow = maxRow;
        m_nMaxCol = maxCol;
    }
    bool operator==(const CCellRange& o) const {
        return m_nMinRow == o.m_nMinRow && m_nMinCol == o.m_nMinCol && m_nMaxRow == o.m_nMaxRow &&
               m_nMaxCol == o.m_nMaxCol;
    }
    bool operator!=(const CCellRange& o) const { return !(*this == o); }

    int GetMinRow() const { return m_nMinRow; }
    void SetMinRow(int v) { m_nMinRow = v; }
    int GetMinCol() const { return m_nMinCol; }
    void SetMinCol(int v) { m_nMinCol = v; }
    int GetMaxRow() const { return m_nMaxRow; }
    void SetMaxRow(int v) { m_nMaxRow = v; }
    int GetMaxCol() const { return m_nMaxCol; }
    void SetMaxCol(int v) { m_nMaxCol = v; }

    bool IsValid() const {
        return m_nMinRow >= 0 && m_nMinCol >= 0 && m_nMaxRow >= 0 && m_nMaxCol >= 0 &&
               m_nMaxRow >= m_nMinRow && m_nMaxCol >= m_nMinCol;
    }
    bool InRange(int row, int col) const {
        return row >= m_nMinRow && row <= m_nMaxRow && col >= m_nMinCol && col <= m_nMaxCol;
    }
    bool InRange(const CCellID& cell) const { return InRange(cell.row, cell.col); }
    CCellID GetTopLeft() const { return CCellID(m_nMinRow, m_nMinCol); }
    // None of the three looks at validity: a default range counts one cell.
    int Count() const { return GetRowSpan() * GetColSpan(); }
    int GetRowSpan() const { return m_nMaxRow - m_nMinRow + 1; }
    int GetColSpan() const { return m_nMaxCol - m_nMinCol + 1; }
    // Ranges that do not overlap give a range IsValid rejects.
    CCellRange Intersect(const CCellRange& o) const {
        return CCellRange(std::max(m_nMinRow, o.m_nMinRow), std::max(m_nMinCol, o.m_nMinCol),
                          std::min(m_nMaxRow, o.m_nMaxRow), std::min(m_nMaxCol, o.m_nMaxCol));
    }

private:
    int m_nMinRow;
    int m_nMinCol;
    int m_nMaxRow;
    int m_nMaxCol;
};
