// Sorting rows by a column, finding text and replacing it in a cell.
#include "guitoolkit/grid/grid_ctrl.h"

#include "platform/ui/dlg/message_box.h"
#include "platform/ui/dlg/ui_services.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <stdexcept>

namespace ui = vexa::ui;

namespace {

constexpr const char* kNotFound = "The specified text was not found.";
constexpr const char* kPasswordColumn = "You cannot search in the password column.";

// The C library's decimal conversion, clamped to 32 bits instead of overflowing.
int IntKey(const std::string& text) {
    // Conversion stops at the first character that does not fit: "12abc" sorts as 12, and text
    // without a leading number as 0.
    const long long v = std::strtoll(text.c_str(), nullptr, 10);
    return static_cast<int>(std::clamp<long long>(v, INT_MIN, INT_MAX));
}

// Orders numbers, with NaN after every number, so the order is strict weak for every text.
bool RealLess(double a, double b) {
    // With a plain < a NaN would be equivalent to every number, which breaks the ordering
    // std::stable_sort requires. StableOrder() swaps the arguments for descending order, so NaN
    // then comes first.
    const bool nanA = std::isnan(a);
    const bool nanB = std::isnan(b);
    if (nanA || nanB)
        return !nanA && nanB;
    return a < b;
}

// A text's sort key: its first 16 bytes big-endian (zero-padded) compare as the bytes do, so most
// comparisons never leave the key array; equal heads fall back to the bytes after them, then the length.
struct TextKey {
    uint64_t head0;
    uint64_t head1;
    const char* data;
    size_t size;

    explicit TextKey(const std::string& text) : data(text.data()), size(text.size()) {
        unsigned char bytes[16] = {};
        std::memcpy(bytes, data, std::min<size_t>(size, 16));
        head0 = head1 = 0;
        for (int i = 0; i < 8; ++i) {
            // The first byte ends up most significant: "ab" gives a head0 of 0x6162000000000000.
            // Unsigned bytes keep values above 127 from turning negative.
            head0 = head0 << 8 | bytes[i];
            head1 = head1 << 8 | bytes[8 + i];
        }
    }
    // Byte order with a shorter text first, as std::string compares.
    friend bool operator<(const TextKey& a, const TextKey& b) {
        if (a.head0 != b.head0)
            return a.head0 < b.head0;
        if (a.head1 != b.head1)
            return a.head1 < b.head1;
        // The heads agree: the bytes past the 16th decide, then the length (a text shorter than 16 bytes is
        // then a prefix of the other).
        const size_t tailA = a.size > 16 ? a.size - 16 : 0;
        const size_t tailB = b.size > 16 ? b.size - 16 : 0;
        const size_t common = std::min(tailA, tailB);
        if (common > 0)
            if (const int c = std::memcmp(a.data + 16, b.data + 16, common))
                return c < 0;
        // This also separates a text from the same text followed by zero bytes, whose padded heads
        // are equal.
        return a.size < b.size;
    }
};

// The permutation order (order[i] = the old row that goes to place i) stable-sorted by key. Keys travel
// with their row offsets, so comparisons read neighbouring memory.
template <class Key, class Less>
void StableOrder(std::vector<int>& order, std::vector<std::pair<Key, int>>& keyed, bool ascending, Less less) {
    // Descending order swaps the arguments rather than reversing the result, so equal keys keep
    // their row order both ways. Keys 5, 7, 5 give {0, 2, 1} ascending and {1, 0, 2} descending; a
    // reversal would give {1, 2, 0}.
    if (ascending)
        std::stable_sort(keyed.begin(), keyed.end(),
                         [&](const auto& a, const auto& b) { return less(a.first, b.first); });
    else
        std::stable_sort(keyed.begin(), keyed.end(),
                         [&](const auto& a, const auto& b) { return less(b.first, a.first); });
    order.resize(keyed.size());
    for (size_t i = 0; i < keyed.size(); ++i)
        order[i] = keyed[i].second;
}

void NotFoundBox(ui::CWnd* parent, const char* text) {
    ui::MessageBoxRequest req;
    req.text = text;
    req.type = ui::MB_OK;
    req.parent = parent;
    ui::UiServices::MessageBox().Show(req);
}

} // namespace

void CGridCtrl::SetSortColumn(int col) {
    if (m_nSortColumn >= 0)
        InvalidateCellRect(0, m_nSortColumn);
    m_nSortColumn = col;
    if (col >= 0)
        InvalidateCellRect(0, col);
}

