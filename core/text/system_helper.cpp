/*
 * Gathers small system services: identifiers, temporary paths, disk sizes, dates, error texts,
 * mounting a share and writing CSV. The functions keep no state between calls, and much of the
 * work is passed on to vexa::os. Failure shows in the return value, as an empty string, a fallback
 * text, false or 0. GetGuidTempPath takes its folder name from OVCreateGuid, and the table form of
 * SaveCSVFile flattens its rows for the form that writes.
 */
#include "core/text/system_helper.h"

#include "core/text/utf8.h"
#include "platform/os/process.h"
#include "platform/os/system_info.h"
#include "platform/os/whole_file.h"

#include <cstdio>
#include <ctime>
#include <unistd.h>

std::string OVCreateGuid() {
    unsigned char b[16];
    if (!vexa::os::RandomBytes(b, sizeof b))
        return std::string();
    // Only the upper four bits are fixed and the lower four stay random: 0xAB becomes 0x4B. The
    // next line fixes two bits, so 0xFF becomes 0xBF.
    b[6] = static_cast<unsigned char>((b[6] & 0x0F) | 0x40); // version 4: random
    b[8] = static_cast<unsigned char>((b[8] & 0x3F) | 0x80); // the standard variant
    // 32 digits, 4 hyphens and 2 braces make 38 characters, plus the terminating NUL.
    char text[39];
    std::snprintf(text, sizeof text, "{%02X%02X%02X%02X-%02X%02X-%02X%02X-%02X%02X-%02X%02X%02X%02X%02X%02X}",
                  b[0], b[1], b[2], b[3], b[4], b[5], b[6], b[7], b[8], b[9], b[10], b[11], b[12], b[13],
                  b[14], b[15]);
    return text;
}

std::string OVGetCpuID() {
    std::string vendor;
    uint32_t features = 0;
    if (!vexa::os::CpuIdentity(vendor, features))
        return std::string();
    return vendor + "-" + std::to_string(features);
}

std::string OVGetComputerName() {
    std::string name = vexa::os::HostName();
    return name.empty() ? "unknown" : name;
}

std::string GetTempFileOfTempPath(const std::string& prefix, const std::string& suffix) {
    // Only the first three characters name the file, and they never lead out of the folder.
    std::string head = prefix.substr(0, vexa::text::Utf8CutLength(prefix, 3));
    for (char& ch : head)
        if (ch == '/' || ch == '\\')
            ch = '_';
    std::string path = vexa::os::CreateUniqueFile(vexa::os::TempFolder(), head, ".tmp");
    if (path.empty())
        return std::string();
    ::unlink(path.c_str());
    return path + suffix;
}

std::string GetGuidTempPath() {
    std::string guid = OVCreateGuid();
    // Without this test an empty GUID would make the path the temporary folder itself.
    if (guid.empty())
        return std::string();
    std::string folder = vexa::os::TempFolder() + guid;
    if (!vexa::os::MakePrivateFolder(folder))
        return std::string();
    return folder + "/";
}

bool GetFolderSize(const std::string& path, int64_t& size) {
    return vexa::os::FolderSize(path, size);
}

bool GetDriverTolSize(const std::string& path, int64_t& size) {
    return vexa::os::DriveTotalSize(path, size);
}

bool GetDriverAvailableSpace(const std::string& path, int64_t& size) {
    return vexa::os::DriveAvailableSpace(path, size);
}

double VariantTimeFromUnixSeconds(int64_t seconds) {
    constexpr double kDaysFrom1899To1970 = 25569.0;
    // A day has 86,400 seconds and the time of day is the fraction: 129,600 seconds give 25570.5,
    // noon on 2 January 1970.
    return kDaysFrom1899To1970 + static_cast<double>(seconds) / 86400.0;
}

double GetCurrentSystemTime() {
    return VariantTimeFromUnixSeconds(static_cast<int64_t>(std::time(nullptr)));
}

