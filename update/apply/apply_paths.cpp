/*
 * Decides which paths an update may touch below an installation root. Paths are cut at '/' and
 * judged component by component, so a name that merely begins like a reserved one is not caught.
 * IsAllowedPackagePath joins the safety and bookkeeping checks, and IsAllowedArchiveEntry applies
 * it to what follows the staging prefix. These work on text alone; ParentsAreFolders looks at the
 * disk.
 */
#include "update/apply/apply_paths.h"

#include <sys/stat.h>
#include <vector>

namespace vexa::update {

std::string Lower(std::string text) {
    for (char& c : text)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    return text;
}

namespace {

// Keeps empty pieces, which is how IsSafeRelative notices doubled and trailing slashes: "a//b/"
// gives "a", "", "b", "". An empty text gives one empty piece, so callers may read parts[0]
// without a size check.
std::vector<std::string> Components(const std::string& relative) {
    std::vector<std::string> parts;
    size_t start = 0;
    for (;;) {
        size_t slash = relative.find('/', start);
        parts.push_back(
            relative.substr(start, slash == std::string::npos ? std::string::npos : slash - start));
        if (slash == std::string::npos)
            return parts;
        start = slash + 1;
    }
}

bool EndsWith(const std::string& text, const std::string& tail) {
    return text.size() >= tail.size() && text.compare(text.size() - tail.size(), tail.size(), tail) == 0;
}

std::string Slashed(const std::string& folder) {
    std::string out = folder;
    while (!out.empty() && (out.back() == '/' || out.back() == '\\'))
        out.pop_back();
    return out + "/";
}

} // namespace

std::string StateFolder(const std::string& rootFolder) {
    return Slashed(rootFolder) + ".update/";
}

std::string JournalPath(const std::string& rootFolder) {
    return StateFolder(rootFolder) + "journal";
}

std::string BackupFolder(const std::string& rootFolder) {
    return StateFolder(rootFolder) + "backup/";
}

bool IsSafeRelative(const std::string& relative) {
    if (relative.empty() || relative.front() == '/')
        return false;
    // unsigned char matters: where char is signed, the bytes of UTF-8 letters would be negative
    // and fall below 0x20.
    for (unsigned char c : relative)
        if (c < 0x20 || c == 0x7f || c == '\\')
            return false;
    for (const std::string& part : Components(relative))
        if (part.empty() || part == "." || part == "..")
            return false;
    return true;
}

bool IsBookkeeping(const std::string& relative) {
    std::vector<std::string> parts = Components(Lower(relative));
    const std::string& first = parts[0];
    if (first == ".update" || first == "updates")
        return true;
    if (parts.size() >= 2) {
        const std::string& second = parts[1];
        if (first == "conf" && second == "updateparams.ini")
            return true;
        if (first == "bin" && (second == "tempnewprogram" || second == "checkupdate"))
            return true;
    }
    for (const std::string& part : parts)
        if (EndsWith(part, kApplyTempSuffix))
            return true;
    return false;
}

bool IsAllowedPackagePath(const std::string& relative) {
    return IsSafeRelative(relative) && !IsBookkeeping(relative);
}

bool IsAllowedArchiveEntry(const std::string& name) {
    std::string path = name;
    for (char& c : path)
        if (c == '\\')
            c = '/';
    // The extraction drops "." and empty components, so they are skipped on the way to the prefix.
    std::vector<std::string> parts = Components(path);
    size_t i = 0;
    for (const char* want : {"ws", "newprogram"}) {
        while (i < parts.size() && (parts[i].empty() || parts[i] == "."))
            ++i;
        // A path that leaves the prefix or ends inside it is not judged here; "ws/readme" stops in
        // the second round.
        if (i == parts.size() || Lower(parts[i]) != want)
            return true;
        ++i;
    }
    // Rebuilds what follows the prefix: "WS\newprogram\bin\" first gives "bin/" and then "bin".
    // Without the trimming, the slash that ends a folder entry would count as an empty component
    // and be refused.
    std::string rest;
    for (size_t k = i; k < parts.size(); ++k)
        rest += (k == i ? "" : "/") + parts[k];
    while (!rest.empty() && rest.back() == '/')
        rest.pop_back();
    return rest.empty() || IsAllowedPackagePath(rest);
}

bool ParentsAreFolders(const std::string& rootFolder, const std::string& relative) {
    std::vector<std::string> parts = Components(relative);
    std::string path = Slashed(rootFolder);
    // The last component is left out: for "bin/x/a" the folders bin and bin/x are looked at, for
    // "a" none.
    for (size_t i = 0; i + 1 < parts.size(); ++i) {
        path += parts[i];
        struct stat st;
        if (::lstat(path.c_str(), &st) != 0 || !S_ISDIR(st.st_mode))
            return false;
        path += '/';
    }
    return true;
}

} // namespace vexa::update
