#pragma once

#include "core/text/csv_line_parser.h"

#include <istream>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

// A table of CSV records read from or written to a string, a stream or a file.
class CSVParser {
public:
    struct Range {
        std::string msg;
    };

    CSVParser(const std::string& text = std::string());
    CSVParser(const CSVParser& other);
    CSVParser& operator=(const CSVParser& other);
    ~CSVParser() = default;

    void Load(const std::string& text);
    // Reads from the beginning of the stream; rows already held stay in front of the new ones.
    void LoadFromStream(std::istream& in);
    // Replaces the rows; false (nothing changed) for an empty path or a file that cannot be read.
    bool LoadFromFile(const std::string& path);

    unsigned int size() const { return static_cast<unsigned int>(m_rows.size()); }
    // The largest field count of any line read; rows set later do not change it.
    unsigned int column() const { return m_column; }

    CSVLineParser& GetAt(int row);
    const CSVLineParser& GetAt(int row) const;
    const std::string& GetAt(int row, int col) const;
    void SetAt(int row, const CSVLineParser& line);
    void SetAt(int row, int col, const std::string& text);

    void SaveToStream(std::ostream& out) const;
    // An empty path means the file last loaded. The file is replaced whole or not at all.
    bool SaveToFile(const std::string& path) const;
    std::string GetFullString() const;

private:
    void LoadLines(CSVLineParser::LineSource& src);
    CSVLineParser& GrowTo(int row);

    std::vector<std::unique_ptr<CSVLineParser>> m_rows;
    std::string m_fileName;
    unsigned int m_column = 0;
};
