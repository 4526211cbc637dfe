/*
 * Stores the driver parameters as one CSV record and reads them back. Fields are known by position
 * alone, so save and load must walk head, texts, numbers and script in the same order, and
 * kDriverFieldCount must agree with the array sizes. load checks head and count before it changes
 * a member.
 */
#include "core/storage/driver_cli_param.h"

#include "core/storage/decimal_field.h"
#include "core/text/csv_line_parser.h"

#include <sstream>

namespace {
constexpr const char* kDriverHead = "DriverCliParam:4.1";
constexpr int kDriverFieldCount = 13;
} // namespace

bool CDriverCliParam::save(std::ostream& out) const {
    CSVLineParser record(kDriverHead);
    int field = 1;
    for (const std::string& text : m_texts)
        record.SetAt(field++, text);
    for (int number : m_numbers)
        record.SetAt(field++, std::to_string(number));
    std::ostringstream script;
    m_script.save(script);
    record.SetAt(field, script.str());
    out << record.GetFullString() << '\n';
    out.flush();
    return true;
}

bool CDriverCliParam::load(std::istream& in) {
    CSVLineParser record;
    if (!record.ReadFromStream(in) || record.GetAt(0) != kDriverHead || record.size() < kDriverFieldCount)
        return false;
    int field = 1;
    for (std::string& text : m_texts)
        text = record.GetAt(field++);
    for (int& number : m_numbers)
        number = DecimalField::Parse(record.GetAt(field++));
    // field is 12 here (1 + 6 + 5), the last of the thirteen.
    std::istringstream script(record.GetAt(field));
    (void)m_script.load(script); // the record stands without its script
    return true;
}
