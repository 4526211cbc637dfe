/*
 * Turns text, streams and files into a table of records and back. Each load ends in LoadLines,
 * which pulls record after record from a line source and appends it, so only LoadFromFile, which
 * clears the rows first, starts from an empty table. The widest record read so far is kept in
 * m_column and serves as the size hint for the next one. Reading a row outside the table throws
 * Range, while setting one past the end grows the table.
 */
#include "core/text/csv_parser.h"

#include "platform/os/whole_file.h"

#include <cstring>
#include <fstream>

namespace {

// Hands out views into the caller's text, which must outlive this object. A line feed at the very
// end opens no further line: "a\nb\n" gives a and b.
class TextLines : public CSVLineParser::LineSource {
public:
    explicit TextLines(std::string_view text) : m_text(text) {}
    bool Next(std::string_view& line) override {
        if (m_pos >= m_text.size())
            return false;
        const char* start = m_text.data() + m_pos;
        const void* lf = std::memchr(start, '\n', m_text.size() - m_pos);
        std::size_t len =
            lf ? static_cast<std::size_t>(static_cast<const char*>(lf) - start) : m_text.size() - m_pos;
        line = std::string_view(start, len);
        // Without a final line feed this steps one past the size, hence the >= test above: for
        // "a\nb" the position goes 0, 2, 4 with a size of 3.
        m_pos += len + 1;
        return true;
    }

private:
    std::string_view m_text;
    std::size_t m_pos = 0;
};

} // namespace

CSVParser::CSVParser(const std::string& text) {
    Load(text);
}

CSVParser::CSVParser(const CSVParser& other) : m_fileName(other.m_fileName), m_column(other.m_column) {
    m_rows.reserve(other.m_rows.size());
    for (const auto& row : other.m_rows)
        m_rows.push_back(std::make_unique<CSVLineParser>(*row));
}

CSVParser& CSVParser::operator=(const CSVParser& other) {
    if (this != &other) {
        // The copy is built before anything here changes, so an exception while copying leaves
        // this table as it was; the old rows are released with the copy.
        CSVParser copy(other);
        m_rows.swap(copy.m_rows);
        m_fileName.swap(copy.m_fileName);
        m_column = copy.m_column;
    }
    return *this;
}

void CSVParser::LoadLines(CSVLineParser::LineSource& src) {
    for (;;) {
        // The constructor is private and open to this class as a friend, which std::make_unique is
        // not.
        std::unique_ptr<CSVLineParser> row(new CSVLineParser(CSVLineParser::NoFields{}));
        if (!row->ReadRecord(src, m_column))
            break;
        if (row->size() > m_column)
            m_column = row->size();
        m_rows.push_back(std::move(row));
    }
}

void CSVParser::Load(const std::string& text) {
    // Same result as reading a string stream over the text, without copying it.
    TextLines lines(text);
    LoadLines(lines);
}

void CSVParser::LoadFromStream(std::istream& in) {
    // A fail state left by earlier reading would make the seek do nothing.
    in.clear();
    in.seekg(0, std::ios::beg);
    in.clear(); // a stream that cannot seek is read from where it stands
    CSVLineParser::StreamLines lines(in);
    LoadLines(lines);
}

bool CSVParser::LoadFromFile(const std::string& path) {
    if (path.empty())
        return false;
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return false;
    // Cleared only once the file is open, so a failed open keeps the old rows.
    m_rows.clear();
    LoadFromStream(in);
    m_fileName = path;
    return true;
}

CSVLineParser& CSVParser::GetAt(int row) {
    if (row < 0 || static_cast<std::size_t>(row) >= m_rows.size())
        throw Range{"Out of row range"};
    return *m_rows[static_cast<std::size_t>(row)];
}

const CSVLineParser& CSVParser::GetAt(int row) const {
    if (row < 0 || static_cast<std::size_t>(row) >= m_rows.size())
        throw Range{"Out of row range"};
    return *m_rows[static_cast<std::size_t>(row)];
}

const std::string& CSVParser::GetAt(int row, int col) const {
    return GetAt(row).GetAt(col);
}

// Row 4 in a table of two adds rows 2, 3 and 4. Records live on the heap, so references to them
// survive the growth of the vector.
CSVLineParser& CSVParser::GrowTo(int row) {
    if (row < 0)
        throw Range{"Out of row range"};
    while (m_rows.size() <= static_cast<std::size_t>(row))
        m_rows.push_back(std::make_unique<CSVLineParser>());
    return *m_rows[static_cast<std::size_t>(row)];
}

void CSVParser::SetAt(int row, const CSVLineParser& line) {
    GrowTo(row) = line;
}

void CSVParser::SetAt(int row, int col, const std::string& text) {
    if (row < 0)
        throw Range{"Out of row range"};
    if (col < 0)
        throw CSVLineParser::Range{"Out of colnum range"}; // checked first so nothing changes
    GrowTo(row).SetAt(col, text);
}

void CSVParser::SaveToStream(std::ostream& out) const {
    for (const auto& row : m_rows)
        row->WriteToStream(out);
}

bool CSVParser::SaveToFile(const std::string& path) const {
    const std::string& target = path.empty() ? m_fileName : path;
    if (target.empty())
        return false;
    return vexa::os::WriteFileReplacing(target, GetFullString());
}

std::string CSVParser::GetFullString() const {
    std::string out;
    for (const auto& row : m_rows) {
        row->AppendFullString(out);
        out += '\n';
    }
    return out;
}