// Sorts rows low to high by one column: builds a key per row, has StableOrder() compute the new
// order, then moves the rows once in MoveRows(). A high of -1 means the last row. Open editing is
// ended first, even if the arguments are then rejected.
bool CGridCtrl::SortItems(int col, bool ascending, int low, int high, int type) {
    EndEditBeforeChange();
    if (col < 0 || col >= m_nCols)
        return false;
    if (high == -1)
        high = m_nRows - 1;
    // A range of fewer than two rows returns false, as does a GVT_PASSWORD column, whose type lies
    // above GVT_REAL.
    if (low < 0 || high >= m_nRows || low >= high || type < GVT_TEXT || type > GVT_REAL)
        return false;
    const int n = high - low + 1;
    // order holds offsets from low: the rows in their new order.
    std::vector<int> order;
    // Static because TextKey keeps a pointer to the characters; missing cells sort as this empty
    // text.
    static const std::string kEmpty;
    auto text = [&](int row) -> const std::string& {
        const CGridCell* cell = GetCell(row, col);
        return cell ? cell->Text() : kEmpty;
    };
    // Pairs each converted text with its offset from low; the converter's return type decides the
    // key type.
    auto keyed = [&](auto convert) {
        std::vector<std::pair<decltype(convert(kEmpty)), int>> keys;
        keys.reserve(static_cast<size_t>(n));
        for (int i = 0; i < n; ++i)
            keys.emplace_back(convert(text(low + i)), i);
        return keys;
    };
    if (type == GVT_TEXT) {
        auto keys = keyed([](const std::string& t) { return TextKey(t); });
        StableOrder(order, keys, ascending, std::less<TextKey>());
    } else if (type == GVT_INT) {
        auto keys = keyed(IntKey);
        StableOrder(order, keys, ascending, std::less<int>());
    } else {
        auto keys = keyed([](const std::string& t) { return std::strtod(t.c_str(), nullptr); });
        StableOrder(order, keys, ascending, RealLess);
    }
    // The text keys are not used past this point, so the cells they point into may now move.
    MoveRows(low, order);
    return true;
}

// order must hold each offset from 0 to n - 1 exactly once; a repeated one would take a row that
// has already been moved out.
void CGridCtrl::MoveRows(int low, const std::vector<int>& order) {
    const size_t n = order.size();
    // The cells move with their rows (their states with them); heights and row values follow, and the
    // selection keys of the moved rows are renamed.
    std::vector<Row> rows(n);
    std::vector<int> heights(n);
    std::vector<int> values(n);
    // The inverse of order, needed to rename cells: order {2, 0, 1} gives place {1, 2, 0}, so the
    // row once at offset 0 is now at offset 1.
    std::vector<int> place(n); // place[old offset] = new offset
    // Everything is first gathered into temporaries and written back in a second pass; writing in
    // place would overwrite rows that are still to be read.
    for (size_t i = 0; i < n; ++i) {
        const size_t from = static_cast<size_t>(low + order[i]);
        rows[i] = std::move(m_RowData[from]);
        heights[i] = m_rows.Get(low + order[i]);
        values[i] = m_arRowValues[from];
        place[static_cast<size_t>(order[i])] = static_cast<int>(i);
    }
    for (size_t i = 0; i < n; ++i) {
        const size_t to = static_cast<size_t>(low) + i;
        m_RowData[to] = std::move(rows[i]);
        if (m_rows.Get(static_cast<int>(to)) != heights[i])
            m_rows.Set(static_cast<int>(to), heights[i]);
        m_arRowValues[to] = values[i];
    }
    auto moved = [&](int row) { return row >= low && row < low + static_cast<int>(n); };
    auto renamed = [&](std::unordered_map<uint64_t, CCellID>& map) {
        if (map.empty())
            return;
        // Built as a new map because renaming in place could overwrite entries: when rows 3 and 4
        // trade places, each new key is the other's old one.
        std::unordered_map<uint64_t, CCellID> out;
        out.reserve(map.size());
        for (const auto& [key, cell] : map) {
            CCellID id = cell;
            if (moved(id.row))
                id.row = low + place[static_cast<size_t>(id.row - low)];
            out[CellKey(id.row, id.col)] = id;
        }
        map.swap(out);
    };
    renamed(m_SelectedCellMap);
    renamed(m_PrevSelectedCellMap);
    // The current cell stays on the same data, not on the same row number.
    if (moved(m_idCurrentCell.row))
        m_idCurrentCell.row = low + place[static_cast<size_t>(m_idCurrentCell.row - low)];
}

// Sorts the data rows by a column. If another column is the presort column, its order is kept and
// only rows with equal text there are sorted among themselves.
bool CGridCtrl::SortColumn(int col, bool ascending) {
    SetSortColumn(col);
    SetSortAscending(ascending);
    // Selection and focus are cleared before any row moves.
    ResetSelectedRange();
    SetFocusCell(-1, -1);
    const int type = GetColumnValueType(col);
    if (m_nPresortColumn != -1 && m_nPresortColumn != col) {
        int first = m_nFixedRows;
        while (first < m_nRows) {
            const std::string group = GetItemText(first, m_nPresortColumn);
            int last = first;
            // A group is a run of neighbouring rows with the same presort text. Texts A, A, B, B,
            // B from row 1 on lead to separate sorts of rows 1 to 2 and 3 to 5. Equal texts that
            // are not adjacent form separate groups.
            while (last + 1 < m_nRows && GetItemText(last + 1, m_nPresortColumn) == group)
                ++last;
            // SortItems() refuses a single row, and there is nothing to sort in it.
            if (last > first)
                SortItems(col, ascending, first, last, type);
            first = last + 1;
        }
        return true;
    }
    if (m_nPresortColumn == col)
        m_bPresortAscending = ascending;
    return SortItems(col, ascending, m_nFixedRows, -1, type);
}

