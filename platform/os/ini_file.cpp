#include "platform/os/ini_file.h"

#include "platform/os/file_lock.h"
#include "platform/os/path_resolve.h"
#include "platform/os/whole_file.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <cstdint>
#include <cstdlib>
#include <unordered_set>

namespace vexa::os::ini {

namespace {

constexpr std::string_view kBom = "\xEF\xBB\xBF";

std::string_view Trim(std::string_view s) {
    size_t b = s.find_first_not_of(" \t");
    if (b == std::string_view::npos)
        return {};
    size_t e = s.find_last_not_of(" \t");
    return s.substr(b, e - b + 1);
}

// The file as lines without their endings. CR LF, LF and a lone CR each end a line; the first
// ending found is the file's style, used for every line written back.
struct Doc {
    std::string bom;
    std::string eol = "\n";
    std::vector<std::string> lines;
};

// Splits text into lines without their endings; calls line(view) for each and answers the first ending.
template <class Line> std::string_view SplitLines(std::string_view rest, Line line) {
    std::string_view eol;
    while (!rest.empty()) {
        size_t cut = rest.find_first_of("\r\n");
        line(rest.substr(0, cut));
        if (cut == std::string_view::npos)
            break;
        size_t endLength = rest.substr(cut, 2) == "\r\n" ? 2 : 1;
        if (eol.empty())
            eol = rest.substr(cut, endLength);
        rest.remove_prefix(cut + endLength);
    }
    return eol;
}

std::string_view WithoutBom(std::string_view text) {
    return text.substr(0, kBom.size()) == kBom ? text.substr(kBom.size()) : text;
}

bool Load(const std::string& path, Doc& doc) {
    std::string text;
    if (!ReadWholeFile(path, text))
        return false;
    const std::string_view body = WithoutBom(text);
    if (body.size() != text.size())
        doc.bom = kBom;
    const std::string_view eol =
        SplitLines(body, [&](std::string_view line) { doc.lines.emplace_back(line); });
    if (!eol.empty())
        doc.eol = std::string(eol);
    return true;
}

// The file's lines as views into its text, for reading only: no string is made per line.
struct View {
    std::string text;
    std::vector<std::string_view> lines;
};

bool Load(const std::string& path, View& view) {
    if (!ReadWholeFile(path, view.text))
        return false;
    SplitLines(WithoutBom(view.text), [&](std::string_view line) { view.lines.push_back(line); });
    return true;
}

bool SectionHeader(std::string_view line, std::string_view& name) {
    line = Trim(line);
    if (line.empty() || line.front() != '[')
        return false;
    size_t close = line.find(']');
    if (close == std::string_view::npos)
        return false;
    name = Trim(line.substr(1, close - 1));
    return true;
}

bool KeyLine(std::string_view line, std::string_view& key, std::string_view& value) {
    line = Trim(line);
    if (line.empty() || line.front() == ';' || line.front() == '[')
        return false;
    size_t eq = line.find('=');
    if (eq == std::string_view::npos)
        return false;
    // "=value" has the empty key, which reads find as "".
    key = Trim(line.substr(0, eq));
    value = Trim(line.substr(eq + 1));
    return true;
}

// One pair of double quotes around a whole value is not part of it.
std::string_view Unquoted(std::string_view value) {
    if (value.size() >= 2 && value.front() == '"' && value.back() == '"')
        return value.substr(1, value.size() - 2);
    return value;
}

// The first section of that name: [begin, end) are the lines after its header. False when missing.
template <class Lines>
bool FindSection(const Lines& doc, std::string_view section, size_t& header, size_t& end) {
    for (size_t i = 0; i < doc.lines.size(); ++i) {
        std::string_view name;
        if (SectionHeader(doc.lines[i], name) && EqualNoCase(name, section)) {
            header = i;
            end = i + 1;
            while (end < doc.lines.size() && !SectionHeader(doc.lines[end], name))
                ++end;
            return true;
        }
    }
    return false;
}

template <class Lines>
bool FindKey(const Lines& doc, size_t begin, size_t end, std::string_view key, size_t& line,
             std::string_view* value = nullptr) {
    for (size_t i = begin; i < end; ++i) {
        std::string_view k, v;
        if (KeyLine(doc.lines[i], k, v) && EqualNoCase(k, key)) {
            line = i;
            if (value)
                *value = v;
            return true;
        }
    }
    return false;
}

// The form names compare in: the first of names equal without regard to ASCII case is listed.
std::string FoldCase(std::string_view s) {
    std::string out(s);
    for (char& c : out)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    return out;
}

bool HasLineBreak(std::string_view s) {
    return s.find_first_of("\r\n") != std::string_view::npos;
}

// A name the reader finds again: no line break, no outer blanks, and nothing that would part the line
// differently (']' ends a section name; '=' ends a key, ';' and '[' at its start make another line).
bool ReadableName(std::string_view name, bool section) {
    if (name.empty() || HasLineBreak(name) || Trim(name) != name)
        return false;
    if (section)
        return name.find(']') == std::string_view::npos;
    return name.find('=') == std::string_view::npos && name.front() != ';' && name.front() != '[';
}

// The value as stored: quoted when trimming or unquoting would otherwise change it on reading.
std::string Stored(std::string_view value) {
    if (Trim(value) != value || Unquoted(value) != value)
        return "\"" + std::string(value) + "\"";
    return std::string(value);
}

std::string FolderOf(const std::string& file) {
    size_t cut = file.find_last_of('/');
    if (cut == std::string::npos)
        return ".";
    return cut == 0 ? "/" : file.substr(0, cut);
}

// Writes follow a link to the file it names, so the rename replaces that file, not the link.
std::string WriteTarget(const std::string& path) {
    struct stat st {};
    if (::lstat(path.c_str(), &st) == 0 && S_ISLNK(st.st_mode)) {
        if (char* real = ::realpath(path.c_str(), nullptr)) {
            std::string out(real);
            std::free(real);
            return out;
        }
    }
    return path;
}

bool Save(const std::string& path, const Doc& doc) {
    std::string text = doc.bom;
    for (const std::string& line : doc.lines) {
        text += line;
        text += doc.eol;
    }
    return WriteFileReplacing(path, text);
}

// Read-modify-write of one file under the folder lock. The edit answers whether it changed the
// document; a missing file reaches it empty only when create is set.
template <class Edit> bool Modify(std::string_view path, bool create, Edit edit) {
    std::string target = WriteTarget(NativePath(path));
    if (target.empty())
        return false;
    // The folder rather than the file is locked because the rename replaces the file's inode.
    FileLock lock(FolderOf(target), FileLock::Kind::Folder);
    if (!lock.Held())
        return false;
    Doc doc;
    if (!Load(target, doc)) {
        if (errno != ENOENT)
            return false;
        if (!create)
            return true;
    } else if (::access(target.c_str(), W_OK) != 0) {
        return false;
    }
    if (!edit(doc))
        return true;
    return Save(target, doc);
}

} // namespace

std::optional<std::string> GetValue(std::string_view path, std::string_view section, std::string_view key) {
    View doc;
    size_t header, end, line;
    std::string_view value;
    if (!Load(NativePath(path), doc) || !FindSection(doc, section, header, end) ||
        !FindKey(doc, header + 1, end, key, line, &value))
        return std::nullopt;
    return std::string(Unquoted(value));
}

std::vector<std::string> SectionNames(std::string_view path) {
    std::vector<std::string> out;
    View doc;
    if (!Load(NativePath(path), doc))
        return out;
    std::unordered_set<std::string> seen;
    for (const std::string_view line : doc.lines) {
        std::string_view name;
        if (SectionHeader(line, name) && seen.insert(FoldCase(name)).second)
            out.emplace_back(name);
    }
    return out;
}

std::vector<std::string> KeyNames(std::string_view path, std::string_view section) {
    std::vector<std::string> out;
    std::unordered_set<std::string> seen;
    for (auto& [key, value] : SectionLines(path, section)) {
        if (seen.insert(FoldCase(key)).second)
            out.push_back(std::move(key));
    }
    return out;
}

std::vector<std::pair<std::string, std::string>> SectionLines(std::string_view path,
                                                              std::string_view section) {
    std::vector<std::pair<std::string, std::string>> out;
    View doc;
    size_t header, end;
    if (!Load(NativePath(path), doc) || !FindSection(doc, section, header, end))
        return out;
    for (size_t i = header + 1; i < end; ++i) {
        std::string_view k, v;
        if (KeyLine(doc.lines[i], k, v))
            out.emplace_back(std::string(k), std::string(v));
    }
    return out;
}

bool WriteValue(std::string_view path, std::string_view section, std::string_view key,
                std::string_view value) {
    if (!ReadableName(section, true) || !ReadableName(key, false) || HasLineBreak(value))
        return false;
    const std::string stored = Stored(value);
    return Modify(path, true, [&](Doc& doc) {
        size_t header, end, line;
        if (!FindSection(doc, section, header, end)) {
            doc.lines.push_back("[" + std::string(section) + "]");
            doc.lines.push_back(std::string(key) + "=" + stored);
            return true;
        }
        std::string_view old;
        if (FindKey(doc, header + 1, end, key, line, &old)) {
            if (old == stored)
                return false;
            std::string_view k, v;
            KeyLine(doc.lines[line], k, v);
            doc.lines[line] = std::string(k) + "=" + stored;
            return true;
        }
        // After the section's last non-blank line, so blank lines that part sections stay between them.
        size_t at = end;
        while (at > header + 1 && Trim(doc.lines[at - 1]).empty())
            --at;
        doc.lines.insert(doc.lines.begin() + static_cast<std::ptrdiff_t>(at),
                         std::string(key) + "=" + stored);
        return true;
    });
}

bool RemoveSection(std::string_view path, std::string_view section) {
    return Modify(path, false, [&](Doc& doc) {
        size_t header, end;
        if (!FindSection(doc, section, header, end))
            return false;
        doc.lines.erase(doc.lines.begin() + static_cast<std::ptrdiff_t>(header),
                        doc.lines.begin() + static_cast<std::ptrdiff_t>(end));
        return true;
    });
}

bool RemoveKey(std::string_view path, std::string_view section, std::string_view key) {
    return Modify(path, false, [&](Doc& doc) {
        size_t header, end, line;
        if (!FindSection(doc, section, header, end) || !FindKey(doc, header + 1, end, key, line))
            return false;
        doc.lines.erase(doc.lines.begin() + static_cast<std::ptrdiff_t>(line));
        return true;
    });
}

int ParseInt(std::string_view text) {
    text = Trim(text);
    bool negative = false;
    if (!text.empty() && (text.front() == '-' || text.front() == '+')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    uint32_t value = 0; // wraps: the digits are read modulo 2^32
    for (char c : text) {
        if (c < '0' || c > '9')
            break;
        value = value * 10u + static_cast<uint32_t>(c - '0');
    }
    if (negative)
        value = 0u - value;
    return static_cast<int32_t>(value);
}

double ParseDouble(std::string_view text) {
    text = Trim(text);
    if (!text.empty() && text.front() == '+')
        text.remove_prefix(1);
    double value = 0;
    auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    (void)ptr;
    return ec == std::errc() ? value : 0.0;
}

} // namespace vexa::os::ini
