#pragma once

#include <cstddef>
#include <istream>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

// One CSV record: a list of field texts, read from and written to one record of text.
//
// Reading: a comma outside quotes ends a field. A double quote at the start of a field opens a quoted
// stretch; elsewhere two double quotes give one literal quote and a single one switches quoting on or
// off, so a"b,c"d is the one field ab,cd. Reading stops at an embedded NUL; an unterminated quote runs
// to the end of the text. A record always has at least one field. Read from a stream or a table, a
// field quoted from its start continues over line breaks until its closing quote (to the end of the
// input when there is none); a quote opened inside a field ends with its line.
// Writing: fields holding a comma, quote, carriage return or line feed are quoted with quotes doubled,
// so every record written reads back as the same fields, line breaks inside fields included.
class CSVLineParser {
public:
    struct Range {
        std::string msg;
    };

    // Supplies the lines of a record that continues over line breaks inside quotes.
    class LineSource {
    public:
        // The next line without its line feed; the view stays valid until the next call.
        virtual bool Next(std::string_view& line) = 0;

    protected:
        ~LineSource() = default;
    };

    // The lines of a stream, as std::getline gives them.
    class StreamLines final : public LineSource {
    public:
        explicit StreamLines(std::istream& in) : m_in(in) {}
        bool Next(std::string_view& line) override;

    private:
        std::istream& m_in;
        std::string m_buf;
    };

    CSVLineParser(const std::string& line = std::string());

    void SetFullString(const std::string& line);
    unsigned int size() const { return static_cast<unsigned int>(m_fields.size()); }
    const std::string& GetAt(int i) const;
    void SetAt(int i, const std::string& text);
    std::string GetFullString() const;
    // Reads one record: a line (carriage returns at its ends removed), continued over further lines
    // while a quoted field is open. False at the end of the stream, fields unchanged.
    bool ReadFromStream(std::istream& in);
    void WriteToStream(std::ostream& out) const;
    bool swapColumn(int i, int j);

    // Reads one record from src, reserving room for fieldsHint fields; false when src has no line.
    bool ReadRecord(LineSource& src, std::size_t fieldsHint);
    // Appends the record as written by GetFullString.
    void AppendFullString(std::string& out) const;

private:
    friend class CSVParser;
    struct NoFields {};
    // A record without fields yet, filled at once by ReadRecord.
    explicit CSVLineParser(NoFields) {}

    std::vector<std::string> m_fields;
};
