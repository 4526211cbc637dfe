/*
 * Walks a note from one '<' to the next and rebuilds it as HTML from a short list of accepted
 * tags. At each '<' Filter tries breaks, then plain tags, then links through ParseLink; a match
 * first flushes the pending text through AppendText, then emits the markup. What matches nothing
 * stays in the pending text and is escaped with it. A stack of open tags decides which closing
 * tags are accepted and which are added at the end. Tags must match exactly in case and spacing,
 * apart from extra blanks between link attributes.
 */
#include "networkmodel/path/log_note_html_filter.h"

#include <algorithm>
#include <cctype>
#include <string_view>
#include <vector>

namespace {

// Compared with the whole class value, so two classes in one attribute don't match.
constexpr std::string_view kLinkClasses[] = {
    "next_hop",  "acl",          "vrf",          "pbr",      "nat",
    "telnet",    "path_option",  "live_path",    "view_rt",  "compare_rt",
    "add_fixup", "retrieve_log", "discover_log", "discover", "global_option",
};

enum class Tag { Span, List, Item, Link };

struct TagText {
    Tag tag;
    std::string_view open;
    std::string_view close;
};

// Each Tag but Link needs a row here, since the closing loop of Filter looks up its end tag in
// this table.
constexpr TagText kPlainTags[] = {
    {Tag::Span, "<span style=\"color:red\">", "</span>"},
    {Tag::List, "<ul>", "</ul>"},
    {Tag::Item, "<li>", "</li>"},
};
constexpr std::string_view kLinkOpen = "<a href=\"javascript:void(0);\"";
constexpr std::string_view kLinkClose = "</a>";
constexpr std::string_view kBreaks[] = {"<br/>", "<br />", "<br>"};

bool IsAsciiAlpha(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}
bool IsAsciiDigit(char c) {
    return c >= '0' && c <= '9';
}
bool IsHexDigit(char c) {
    return IsAsciiDigit(c) || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

// Length of the entity reference starting at s[pos] ('&'); 0 when there is none.
std::size_t EntityLength(std::string_view s, std::size_t pos) {
    std::size_t i = pos + 1;
    std::size_t start = i;
    if (i < s.size() && s[i] == '#') {
        ++i;
        const bool hex = i < s.size() && (s[i] == 'x' || s[i] == 'X');
        if (hex)
            ++i;
        start = i;
        // At most 8 digits are read; with a ninth, the test for ';' below fails and the '&' is
        // escaped. For "&#x27;" at position 0, start is 3, i stops at 5 and the length is 6.
        while (i < s.size() && i - start < 8 && (hex ? IsHexDigit(s[i]) : IsAsciiDigit(s[i])))
            ++i;
    } else {
        // A name starts with a letter and has at most 32 characters.
        while (i < s.size() && i - start < 32 && (IsAsciiAlpha(s[i]) || (i > start && IsAsciiDigit(s[i]))))
            ++i;
    }
    if (i == start || i >= s.size() || s[i] != ';')
        return 0;
    return i + 1 - pos;
}

// Text as HTML: entity references stay, markup characters and quotes are escaped.
void AppendText(std::string& out, std::string_view s) {
    for (std::size_t i = 0; i < s.size(); ++i) {
        switch (s[i]) {
        case '&':
            if (const std::size_t n = EntityLength(s, i)) {
                out.append(s.substr(i, n));
                // The loop's own ++i takes the last step past the ';'.
                i += n - 1;
            } else {
                out += "&amp;";
            }
            break;
        case '<':
            out += "&lt;";
            break;
        case '>':
            out += "&gt;";
            break;
        case '"':
            out += "&quot;";
            break;
        case '\'':
            out += "&apos;";
            break;
        default:
            out += s[i];
        }
    }
}

// The link's opening tag at s[pos], re-written with its values escaped; 0 when it is not one we keep.
std::size_t ParseLink(std::string_view s, std::size_t pos, std::string& tag) {
    if (s.substr(pos, kLinkOpen.size()) != kLinkOpen)
        return 0;
    std::size_t i = pos + kLinkOpen.size();
    tag.assign(kLinkOpen);
    std::vector<std::string_view> seen;
    bool hasClass = false;
    while (true) {
        const std::size_t blanks = i;
        while (i < s.size() && s[i] == ' ')
            ++i;
        if (i >= s.size())
            return 0;
        if (s[i] == '>')
            break;
        // An attribute must be set off by a blank from what precedes it: class="nat"data="x" is
        // refused.
        if (i == blanks)
            return 0;
        const std::size_t nameStart = i;
        while (i < s.size() && (IsAsciiAlpha(s[i]) || IsAsciiDigit(s[i])))
            ++i;
        const std::string_view name = s.substr(nameStart, i - nameStart);
        if (name != "class" && name != "data" && name != "data1" && name != "title")
            return 0;
        // A second attribute of the same name refuses the whole link.
        if (std::find(seen.begin(), seen.end(), name) != seen.end())
            return 0;
        seen.push_back(name);
        if (s.substr(i, 2) != "=\"")
            return 0;
        i += 2;
        const std::size_t end = s.find('"', i);
        if (end == std::string_view::npos)
            return 0;
        const std::string_view value = s.substr(i, end - i);
        if (name == "class") {
            if (std::find(std::begin(kLinkClasses), std::end(kLinkClasses), value) == std::end(kLinkClasses))
                return 0;
            hasClass = true;
        }
        tag += ' ';
        tag.append(name);
        tag += "=\"";
        // The value can't hold a double quote, as it ends at the first one; the other markup
        // characters are escaped here.
        AppendText(tag, value);
        tag += '"';
        i = end + 1;
    }
    if (!hasClass)
        return 0;
    tag += '>';
    // Length in the source, which can differ from tag.size() once blanks are merged or values
    // escaped.
    return i + 1 - pos;
}

} // namespace

std::string LogNoteHtmlFilter::Filter(const std::string& html) {
    const std::string_view s(html);
    std::string out;
    out.reserve(html.size());
    std::vector<Tag> open;
    std::string linkTag;
    std::size_t textStart = 0;
    std::size_t i = 0;

    // Text up to i goes out escaped; the markup at i, of length n, goes out as kept.
    auto keep = [&](std::string_view markup, std::size_t n) {
        AppendText(out, s.substr(textStart, i - textStart));
        out.append(markup);
        i += n;
        textStart = i;
    };
    auto closeMatches = [&](Tag tag, std::string_view text) {
        // Only the innermost open tag can be closed. In a list with an open item, a list end tag
        // is refused because the item is on top; it becomes text, and the end of Filter adds both
        // closing tags, item first.
        if (s.substr(i, text.size()) != text || open.empty() || open.back() != tag)
            return false;
        open.pop_back();
        keep(text, text.size());
        return true;
    };

    while ((i = s.find('<', i)) != std::string_view::npos) {
        bool kept = false;
        for (std::string_view br : kBreaks) {
            if (s.substr(i, br.size()) == br) {
                keep(br, br.size());
                kept = true;
                break;
            }
        }
        for (const TagText& t : kPlainTags) {
            // keep has moved i past the markup, so no further row may be tested at the new
            // position.
            if (kept)
                break;
            if (s.substr(i, t.open.size()) == t.open) {
                open.push_back(t.tag);
                keep(t.open, t.open.size());
                kept = true;
            } else {
                kept = closeMatches(t.tag, t.close);
            }
        }
        if (!kept) {
            if (const std::size_t n = ParseLink(s, i, linkTag)) {
                open.push_back(Tag::Link);
                keep(linkTag, n);
                kept = true;
            } else {
                kept = closeMatches(Tag::Link, kLinkClose);
            }
        }
        if (!kept)
            ++i; // escaped with the text around it
    }
    // i is npos here, so the tail is taken from textStart.
    AppendText(out, s.substr(textStart));
    for (auto it = open.rbegin(); it != open.rend(); ++it) {
        if (*it == Tag::Link) {
            out.append(kLinkClose);
            continue;
        }
        for (const TagText& t : kPlainTags)
            if (t.tag == *it)
                out.append(t.close);
    }
    return out;
}
