/*
 * Loads XML rules into compiled patterns and applies them to command output, adding one map of
 * captured values for each rule that fits. LoadFile has to come first, since without rules no
 * parse step succeeds. RewritePattern ties capture numbers to parameter names at load time, and
 * Match uses that table to file the captures. ParseCliResult drives one of the two Parse steps,
 * which hand each candidate rule to TryCursor or TryLines. Parsing updates m_current, which
 * carries over from one call to the next.
 */
#include "networkmodel/cli/cli_result_parser_rule.h"

#include "core/text/stl_helper.h"
#include "core/text/xxml_helper.h"

#include <log4cpp/Category.hh>

#include <stdexcept>

namespace {

// Whether text[pos] follows an odd number of backslashes.
bool Escaped(const std::string& text, std::size_t pos) {
    // Two backslashes are themselves an escaped backslash, so only an odd run escapes the
    // character at pos. The test pos > n ends the count at the start of the text.
    std::size_t n = 0;
    while (pos > n && text[pos - n - 1] == '\\')
        ++n;
    return n % 2 == 1;
}

std::size_t FindUnescaped(const std::string& text, char c, std::size_t from) {
    for (std::size_t p = text.find(c, from); p != std::string::npos; p = text.find(c, p + 1))
        if (!Escaped(text, p))
            return p;
    return std::string::npos;
}

std::string ChildText(CXXmlHelper& xml, CXXmlHelper::Node node, const char* name) {
    std::string text;
    xml.GetNodeValue(node, name, text);
    return text;
}

} // namespace

// With ifname standing for [a-z]+, "(ifname) is (up|down)" becomes "([a-z]+) is (up|down)" and
// names holds 1 for ifname. Text outside the pairs is copied as it stands, including an opening
// bracket that is never closed.
std::string CCliResultParserRule::RewritePattern(const std::string& text,
                                                 const std::map<std::string, std::string>& parameters,
                                                 std::map<int, std::string>& names) {
    std::string out;
    int n = 0;
    std::size_t pos = 0;
    while (pos < text.size()) {
        const std::size_t open = FindUnescaped(text, '(', pos);
        if (open == std::string::npos)
            return out.append(text, pos, std::string::npos);
        out.append(text, pos, open - pos);
        const std::size_t close = FindUnescaped(text, ')', open + 1);
        if (close == std::string::npos)
            return out.append(text, open, std::string::npos);
        // Pairs without a parameter advance the number too, because Match looks names up by the
        // engine's group number.
        ++n;
        std::string content = text.substr(open + 1, close - open - 1);
        if (const auto it = parameters.find(content); it != parameters.end()) {
            names[n] = content;
            content = it->second;
        }
        out += "(" + content + ")";
        pos = close + 1;
    }
    return out;
}

void CCliResultParserRule::init() {
    m_rules.clear();
    m_errors.clear();
    m_parameters.clear();
    m_bLoaded = false;
    m_current = -1;
}

bool CCliResultParserRule::LoadFile(const std::string& path) {
    if (m_bLoaded)
        return true;
    // A failed load leaves m_bLoaded false, so a later call reads again and must not find
    // leftovers.
    init();
    CXXmlHelper xml;
    if (!xml.Load(path.c_str()))
        return false;
    CXXmlHelper::Node root = xml.GetChildNode(CXXmlHelper::Node(), "CLIResult");
    if (!root)
        return false;
    std::string last;
    CXXmlHelper::NodeList errors;
    xml.GetNodeList(root, "Error", errors, last, false);
    for (const CXXmlHelper::Node& e : errors)
        m_errors.emplace_back(ChildText(xml, e, "ErrorString"), ChildText(xml, e, "ErrorReturn"));

    // Parameters are read before the rules because RewritePattern needs the full table, whatever
    // the order of elements in the file.
    if (CXXmlHelper::Node params = xml.GetChildNode(root, "MatchParameters")) {
        CXXmlHelper::NodeList list;
        xml.GetNodeList(params, "Parameter", list, last, false);
        for (const CXXmlHelper::Node& p : list) {
            std::string name, expression;
            CXXmlHelper::GetAttrValue(p, "name", name);
            CXXmlHelper::GetNodeValue(p, expression);
            // When a name occurs twice, emplace keeps the first expression.
            m_parameters.emplace(name, expression);
        }
    }

    log4cpp::Category& log = log4cpp::Category::getInstance("brell");
    CXXmlHelper::NodeList rules;
    xml.GetNodeList(root, "ParseRule", rules, last, false);
    for (const CXXmlHelper::Node& r : rules) {
        CXXmlHelper::NodeList patterns;
        xml.GetNodeList(r, "Pattern", patterns, last, false);
        // A rule without patterns would succeed anywhere without consuming input, hiding the rules
        // after it.
        if (patterns.empty())
            continue;
        Rule rule;
        for (const CXXmlHelper::Node& p : patterns) {
            std::string text;
            CXXmlHelper::GetNodeValue(p, text);
            Pattern pattern;
            pattern.expression = RewritePattern(text, m_parameters, pattern.names);
            if (!pattern.expression.empty()) {
                try {
                    pattern.compiled = std::make_shared<const boost::regex>(pattern.expression);
                } catch (const std::runtime_error& e) {
                    pattern.rejected = true;
                    log.warn("CLI result pattern \"%s\" does not compile (%s); it never matches",
                             pattern.expression.c_str(), e.what());
                }
            }
            // A rejected pattern stays in its rule, so the whole rule fails instead of matching
            // with one condition fewer.
            rule.push_back(std::move(pattern));
        }
        m_rules.push_back(std::move(rule));
    }
    m_bLoaded = true;
    return true;
}

