/*
 * Text helpers for database access: they read a connection string, check an identifier, rewrite
 * named placeholders as numbered ones and match LIKE patterns. None of them opens a connection or
 * keeps state between calls. Each is a hand-written scan that moves an index over a string_view,
 * so each branch has to move forward by exactly what it has consumed.
 */
#include "platform/db/connection.h"

#include <cctype>

namespace vexa::db {

namespace {

// The cast matters: std::tolower is undefined for a negative char, which bytes above 127 can be.
char Lower(char c) {
    return static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
}

std::string TrimSpaces(std::string_view text) {
    std::size_t b = 0, e = text.size();
    while (b < e && std::isspace(static_cast<unsigned char>(text[b])))
        ++b;
    while (e > b && std::isspace(static_cast<unsigned char>(text[e - 1])))
        --e;
    return std::string(text.substr(b, e - b));
}

bool IsNameChar(char c) {
    return std::isalnum(static_cast<unsigned char>(c)) || c == '_';
}

// Matches one "[...]" set at pattern[p] against c; end receives the position after ']'. False as a set
// when the bracket is never closed (the '[' is then an ordinary character).
bool ReadSet(std::string_view pattern, std::size_t p, char c, bool& member, std::size_t& end) {
    // A '^' negates only if something other than ']' follows it, so "[^]" matches a literal '^'. A
    // ']' right at the start of the set is a member, so "[]a]" matches ']' or 'a'. Members are
    // compared one by one without regard to case.
    std::size_t i = p + 1;
    bool negate = false;
    if (i < pattern.size() && pattern[i] == '^' && i + 1 < pattern.size() && pattern[i + 1] != ']') {
        negate = true;
        ++i;
    }
    const std::size_t first = i;
    bool found = false;
    for (; i < pattern.size(); ++i) {
        if (pattern[i] == ']' && i > first)
            break;
        if (Lower(pattern[i]) == Lower(c))
            found = true;
    }
    if (i >= pattern.size())
        return false;
    member = found != negate;
    end = i + 1;
    return true;
}

} // namespace

// Splits "name=value;..." into pairs. Names are trimmed and lower-cased, values keep their case,
// and a repeated name takes the last value. For example, " Host = A ;PORT=5" gives host "A" and
// port "5".
std::map<std::string, std::string> ParseConnectionText(std::string_view text) {
    std::map<std::string, std::string> pairs;
    std::size_t i = 0;
    while (i < text.size()) {
        const std::size_t eq = text.find_first_of("=;", i);
        // A ';' before any '=' means this piece has no value, so it is skipped and does not become
        // part of the next name.
        if (eq == std::string_view::npos || text[eq] == ';') {
            i = eq == std::string_view::npos ? text.size() : eq + 1;
            continue;
        }
        std::string name = TrimSpaces(text.substr(i, eq - i));
        for (char& c : name)
            c = Lower(c);
        std::size_t v = eq + 1;
        while (v < text.size() && text[v] == ' ')
            ++v;
        std::string value;
        // Quotes let a value hold ';' and outer blanks, and a doubled quote stands for one:
        // "a;b""c" in quotes reads as a;b"c. An unclosed quote takes the rest of the text.
        if (v < text.size() && text[v] == '"') {
            for (++v; v < text.size(); ++v) {
                if (text[v] == '"') {
                    if (v + 1 < text.size() && text[v + 1] == '"') {
                        value += '"';
                        ++v;
                        continue;
                    }
                    ++v;
                    break;
                }
                value += text[v];
            }
            // Whatever stands between the closing quote and the next ';' is ignored.
            const std::size_t semi = text.find(';', v);
            i = semi == std::string_view::npos ? text.size() : semi + 1;
        } else {
            const std::size_t semi = text.find(';', v);
            const std::size_t end = semi == std::string_view::npos ? text.size() : semi;
            value = TrimSpaces(text.substr(v, end - v));
            i = end + 1;
        }
        if (!name.empty())
            pairs[name] = value;
    }
    return pairs;
}

// Accepts 1 to 63 ASCII letters, digits and underscores, not starting with a digit: "orders_2"
// passes and "2orders" does not.
bool IsPlainIdentifier(std::string_view name) {
    if (name.empty() || name.size() > 63)
        return false;
    if (!std::isalpha(static_cast<unsigned char>(name[0])) && name[0] != '_')
        return false;
    for (char c : name)
        if (!IsNameChar(c) || static_cast<unsigned char>(c) > 127)
            return false;
    return true;
}

// Rewrites ":name" as "$n" and lists the names in numbered, where position n - 1 belongs to "$n".
// ":a, :b, :a" becomes "$1, $2, $1" with numbered {a, b}, so values must be bound in that order
// and not in the order of params. Parameters the text does not use are left out. A name missing
// from params returns false, with out and numbered only partly filled.
bool NumberPlaceholders(std::string_view sql, const std::vector<Param>& params, std::string& out,
                        std::vector<std::string>& numbered) {
    out.clear();
    numbered.clear();
    for (std::size_t i = 0; i < sql.size();) {
        const char c = sql[i];
        if (c == '\'' || c == '"') {
            // Copy a quoted run whole; a doubled quote stays inside it.
            std::size_t j = i + 1;
            while (j < sql.size()) {
                if (sql[j] == c) {
                    if (j + 1 < sql.size() && sql[j + 1] == c) {
                        j += 2;
                        continue;
                    }
                    break;
                }
                // In an E'...' string a backslash escapes the next character, so \' must not end
                // the run.
                if (c == '\'' && sql[j] == '\\' && i > 0 && (sql[i - 1] == 'E' || sql[i - 1] == 'e'))
                    ++j;
                ++j;
            }
            // A backslash as the last character can push j past the end, so j is brought back to
            // the size here; an unclosed quote is copied up to the end.
            j = j < sql.size() ? j + 1 : sql.size();
            out.append(sql.substr(i, j - i));
            i = j;
        } else if (c == '-' && i + 1 < sql.size() && sql[i + 1] == '-') {
            const std::size_t j = sql.find('\n', i);
            const std::size_t end = j == std::string_view::npos ? sql.size() : j;
            out.append(sql.substr(i, end - i));
            // The newline is left for the next round, which copies it as ordinary text.
            i = end;
        } else if (c == '/' && i + 1 < sql.size() && sql[i + 1] == '*') {
            // A block comment, copied whole; the server lets them nest.
            std::size_t j = i + 2;
            for (int depth = 1; j < sql.size() && depth > 0;) {
                if (sql[j] == '/' && j + 1 < sql.size() && sql[j + 1] == '*')
                    ++depth, j += 2;
                else if (sql[j] == '*' && j + 1 < sql.size() && sql[j + 1] == '/')
                    --depth, j += 2;
                else
                    ++j;
            }
            out.append(sql.substr(i, j - i));
            i = j;
        } else if (c == ':' && i + 1 < sql.size() && sql[i + 1] == ':') {
            out += "::"; // a cast, not a placeholder
            // Both colons are consumed together. Otherwise the second one in "x::int" would start
            // a placeholder called "int".
            i += 2;
        } else if (c == ':' && i + 1 < sql.size() &&
                   (std::isalpha(static_cast<unsigned char>(sql[i + 1])) || sql[i + 1] == '_')) {
            // A name starts with a letter or underscore, so the colon in a slice such as a[1:2] is
            // copied as text.
            std::size_t j = i + 1;
            while (j < sql.size() && IsNameChar(sql[j]))
                ++j;
            const std::string name(sql.substr(i + 1, j - i - 1));
            bool known = false;
            for (const Param& p : params)
                known = known || p.name == name;
            if (!known)
                return false;
            // A name seen before gets its old number again, so one value serves all its uses.
            std::size_t n = 0;
            while (n < numbered.size() && numbered[n] != name)
                ++n;
            if (n == numbered.size())
                numbered.push_back(name);
            out += "$" + std::to_string(n + 1);
            i = j;
        } else {
            out += c;
            ++i;
        }
    }
    return true;
}

// Matches the whole text without regard to case: '%' stands for any run, '_' for one character,
// "[...]" for one of a set. For "%ab" on "aab", the first try fails at the second 'a', then '%'
// takes one character and "ab" fits the rest.
bool LikeMatch(std::string_view pattern, std::string_view text) {
    // Iterative matcher with one backtrack point for the last '%'.
    std::size_t p = 0, t = 0, starP = std::string_view::npos, starT = 0;
    while (t < text.size()) {
        if (p < pattern.size() && pattern[p] == '%') {
            // Remember where to resume after the '%'. A later '%' replaces an earlier one, since
            // letting the earlier one take more could not help.
            starP = ++p;
            starT = t;
            continue;
        }
        if (p < pattern.size()) {
            bool member = false;
            std::size_t end = 0;
            // An unclosed '[' makes ReadSet fail and is then compared as an ordinary character. A
            // closed set without the character goes on to the backtracking below.
            if (pattern[p] == '[' && ReadSet(pattern, p, text[t], member, end)) {
                if (member) {
                    p = end;
                    ++t;
                    continue;
                }
            } else if (pattern[p] == '_' || Lower(pattern[p]) == Lower(text[t])) {
                ++p;
                ++t;
                continue;
            }
        }
        if (starP == std::string_view::npos)
            return false;
        // Let the last '%' take one more character and retry the rest of the pattern from there.
        p = starP;
        t = ++starT;
    }
    // The text is used up, so only '%' may remain, as it can match nothing: "a%" matches "a".
    while (p < pattern.size() && pattern[p] == '%')
        ++p;
    return p == pattern.size();
}

} // namespace vexa::db
