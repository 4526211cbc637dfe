#pragma once
// UTF-8 and the legacy code pages of RTF text: which code page a font's character set stands for, and byte strings in
// such a code page to and from UTF-8 through iconv. One converter per code page is kept per object, so an
// object serves one thread.

#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <string_view>

namespace vexa::ui::rtf {

// UTF-8 as the codec writes and walks it. A surrogate or a value past U+10FFFF is written as U+FFFD.
void AppendUtf8(std::string& out, uint32_t cp);
// The code point at i, i moved past it; a malformed sequence reads as U+FFFD for one byte (valid false).
uint32_t NextCodePoint(std::string_view s, size_t& i, bool* valid = nullptr);
bool IsValidUtf8(std::string_view s);

// The code page of an RTF/LOGFONT character set; ansiCodePage for ANSI_CHARSET, DEFAULT_CHARSET and sets
// without one of their own.
int CodePageOfCharset(int charset, int ansiCodePage);

class CodePageConverter {
public:
    CodePageConverter() = default;
    ~CodePageConverter();
    CodePageConverter(const CodePageConverter&) = delete;
    CodePageConverter& operator=(const CodePageConverter&) = delete;

    // Appends bytes of the code page to out as UTF-8. A byte sequence the code page does not define becomes
    // U+FFFD, one per byte; an unknown code page reads as Windows-1252.
    void Decode(int codePage, std::string_view bytes, std::string& out);
    // The code page's bytes for utf8; false when some character has none there (out then undefined).
    bool Encode(int codePage, std::string_view utf8, std::string& out);

private:
    void* Open(int codePage, bool toUtf8);
    std::map<std::pair<int, bool>, void*> m_open;
};

} // namespace vexa::ui::rtf
