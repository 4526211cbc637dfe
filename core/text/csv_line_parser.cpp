#include "core/text/csv_line_parser.h"

#include <array>
#include <utility>

namespace {

struct ParseState {
    bool inQuotes = false;
    bool fieldStart = true;
    bool quotedField = false; // the open quote began its field, as the writer quotes
    bool stopped = false;     // an embedded NUL ended the record
};

// Bytes that interrupt a run of plain characters outside and inside quotes.
constexpr std::array<bool, 256> MakeTable(bool inQuotes) {
    std::array<bool, 256> t{};
    t[static_cast<unsigned char>('"')] = true;
    t[0] = true;
    if (!inQuotes)
        t[static_cast<unsigned char>(',')] = true;
    return t;
}
constexpr std::array<bool, 256> kStopOutside = MakeTable(false);
constexpr std::array<bool, 256> kStopInside = MakeTable(true);

// Parses text into fields; fields.back() is the field being read.
void Feed(std::string_view text, std::vector<std::string>& fields, ParseState& st) {
    const char* p = text.data();
    const std::size_t n = text.size();
    std::size_t i = 0;
    while (i < n) {
        const std::array<bool, 256>& stop = st.inQuotes ? kStopInside : kStopOutside;
        std::size_t run = i;
        while (run < n && !stop[static_cast<unsigned char>(p[run])])
            ++run;
        if (run > i) {
            fields.back().append(p + i, run - i);
            st.fieldStart = false;
            i = run;
            if (i == n)
                break;
        }
        const char c = p[i];
        if (c == '\0') {
            st.stopped = true;
            return;
        }
        if (c == ',') {
            fields.emplace_back();
            st.fieldStart = true;
            ++i;
            continue;
        }
        // A double quote.
        if (st.fieldStart && !st.inQuotes) {
            st.inQuotes = true;
            st.quotedField = true;
        } else if (i + 1 < n && p[i + 1] == '"') {
            fields.back() += '"';
            ++i;
        } else {
            st.inQuotes = !st.inQuotes;
            st.quotedField = false;
        }
        st.fieldStart = false;
        ++i;
    }
}

std::string_view TrimTrailingCr(std::string_view line) {
    std::size_t n = line.size();
    while (n > 0 && line[n - 1] == '\r')
        --n;
    return line.substr(0, n);
}

bool NeedsQuotes(const std::string& field) {
    return field.find_first_of(",\"\r\n") != std::string::npos;
}

} // namespace

bool CSVLineParser::StreamLines::Next(std::string_view& line) {
    if (!std::getline(m_in, m_buf))
        return false;
    line = m_buf;
    return true;
}

CSVLineParser::CSVLineParser(const std::string& line) {
    SetFullString(line);
}

void CSVLineParser::SetFullString(const std::string& line) {
    m_fields.clear();
    m_fields.emplace_back();
    ParseState st;
    Feed(line, m_fields, st);
}

const std::string& CSVLineParser::GetAt(int i) const {
    if (i < 0 || static_cast<std::size_t>(i) >= m_fields.size())
        throw Range{"Out of colnum range"};
    return m_fields[static_cast<std::size_t>(i)];
}

void CSVLineParser::SetAt(int i, const std::string& text) {
    if (i < 0)
        throw Range{"Out of colnum range"};
    if (static_cast<std::size_t>(i) >= m_fields.size())
        m_fields.resize(static_cast<std::size_t>(i) + 1);
    m_fields[static_cast<std::size_t>(i)] = text;
}

void CSVLineParser::AppendFullString(std::string& out) const {
    for (std::size_t i = 0; i < m_fields.size(); ++i) {
        if (i > 0)
            out += ',';
        const std::string& f = m_fields[i];
        if (!NeedsQuotes(f)) {
            out += f;
            continue;
        }
        out += '"';
        for (char ch : f) {
            if (ch == '"')
                out += '"';
            out += ch;
        }
        out += '"';
    }
}

std::string CSVLineParser::GetFullString() const {
    std::string out;
    AppendFullString(out);
    return out;
}

bool CSVLineParser::ReadRecord(LineSource& src, std::size_t fieldsHint) {
    std::string_view line;
    if (!src.Next(line))
        return false;
    while (!line.empty() && line.front() == '\r')
        line.remove_prefix(1);
    std::vector<std::string>& fields = m_fields;
    fields.clear();
    fields.reserve(fieldsHint > 0 ? fieldsHint : 1);
    fields.emplace_back();
    ParseState st;
    for (;;) {
        std::string_view core = TrimTrailingCr(line);
        Feed(core, fields, st);
        // Only a field quoted from its start, as the writer writes one, goes on over the line break
        // (its carriage returns are content then). A stray quote inside a field, such as an inch
        // mark in a device description, ends with its line, so it never swallows the rows behind it.
        if (st.stopped || !st.inQuotes || !st.quotedField)
            break;
        std::string& field = fields.back();
        const std::size_t keep = field.size();
        field.append(line.size() - core.size(), '\r');
        field += '\n';
        if (!src.Next(line)) {
            field.resize(keep); // an unterminated quote: the record ends with the text
            break;
        }
    }
    return true;
}

bool CSVLineParser::ReadFromStream(std::istream& in) {
    StreamLines lines(in);
    return ReadRecord(lines, m_fields.size());
}

void CSVLineParser::WriteToStream(std::ostream& out) const {
    out << GetFullString() << std::endl;
}

bool CSVLineParser::swapColumn(int i, int j) {
    const int n = static_cast<int>(m_fields.size());
    if (i < 0 || j < 0 || i >= n || j >= n)
        return false;
    if (i != j)
        std::swap(m_fields[static_cast<std::size_t>(i)], m_fields[static_cast<std::size_t>(j)]);
    return true;
}
