#pragma once
// The text file of the line-text page format: reads whole lines (a line feed ends a line and is removed, as
// is a carriage return before it, so pages written on Windows read alike) and writes printf-formatted text.
// Lines are delivered whole whatever their length; a long text never spills into the next field.
//
// A valid line is one that does not begin with '#' and holds at least one ASCII letter, digit or '!';
// comments, blank lines and lines of punctuation only are passed over by every valid-line read.
// A file object with no open file answers as at the end of the file.

#include <cstdio>
#include <string>
#include <vector>

class CRWFileEx {
public:
    // Open flags, combined with |. Without modeCreate a file is opened as it is; with it the file is made
    // anew (emptied when it exists).
    enum : unsigned {
        modeRead = 0x0000,
        modeWrite = 0x0001,
        modeReadWrite = 0x0002,
        modeCreate = 0x1000,
    };

    CRWFileEx() = default;
    // Opens the file; throws std::system_error (with errno) when it cannot.
    CRWFileEx(const std::string& path, unsigned openFlags);
    ~CRWFileEx();
    CRWFileEx(const CRWFileEx&) = delete;
    CRWFileEx& operator=(const CRWFileEx&) = delete;

    // False (and no file open) when the file cannot be opened; an open file is closed first.
    bool Open(const std::string& path, unsigned openFlags);
    void Close();
    bool IsOpen() const { return m_file != nullptr; }
    const std::string& GetFilePath() const { return m_path; }

    // ---- reading
    // The next line as it comes, without its line end; false at the end of the file or with no file open.
    bool ReadLine(std::string& line);
    // The next valid line; false at the end of the file.
    bool ReadValidLine(std::string& line);
    // The next valid line in the file's own buffer, valid until the next read; null at the end of the file.
    const char* operator()();
    // A line worth reading: not a comment ("#" first), and holding a letter, a digit or "!".
    static bool IsValidLine(const std::string& text);
    // Tab, line feed, space, '(', ')' and ';'.
    static bool IsSeparator(char c);
    // Trims the line, splits it at runs of spaces and appends every part to parts.
    static bool ReadValidData(const std::string& line, std::vector<std::string>& parts);

    // ---- writing
    // Formats like printf and writes the whole result, however long; answers the file.
    CRWFileEx& operator()(const char* format, ...) __attribute__((format(printf, 2, 3)));

private:
    std::FILE* m_file = nullptr;
    std::string m_path;
    std::string m_line;        // the buffer of operator()()
    char* m_getline = nullptr; // getline's buffer, reused across reads
    std::size_t m_getlineSize = 0;
};