// Passing -1 ends presorting and leaves the rows where they are; passing the current presort
// column does nothing.
void CGridCtrl::PreSort(int col) {
    if (col == m_nPresortColumn)
        return;
    m_bPresortAscending = true;
    if (col != -1)
        SortColumn(col, true);
    if (m_nPresortColumn >= 0)
        InvalidateCellRect(0, m_nPresortColumn);
    m_nPresortColumn = col;
}

// ---- find and replace ----

bool CGridCtrl::FindMatches(int row, int col) const {
    // Cells in hidden rows or columns and in password columns never match, so a search does not
    // land on them. The comparison is an exact, case-sensitive substring search.
    if (GetColumnWidth(col) <= 0 || GetRowHeight(row) <= 0 ||
        m_arColValueTypes[static_cast<size_t>(col)] == GVT_PASSWORD)
        return false;
    const CGridCell* cell = GetCell(row, col);
    return cell && cell->Text().find(m_strFindText) != std::string::npos;
}

CCellID CGridCtrl::FoundAt(int row, int col) {
    SetFocusCell(row, col);
    SetSelectedRange(row, col, row, col, true, true);
    EnsureVisible(row, col);
    return CCellID(row, col);
}

// Searches row by row from the cell in m_nFindRow and m_nFindCol, which persist between calls, so
// repeated calls step through the matches. Returns -1, -1 for an empty search text or when the end
// is reached.
CCellID CGridCtrl::Find() {
    if (m_bFindInColumn == 1)
        return FindInColumn();
    if (m_strFindText.empty())
        return CCellID(-1, -1);
    m_nFindCol = std::max(m_nFindCol, m_nFixedCols);
    m_nFindRow = std::max(m_nFindRow, m_nFixedRows);
    // A column past the end continues at the first data column of the next row.
    if (m_nFindCol >= m_nCols) {
        ++m_nFindRow;
        m_nFindCol = m_nFixedCols;
    }
    while (m_nFindRow < m_nRows) {
        const int row = m_nFindRow;
        const int col = m_nFindCol;
        // The position advances before the test, so after a match the next call starts behind it.
        // With 4 columns, 1 of them fixed, column 3 is followed by column 1 of the next row.
        if (++m_nFindCol >= m_nCols) {
            ++m_nFindRow;
            m_nFindCol = m_nFixedCols;
        }
        if (FindMatches(row, col))
            return FoundAt(row, col);
    }
    NotFoundBox(this, kNotFound);
    return CCellID(-1, -1);
}

CCellID CGridCtrl::FindInColumn() {
    if (m_strFindText.empty())
        return CCellID(-1, -1);
    // Checked before the column indexes the value types below.
    if (m_nFindCol < 0 || m_nFindCol >= m_nCols)
        throw std::out_of_range("grid find column");
    if (m_arColValueTypes[static_cast<size_t>(m_nFindCol)] == GVT_PASSWORD) {
        NotFoundBox(this, kPasswordColumn);
        return CCellID(-1, -1);
    }
    // A hidden column ends the search without a message.
    if (GetColumnWidth(m_nFindCol) <= 0)
        return CCellID(-1, -1);
    m_nFindCol = std::max(m_nFindCol, m_nFixedCols);
    m_nFindRow = std::max(m_nFindRow, m_nFixedRows);
    while (m_nFindRow < m_nRows) {
        // Only the row advances; the column stays the same for the next call.
        const int row = m_nFindRow++;
        if (FindMatches(row, m_nFindCol))
            return FoundAt(row, m_nFindCol);
    }
    NotFoundBox(this, kNotFound);
    return CCellID(-1, -1);
}

void CGridCtrl::ReplaceCellText(int row, int col, const std::string& find, const std::string& replacement) {
    // An empty search text would be found at the same place forever, since start would never
    // advance.
    if (find.empty())
        return;
    const std::string text = GetItemText(row, col);
    std::string out;
    size_t start = 0;
    bool replaced = false;
    // Searches the original text and resumes behind each match, so inserted text is not searched
    // again: replacing "a" by "aa" in "aba" gives "aabaa" and ends.
    for (size_t at = text.find(find); at != std::string::npos; at = text.find(find, start)) {
        out.append(text, start, at - start);
        out += replacement;
        start = at + find.size();
        replaced = true;
    }
    // Without a match the cell is not rewritten and the parent gets no message.
    if (!replaced)
        return;
    out.append(text, start, std::string::npos);
    SetItemText(row, col, out);
    // Sent after the new text has been set, with the same code that ends an in-place edit.
    SendMessageToParent(row, col, LVN_ENDLABELEDIT);
}
