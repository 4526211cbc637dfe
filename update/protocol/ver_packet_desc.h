#pragma once

#include <string>

// One package description, read from a "Desc.ini" file. MD5 is only recorded; SHA256 (the archive's
// hex digest) is what a download is checked against before anything is unpacked.
class CVerPacketDesc {
public:
    CVerPacketDesc() { Reset(); }

    // Back to "not loaded": flags 0, numbers -1, texts empty.
    void Reset();
    // Reads the file; true (and loaded) even when keys are missing, which then take the file's defaults.
    bool Load(const std::string& path);

    bool loaded = false;
    int Reboot = 0;
    int WS = 0;
    std::string MD5;
    std::string SHA256;
    std::string NoteUrl;
    int MainVersion = -1;
    std::string releasetime;
    std::string PackageSize;
    int WSVersion = -1;
    std::string GUID;
};
