#pragma once
// Legacy code pages of RTF text: which code page a font's character set stands for, and byte strings in
// such a code page to and from UTF-8 through iconv. One converter per code page is kept per object, so an
// object serves one thread.

#include <map>
#include <string>
#include <string_view>

namespace vexa::ui::rtf {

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
