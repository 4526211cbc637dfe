#pragma once

#include <string>

// Whole-file reading and writing and last-modified times. Times are automation dates: days since
// midnight of 30 December 1899, local time, to the second.
class FileHelper {
public:
    // Replaces the file's contents with text, byte for byte. The text goes to a temporary file in the
    // same folder that is renamed into place, so a failed write never leaves a half-written file.
    static bool SetFile(const std::string& path, const std::string& text);
    static bool GetFileOnly(const std::string& path, std::string& text);
    // Reads with carriage-return line-feed pairs turned into line feeds.
    static bool GetFileByTxtOnly(const std::string& path, std::string& text);
    // Last-write time of the first entry the path (wildcards allowed) finds; 0.0 when none.
    static double GetFileTime(const std::string& path);
    // 2 not found; 1 when knownTime is at or after the file's time; otherwise 0, and knownTime (when
    // given) receives the file's time.
    static int CheckFileTime(const std::string& path, double* knownTime);
    // CheckFileTime, then the contents when the file is newer: 0 read, 1 unchanged, 2 missing or unreadable.
    static int GetFile(const std::string& path, std::string& text, double* knownTime);
    static bool GetFileModifyTime(const std::string& path, double* time);
};
