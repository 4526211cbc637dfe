#pragma once
// The sizes of one axis of the grid (row heights or column widths) with their running sums, so positions
// and hit tests cost a search, not a walk, on tables of many rows. The sums are brought up to date lazily
// from the first changed index. While some size is negative the sums are not ordered; the searches then
// walk, which gives the same answers.

#include <cstdint>
#include <vector>

class GridAxis {
public:
    int Count() const { return static_cast<int>(m_size.size()); }
    int Get(int i) const { return m_size[static_cast<size_t>(i)]; }
    void Set(int i, int size);
    void Insert(int i, int size);
    void Erase(int i);
    void Resize(int n, int size);
    void Clear();
    void Swap(int i, int j);

    // The sum of the sizes of [first, last).
    int Sum(int first, int last) const { return static_cast<int>(Start(last) - Start(first)); }
    // The smallest j in [lo, hi] whose sum of [base, j) is at least target; hi + 1 when there is none.
    int FirstAtLeast(int base, int lo, int hi, int64_t target) const;

private:
    int64_t Start(int i) const;

    std::vector<int> m_size;
    mutable std::vector<int64_t> m_start{0}; // m_start[i]: the sum of [0, i)
    mutable size_t m_valid = 0;              // m_start is right up to this index
    int m_negative = 0;
};
