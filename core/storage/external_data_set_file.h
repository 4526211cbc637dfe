#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

// "External.dataset" in a layout's data sets folder: one external data set per line, the folder
// path, optionally "|" and a display name. Readers take the file as it stands (a rename replaces it
// whole, so they never see it half written); writers hold the data sets folder's lock across their
// read and rewrite, so writers in other threads or processes lose no entry.
namespace ExternalDataSetFile {

constexpr const char* kFileName = "External.dataset";

// The entry lines of the file's bytes: lines end at LF and lose one trailing CR; empty lines and
// lines beginning with '!' are comments; a line beginning with the byte 0xFF ends the list.
std::vector<std::string> EntryLines(std::string_view bytes);

// The entry lines of the file in folder; a missing file has none. False when the file exists but
// cannot be read.
bool ReadLines(const std::string& folder, std::vector<std::string>& lines);

// Appends one line to the file, created when missing. False when the write fails.
bool Append(const std::string& folder, const std::string& line);

// Rewrites the file with the entry lines keep answers true for, each ended by LF; comments are not
// carried over. A missing file is created empty. False, the file unchanged, when it cannot be read or
// written.
bool Rewrite(const std::string& folder, const std::function<bool(const std::string& line)>& keep);

} // namespace ExternalDataSetFile
