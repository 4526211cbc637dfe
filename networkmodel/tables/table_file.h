#pragma once

#include <cstdint>
#include <string>

// File access shared by the device tables. Stored names may come from Windows, so every path is
// found without regard to case before it is opened or replaced; saves go to a temporary file that is
// renamed into place, so a failed save keeps the old file.
namespace vexa::tables {

// The existing file a stored name means, or "" when there is none.
std::string FindTableFile(const std::string& path);

// The whole file behind a stored name; false when it is missing or cannot be read.
bool ReadTableFile(const std::string& path, std::string& text);

// Replaces the file behind a stored name (an existing one of another case included) with text.
bool WriteTableFile(const std::string& path, const std::string& text);

// Modification time of an existing file in seconds since 1970, or the current time when it cannot
// be read.
int64_t FileTimeOrNow(const std::string& resolvedPath);
int64_t NowSeconds();

} // namespace vexa::tables

#include <initializer_list>

namespace vexa::tables {

// Appends one CSV record of the table files (fields quoted where needed) and a line feed.
void AppendCsvLine(std::string& out, std::initializer_list<std::string> fields);

} // namespace vexa::tables

namespace vexa::tables {

// Cuts a line of the older table layouts at its first carriage return.
void CutAtCr(std::string& line);

} // namespace vexa::tables

#include "core/text/csv_line_parser.h"

#include <string_view>

namespace vexa::tables {

// The lines of a text in memory, as std::getline would give them from a stream.
class TextLines final : public CSVLineParser::LineSource {
public:
    explicit TextLines(std::string_view text) : m_rest(text) {}
    bool Next(std::string_view& line) override;

private:
    std::string_view m_rest;
};

// Line feeds in text, plus one: an upper bound of the lines TextLines gives.
std::size_t CountLines(std::string_view text);

} // namespace vexa::tables

#include <functional>
#include <istream>
#include <ostream>

namespace vexa::tables {

// Writes a table's text to a stream that is still usable; false, nothing written, otherwise.
bool WriteTableText(std::ostream& out, const std::string& text);

// The whole raw text of a stream (from its start) converted to a table's stored form by convert, the
// call into the outside parser; false for an empty text or when convert declines.
bool ConvertRawText(std::istream& in, const std::function<bool(const std::string&, std::string&)>& convert,
                    std::string& stored);

} // namespace vexa::tables