bool CCliResultParserRule::IsResultError(const std::string& output, std::string& errorReturn) const {
    for (const auto& [text, ret] : m_errors) {
        if (output.find(text) != std::string::npos) {
            errorReturn = ret;
            return true;
        }
    }
    return false;
}

// Captures go into item even if a later pattern of the rule fails; the Parse methods therefore use
// a new item for each attempt.
bool CCliResultParserRule::Match(const Pattern& pattern, const std::string& text, std::size_t from,
                                 ParseResultItem& item, std::size_t& end) {
    if (pattern.rejected)
        return false;
    // An empty pattern matches on the spot: it leaves the cursor where it is in cursor mode and
    // uses up one line in line mode.
    if (!pattern.compiled) {
        end = from;
        return true;
    }
    boost::match_results<std::string::const_iterator> m;
    try {
        // The searched range begins at from, so ^ can match there even in the middle of a line.
        if (!boost::regex_search(text.begin() + static_cast<std::ptrdiff_t>(from), text.end(), m,
                                 *pattern.compiled))
            return false;
    } catch (const std::runtime_error&) {
        return false; // the engine's complexity limit
    }
    // Group 0 is the whole match and is skipped. A named group that took no part adds an empty
    // string, so each match adds one entry per named pair.
    for (std::size_t i = 1; i < m.size(); ++i)
        if (const auto it = pattern.names.find(static_cast<int>(i)); it != pattern.names.end())
            item[it->second].push_back(m[i].matched ? m[i].str() : std::string());
    end = static_cast<std::size_t>(m[0].second - text.begin());
    return true;
}

bool CCliResultParserRule::TryCursor(const Rule& rule, const std::string& output, std::size_t& cursor,
                                     ParseResultItem& item) const {
    for (const Pattern& pattern : rule) {
        // Match takes its start by value, so cursor can serve as both start and result. Output
        // that runs out before the last pattern fails the rule.
        if (cursor >= output.size() || !Match(pattern, output, cursor, item, cursor))
            return false;
    }
    return true;
}

bool CCliResultParserRule::TryLines(const Rule& rule, const std::vector<std::string>& lines,
                                    std::size_t& index, ParseResultItem& item) const {
    for (const Pattern& pattern : rule) {
        std::size_t end = 0;
        // A rule with more patterns than lines left does not match.
        if (index >= lines.size() || !Match(pattern, lines[index], 0, item, end))
            return false;
        ++index;
    }
    return true;
}

bool CCliResultParserRule::Parse(std::size_t& cursor, const std::string& output, ParseResult& results) {
    const std::size_t start = cursor;
    // With four rules and m_current at 2 the order is 2, 0, 1, 3. With m_current at -1 the first
    // pass is skipped.
    for (int pass = -1; pass < static_cast<int>(m_rules.size()); ++pass) {
        // First the rule that matched last, then the others in file order.
        const int r = pass < 0 ? m_current : pass;
        if (r < 0 || (pass >= 0 && r == m_current))
            continue;
        // A failed rule may have moved the cursor past its first patterns, so each attempt starts
        // afresh.
        cursor = start;
        ParseResultItem item;
        if (TryCursor(m_rules[r], output, cursor, item)) {
            m_current = r;
            results.push_back(std::move(item));
            return true;
        }
    }
    // The cursor stays where the last attempt left it; it is meaningful only after true.
    return false;
}

bool CCliResultParserRule::Parse(const std::vector<std::string>& lines, std::size_t& index,
                                 ParseResult& results) {
    const std::size_t start = index;
    for (int pass = -1; pass < static_cast<int>(m_rules.size()); ++pass) {
        const int r = pass < 0 ? m_current : pass;
        if (r < 0 || (pass >= 0 && r == m_current))
            continue;
        index = start;
        ParseResultItem item;
        if (TryLines(m_rules[r], lines, index, item)) {
            m_current = r;
            results.push_back(std::move(item));
            return true;
        }
    }
    index = start;
    return false;
}

void CCliResultParserRule::ParseCliResult(const std::string& output, ParseResult& results, bool lineMode) {
    if (lineMode) {
        const std::vector<std::string> lines = StlHelper::splitStringToLines(output);
        for (std::size_t i = 0; i < lines.size();) {
            std::size_t index = i;
            i = Parse(lines, index, results) && index > i ? index : i + 1;
        }
        return;
    }
    std::size_t cursor = 0;
    // Unlike line mode, a failed step ends the parse: the search for a first pattern has already
    // looked through all the remaining output.
    while (cursor < output.size()) {
        const std::size_t before = cursor;
        // A step that matched without moving would match there for ever.
        if (!Parse(cursor, output, results) || cursor == before)
            return;
    }
}
