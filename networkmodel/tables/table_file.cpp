/*
 * Finds, reads, replaces and dates the files behind stored table names, and does the line-level
 * text work around them. Reading goes through FindTableFile, so only an existing regular file is
 * opened, whereas writing resolves the path alone because the target need not exist yet. The text
 * helpers keep nothing between calls except TextLines, which holds the part of the text not yet
 * handed out.
 */
#include "networkmodel/tables/table_file.h"

#include "platform/os/path_resolve.h"
#include "platform/os/whole_file.h"

#include <sys/stat.h>

#include <ctime>

namespace vexa::tables {

std::string FindTableFile(const std::string& path) {
    if (path.empty())
        return {};
    std::string resolved = vexa::os::ResolvePath(path);
    struct stat st {};
    // stat follows symbolic links, so a link to a regular file passes, while a folder gives the
    // empty result.
    if (::stat(resolved.c_str(), &st) != 0 || !S_ISREG(st.st_mode))
        return {};
    return resolved;
}

bool ReadTableFile(const std::string& path, std::string& text) {
    std::string resolved = FindTableFile(path);
    return !resolved.empty() && vexa::os::ReadWholeFile(resolved, text);
}

bool WriteTableFile(const std::string& path, const std::string& text) {
    if (path.empty())
        return false;
    return vexa::os::WriteFileReplacing(vexa::os::ResolvePath(path), text);
}

int64_t FileTimeOrNow(const std::string& resolvedPath) {
    struct stat st {};
    if (::stat(resolvedPath.c_str(), &st) != 0)
        return NowSeconds();
    return static_cast<int64_t>(st.st_mtime);
}

int64_t NowSeconds() {
    return static_cast<int64_t>(std::time(nullptr));
}

} // namespace vexa::tables

#include "core/text/csv_line_parser.h"
#include "core/text/stl_helper.h"

namespace vexa::tables {

void AppendCsvLine(std::string& out, std::initializer_list<std::string> fields) {
    CSVLineParser line;
    int i = 0;
    for (const std::string& f : fields)
        line.SetAt(i++, f);
    line.AppendFullString(out);
    out += '\n';
}

} // namespace vexa::tables

namespace vexa::tables {

void CutAtCr(std::string& line) {
    std::size_t cr = line.find('\r');
    if (cr != std::string::npos)
        line.resize(cr);
}

} // namespace vexa::tables

#include <algorithm>

namespace vexa::tables {

bool TextLines::Next(std::string_view& line) {
    if (m_rest.empty())
        return false;
    const std::size_t end = m_rest.find('\n');
    line = m_rest.substr(0, end);
    // Dropping the line feed along with the line means "a\nb" gives "a" and "b", while "a\n" gives
    // just "a" with no empty line after it.
    m_rest = end == std::string_view::npos ? std::string_view() : m_rest.substr(end + 1);
    return true;
}

std::size_t CountLines(std::string_view text) {
    // A closing line feed makes this one too high: "a\n" counts as 2 where Next gives one line.
    return static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n')) + 1;
}

} // namespace vexa::tables

namespace vexa::tables {

bool WriteTableText(std::ostream& out, const std::string& text) {
    if (out.fail())
        return false;
    out << text;
    return true;
}

bool ConvertRawText(std::istream& in, const std::function<bool(const std::string&, std::string&)>& convert,
                    std::string& stored) {
    const std::string text = StlHelper::fromStram(in);
    return !text.empty() && convert(text, stored);
}

} // namespace vexa::tables
