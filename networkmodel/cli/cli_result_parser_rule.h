#pragma once
// Turns a device's command output into named values by the rules of an XML rule file:
//   <CLIResult>
//     <Error><ErrorString>..</ErrorString><ErrorReturn>..</ErrorReturn></Error>
//     <MatchParameters><Parameter name="ifname">[A-Za-z]+[0-9/.]+</Parameter></MatchParameters>
//     <ParseRule><Pattern>^(ifname) is (up|down)</Pattern>...</ParseRule>
//   </CLIResult>
// A bracket pair of a pattern whose content names a parameter takes that parameter's expression, and
// what the pair captures is reported under the name. Pairs are counted in pattern order, named or
// not; a bracket after an odd number of backslashes is plain text.
//
// A rule is a list of patterns that must all match in turn: in cursor mode each from where the
// previous match ended, in line mode each on the next line. The rule that matched last is tried first
// next time. Expressions compile once, at load; one that does not compile never matches (and is
// logged once), and a search the engine gives up on counts as no match.

#include <boost/regex.hpp>

#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

class CCliResultParserRule {
public:
    using ParseResultItem = std::map<std::string, std::vector<std::string>>;
    using ParseResult = std::vector<ParseResultItem>;

    CCliResultParserRule() = default;
    CCliResultParserRule(const CCliResultParserRule&) = default;
    CCliResultParserRule& operator=(const CCliResultParserRule&) = default;
    virtual ~CCliResultParserRule() = default;

    // Reads the rules once; later calls return true and read nothing. False, the parser empty, when the
    // file cannot be read or has no "CLIResult" element.
    bool LoadFile(const std::string& path);
    // The return text of the first error entry whose text occurs in output.
    bool IsResultError(const std::string& output, std::string& errorReturn) const;
    // Appends one map per successful rule application; lineMode applies patterns line by line.
    void ParseCliResult(const std::string& output, ParseResult& results, bool lineMode);

    // The rewritten expression of a pattern text and the pair number of each parameter it names.
    static std::string RewritePattern(const std::string& text,
                                      const std::map<std::string, std::string>& parameters,
                                      std::map<int, std::string>& names);

private:
    struct Pattern {
        std::string expression;
        std::map<int, std::string> names;
        int minMatches = 1;
        int maxMatches = 1;
        // Null for an empty expression or one the engine rejected.
        std::shared_ptr<const boost::regex> compiled;
        bool rejected = false;
    };
    using Rule = std::vector<Pattern>;

    void init();
    // One step of each mode; false when no rule matches there.
    bool Parse(std::size_t& cursor, const std::string& output, ParseResult& results);
    bool Parse(const std::vector<std::string>& lines, std::size_t& index, ParseResult& results);
    // Searches text[from, end) for the pattern; on a match records the named groups and gives where it ended.
    static bool Match(const Pattern& pattern, const std::string& text, std::size_t from,
                      ParseResultItem& item, std::size_t& end);
    bool TryCursor(const Rule& rule, const std::string& output, std::size_t& cursor,
                   ParseResultItem& item) const;
    bool TryLines(const Rule& rule, const std::vector<std::string>& lines, std::size_t& index,
                  ParseResultItem& item) const;

    bool m_bLoaded = false;
    std::vector<Rule> m_rules;
    std::vector<std::pair<std::string, std::string>> m_errors;
    // Index into m_rules of the rule that matched last; -1 for none. An index, so copies stay apart.
    int m_current = -1;
    std::map<std::string, std::string> m_parameters;
};
