/*
 * Turns element names that hold blanks into encoded names, so that text an XML parser refused can
 * be parsed again. Run makes one forward pass from '<' to '<', steps over comments, CDATA
 * sections, instructions and declarations, and hands start and end tags to Tag. Tag appends to the
 * output only when it changes a name; m_copied marks how much of the input has been dealt with,
 * and Run adds the rest at the end.
 */
#include "platform/markup/legacy_names.h"

#include "platform/markup/name_codec.h"

namespace vexa::markup {
namespace {

bool IsSpace(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

// A word of a tag: up to white space, '=', '/', '>' or a quote.
bool IsWordChar(char c) {
    return !IsSpace(c) && c != '=' && c != '/' && c != '>' && c != '"' && c != '\'' && c != '<';
}

class Repairer {
public:
    Repairer(std::string_view text, std::string& out) : m_s(text), m_out(out) {}

    bool Run() {
        std::size_t n = m_s.size();
        std::size_t i = 0;
        while ((i = m_s.find('<', i)) != std::string_view::npos) {
            // The longer openings are tested before the bare "<!", which they also begin with.
            // Each branch gives an index past this '<', so the scan moves on even in broken text.
            if (Starts(i, "<!--"))
                i = SkipPast(i + 4, "-->");
            else if (Starts(i, "<![CDATA["))
                i = SkipPast(i + 9, "]]>");
            else if (Starts(i, "<?"))
                i = SkipPast(i + 2, "?>");
            else if (Starts(i, "<!"))
                i = SkipDeclaration(i + 2);
            else if (i + 1 < n && m_s[i + 1] == '/')
                i = Tag(i + 2);
            else
                i = Tag(i + 1);
        }
        if (!m_changed)
            return false;
        m_out.append(m_s.substr(m_copied));
        return true;
    }

private:
    bool Starts(std::size_t i, std::string_view what) const { return m_s.substr(i, what.size()) == what; }

    std::size_t SkipPast(std::size_t i, std::string_view end) const {
        std::size_t p = m_s.find(end, i);
        return p == std::string_view::npos ? m_s.size() : p + end.size();
    }

    // <!DOCTYPE ...> with an optional internal subset in brackets.
    std::size_t SkipDeclaration(std::size_t i) const {
        // A '>' closes the declaration only outside brackets and quotes: in <!DOCTYPE a [<!ELEMENT
        // a ANY>]> the first '>' is met at depth 1 and passed over.
        int depth = 0;
        for (; i < m_s.size(); ++i) {
            char c = m_s[i];
            if (c == '"' || c == '\'') {
                std::size_t q = m_s.find(c, i + 1);
                if (q == std::string_view::npos)
                    return m_s.size();
                i = q;
            } else if (c == '[') {
                ++depth;
            } else if (c == ']') {
                --depth;
            } else if (c == '>' && depth <= 0) {
                return i + 1;
            }
        }
        return i;
    }

    std::size_t SkipSpace(std::size_t i) const {
        while (i < m_s.size() && IsSpace(m_s[i]))
            ++i;
        return i;
    }

    std::size_t WordEnd(std::size_t i) const {
        while (i < m_s.size() && IsWordChar(m_s[i]))
            ++i;
        return i;
    }

    // The name starts at i; bare words after it, before any attribute, join the name.
    std::size_t Tag(std::size_t i) {
        std::size_t nameBegin = i;
        std::size_t nameEnd = WordEnd(i);
        if (nameEnd == nameBegin)
            return i;
        // In <Col 0 Type="x"> the name Col takes in the bare word 0, while Type ends the loop
        // because '=' follows it. Col 0 is encoded, and the text from the blank before Type is
        // copied later as it stands. A run of blanks joins as one, so start and end tags spaced
        // differently still match.
        std::string joined;
        std::size_t p = nameEnd;
        std::size_t lastWordEnd = nameEnd;
        for (;;) {
            std::size_t w = SkipSpace(p);
            if (w == p)
                break; // no blank: the name ends at '>', '/', '=' or a quote
            std::size_t we = WordEnd(w);
            if (we == w)
                break;
            if (SkipSpace(we) < m_s.size() && m_s[SkipSpace(we)] == '=')
                break; // an attribute
            if (joined.empty())
                joined.assign(m_s.substr(nameBegin, nameEnd - nameBegin));
            joined += ' ';
            joined.append(m_s.substr(w, we - w));
            p = we;
            lastWordEnd = we;
        }
        if (joined.empty())
            return nameEnd;
        m_out.append(m_s.substr(m_copied, nameBegin - m_copied));
        m_out += EncodeName(joined);
        m_copied = lastWordEnd;
        m_changed = true;
        return lastWordEnd;
    }

    std::string_view m_s;
    std::string& m_out;
    std::size_t m_copied = 0;
    bool m_changed = false;
};

} // namespace

bool RepairBlankNames(std::string_view text, std::string& out) {
    // Built apart from out, which must keep its value when no name was changed.
    std::string result;
    result.reserve(text.size() + text.size() / 16);
    if (!Repairer(text, result).Run())
        return false;
    out = std::move(result);
    return true;
}

} // namespace vexa::markup
