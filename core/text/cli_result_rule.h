#pragma once

#include <boost/regex.hpp>

#include <string>
#include <utility>
#include <vector>

// Rules that cut the lines of a device's command output into fields, and the texts that mark an
// output as an error, read from an XML rule file:
//   <CLIResult>
//     <Error><ErrorString>..</ErrorString><ErrorReturn>..</ErrorReturn></Error>
//     <ParseRule><Pattern>regex</Pattern><Match>group</Match>...</ParseRule>
//   </CLIResult>
class CCliResultRule {
public:
    CCliResultRule() = default;
    CCliResultRule(const CCliResultRule&) = default;
    CCliResultRule& operator=(const CCliResultRule&) = default;
    virtual ~CCliResultRule() = default;

    // Replaces all rules with those of the file; false when it cannot be read or has no "CLIResult"
    // root. A pattern the regular-expression compiler rejects throws boost::regex_error; the rules
    // before it stay loaded.
    bool LoadFile(const std::string& path);

    // One row per line that a parse rule matches (the first matching rule in file order): the texts
    // of the rule's groups, then the whole line when appendLine is set. A search the engine gives up
    // on counts as no match of that rule.
    std::vector<std::vector<std::string>> ParseResult(const std::string& output, bool appendLine) const;

    // Whether the result holds the text of an error rule; the first such rule's return text goes to
    // returnText. An error rule with an empty text never applies.
    bool IsResultError(const std::string& result, std::string& returnText) const;

private:
    std::vector<std::pair<boost::regex, std::vector<int>>> m_parseRules;
    std::vector<std::pair<std::string, std::string>> m_errorRules;
};
