/*
 * Keeps the sizes of an axis and defers their running sums until a position is asked for. A change
 * lowers m_valid to the first index it touches, and Start extends the sums from there. m_start
 * holds one entry more than m_size, and m_negative decides how FirstAtLeast searches.
 */
#include "guitoolkit/grid/grid_axis.h"

#include <algorithm>

void GridAxis::Set(int i, int size) {
    int& cur = m_size[static_cast<size_t>(i)];
    // Going from 5 to -1 adds 1, from -1 to 5 takes 1 away.
    m_negative += (size < 0) - (cur < 0);
    cur = size;
    // m_start[i] sums only the sizes before i, so it stays right.
    m_valid = std::min(m_valid, static_cast<size_t>(i));
}

void GridAxis::Insert(int i, int size) {
    m_size.insert(m_size.begin() + i, size);
    m_negative += size < 0;
    m_start.push_back(0);
    m_valid = std::min(m_valid, static_cast<size_t>(i));
}

void GridAxis::Erase(int i) {
    m_negative -= m_size[static_cast<size_t>(i)] < 0;
    m_size.erase(m_size.begin() + i);
    m_start.pop_back();
    m_valid = std::min(m_valid, static_cast<size_t>(i));
}

void GridAxis::Resize(int n, int size) {
    const size_t old = m_size.size();
    for (size_t i = static_cast<size_t>(n); i < old; ++i)
        m_negative -= m_size[i] < 0;
    m_size.resize(static_cast<size_t>(n), size);
    if (static_cast<size_t>(n) > old && size < 0)
        m_negative += static_cast<int>(static_cast<size_t>(n) - old);
    m_start.resize(static_cast<size_t>(n) + 1);
    m_valid = std::min(m_valid, std::min(old, static_cast<size_t>(n)));
}

void GridAxis::Clear() {
    m_size.clear();
    m_start.assign(1, 0);
    m_valid = 0;
    m_negative = 0;
}

void GridAxis::Swap(int i, int j) {
    std::swap(m_size[static_cast<size_t>(i)], m_size[static_cast<size_t>(j)]);
    m_valid = std::min(m_valid, static_cast<size_t>(std::min(i, j)));
}

int64_t GridAxis::Start(int i) const {
    const size_t at = static_cast<size_t>(i);
    for (; m_valid < at; ++m_valid)
        m_start[m_valid + 1] = m_start[m_valid] + m_size[m_valid];
    return m_start[at];
}

int GridAxis::FirstAtLeast(int base, int lo, int hi, int64_t target) const {
    if (lo > hi)
        return hi + 1;
    // Sizes 20, 30, 10 start at 0, 20, 50; from base 0 a target of 25 gives 2.
    const int64_t want = Start(base) + target;
    if (m_negative > 0) {
        for (int j = lo; j <= hi; ++j)
            if (Start(j) >= want)
                return j;
        return hi + 1;
    }
    // The binary search reads m_start directly, so the sums must reach hi first.
    Start(hi);
    const auto first = m_start.begin() + lo;
    const auto last = m_start.begin() + hi + 1;
    return lo + static_cast<int>(std::lower_bound(first, last, want) - first);
}
