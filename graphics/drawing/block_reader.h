#pragma once
// Reading one value line after another of a line-text block, for the property sets and drawing objects.

#include "graphics/storage/map_storage_helper.h"

#include <sstream>

class CRWFileEx;

class CBlockReader {
public:
    explicit CBlockReader(CRWFileEx& file) : m_file(file) {}

    // The next value line into the stream; false at the block's "[END]" or the end of the file.
    bool Next() { return MapStorageHelper::ReadLine(m_file, m_line, m_endFound); }
    // The next line's value extracted into v: 1 done, 0 the block ended ("[END]"), -1 the file ended or the
    // line did not parse.
    // A value that does not parse leaves v as it was.
    template <class T> int Value(T& v) {
        if (!Next())
            return m_endFound ? 0 : -1;
        T read{};
        if (!(m_line >> read))
            return -1;
        v = read;
        return 1;
    }
    // Value for each in turn, stopping at the first that does not answer 1; answers that result.
    template <class... T> int Values(T&... v) {
        int r = 1;
        ((r = r == 1 ? Value(v) : r), ...);
        return r;
    }
    // Passes over the lines left up to "[END]"; true when it came.
    bool SkipToEnd() {
        while (Next()) {
        }
        return m_endFound;
    }
    bool EndFound() const { return m_endFound; }
    std::istringstream& Line() { return m_line; }

private:
    CRWFileEx& m_file;
    std::istringstream m_line;
    bool m_endFound = false;
};
