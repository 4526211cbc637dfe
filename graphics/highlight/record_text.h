#pragma once
// The '!' text lines of the highlight blocks in the line-text form.

#include "graphics/drawing/block_reader.h"
#include "graphics/storage/map_storage_helper.h"

#include <ostream>
#include <string>

// 1 with the text after the '!', 0 when the block ended first, -1 when the file ended or the '!' is missing.
inline int ReadTextLine(CBlockReader& reader, std::string& text) {
    if (!reader.Next())
        return reader.EndFound() ? 0 : -1;
    std::string line = reader.Line().str();
    if (!MapStorageHelper::ConvertString(line, true))
        return -1;
    text = line;
    return 1;
}

inline void WriteTextLine(std::ostream& out, std::string text) {
    MapStorageHelper::ConvertString(text, false);
    out << text << "\n";
}