std::string FormatMessageA(uint32_t code, const void* /*module*/) {
    std::string text = vexa::os::ErrorText(static_cast<int>(code));
    if (text.empty())
        return "Unknown error!";
    text.resize(vexa::text::Utf8CutLength(text, 1023));
    return text;
}

namespace {

// The share as a location GIO mounts: a UNC name (either separator) becomes an smb:// location; a
// location with a scheme stays.
std::string ShareLocation(std::string share) {
    if (share.find("://") != std::string::npos)
        return share;
    for (char& c : share)
        if (c == '\\')
            c = '/';
    const std::size_t start = share.find_first_not_of('/');
    return start == std::string::npos ? std::string() : "smb://" + share.substr(start);
}

bool HasLineBreak(const std::string& text) {
    return text.find_first_of("\r\n") != std::string::npos;
}

} // namespace

int OpenShareFolder(const char* share, const char* user, const char* password, std::string& error) {
    // Null pointers count as empty texts here and below; only an empty share is an error.
    const std::string location = ShareLocation(share ? share : "");
    if (location.empty()) {
        error = "No share was given.";
        return 0;
    }
    std::string name = user ? user : "";
    const std::string secret = password ? password : "";
    // One answer a line: a line break would shift the answers to the mount's questions.
    if (HasLineBreak(name) || HasLineBreak(secret)) {
        error = "The user name or password holds a line break.";
        return 0;
    }
    // "DOMAIN\user" names the domain as the share command took it.
    std::string domain;
    // "WORK\anna" splits into domain "WORK" and name "anna". The line break test above ran on the
    // whole name, so it covers the domain too.
    if (const std::size_t cut = name.find('\\'); cut != std::string::npos) {
        domain = name.substr(0, cut);
        name.erase(0, cut + 1);
    }
    // The mount asks for user, domain and password in turn on its standard input; nothing secret goes
    // on its command line, where every user of the machine could read it.
    int exitCode = -1;
    vexa::os::ProcessStart start;
    start.argv = {"gio", "mount", location};
    // Without a domain its line is still sent, empty, so that the password stays the third answer.
    start.input = name + "\n" + domain + "\n" + secret + "\n";
    start.wait = true;
    start.timeoutMs = 60000;
    // exitCode is a local variable, so the call has to be finished with it before this function
    // returns; keep wait set as long as this pointer is passed.
    start.exitCode = &exitCode;
    if (!vexa::os::StartProcess(start)) {
        error = "The share could not be mounted: the program \"gio\" could not be started.";
        return 0;
    }
    if (exitCode != 0) {
        // A negative code, which is also the starting value, is reported as a timeout, and a
        // positive one as a failed mount.
        error = exitCode < 0 ? "The share did not answer in time." : "The share could not be mounted.";
        return 0;
    }
    return 1;
}

bool SaveCSVFile(int columns, const std::vector<std::string>& cells, const std::string& path) {
    // This also keeps the remainder below from dividing by zero.
    if (columns < 1)
        return false;
    std::string out;
    for (std::size_t i = 0; i < cells.size(); ++i) {
        // Each cell is quoted, so commas and line breaks inside it stay part of the field; an
        // inner quote is doubled.
        out += '"';
        for (char ch : cells[i]) {
            if (ch == '"')
                out += '"';
            out += ch;
        }
        out += '"';
        // With two columns, the cells a, b, c give "a","b" and a line feed, then "c" and a comma.
        out += (i + 1) % static_cast<std::size_t>(columns) == 0 ? '\n' : ',';
    }
    return vexa::os::WriteFileReplacing(path, out);
}

bool SaveCSVFile(const std::vector<std::string>& header, const std::vector<std::vector<std::string>>& rows,
                 const std::string& path) {
    // Lines are cut by the header's length, not by row, so each row needs as many cells as the
    // header. With a header of two, a row of one cell would pull the next row's first cell onto
    // its line. An empty header gives zero columns and so false.
    std::vector<std::string> cells(header);
    for (const auto& row : rows)
        cells.insert(cells.end(), row.begin(), row.end());
    return SaveCSVFile(static_cast<int>(header.size()), cells, path);
}
