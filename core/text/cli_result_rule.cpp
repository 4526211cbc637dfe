/*
 * Reads parse rules and error texts from an XML file and applies them to command output. LoadFile
 * has to run first: without rules ParseResult gives no rows and IsResultError finds nothing. Both
 * only read the loaded rules, so one object serves many outputs.
 */
#include "core/text/cli_result_rule.h"

#include "core/text/regex_search.h"
#include "core/text/stl_helper.h"
#include "core/text/xxml_helper.h"
#include "platform/markup/number_text.h"

#include <cstdint>

namespace {

std::string ChildText(CXXmlHelper& xml, CXXmlHelper::Node node, const char* name) {
    std::string text;
    xml.GetNodeValue(node, name, text);
    return text;
}

// Clamps instead of narrowing: 4294967297 would turn into group 1, while INT32_MAX fails the range
// check in ParseResult and gives an empty field.
int AtoiSaturated(const std::string& text) {
    int64_t v = vexa::markup::ParseLeadingInt(text.c_str());
    return static_cast<int>(v < INT32_MIN ? INT32_MIN : v > INT32_MAX ? INT32_MAX : v);
}

} // namespace

bool CCliResultRule::LoadFile(const std::string& path) {
    // Cleared first, so no rule of an earlier file survives a failed load.
    m_errorRules.clear();
    m_parseRules.clear();

    CXXmlHelper xml;
    if (!xml.Load(path.c_str()))
        return false;
    CXXmlHelper::Node root = xml.GetChildNode(CXXmlHelper::Node(), "CLIResult");
    if (!root)
        return false;

    CXXmlHelper::NodeList errors;
    std::string last;
    xml.GetNodeList(root, "Error", errors, last, false);
    for (const CXXmlHelper::Node& e : errors)
        m_errorRules.emplace_back(ChildText(xml, e, "ErrorString"), ChildText(xml, e, "ErrorReturn"));

    CXXmlHelper::NodeList rules;
    // Error rules are optional, but a file without parse rules fails; the error rules read above
    // stay loaded even then.
    if (!xml.GetNodeList(root, "ParseRule", rules, last, false))
        return false;
    for (const CXXmlHelper::Node& r : rules) {
        std::string pattern = ChildText(xml, r, "Pattern");
        CXXmlHelper::NodeList matches;
        std::vector<std::string> texts;
        xml.GetNodeList(r, "Match", matches, last, false);
        xml.GetNodeValue(matches, texts);
        std::vector<int> groups;
        for (const std::string& t : texts)
            groups.push_back(AtoiSaturated(t));
        // A bad pattern throws boost::regex_error to the caller, as the rule file's author must hear.
        m_parseRules.emplace_back(boost::regex(pattern), std::move(groups));
    }
    return true;
}

std::vector<std::vector<std::string>> CCliResultRule::ParseResult(const std::string& output,
                                                                  bool appendLine) const {
    std::vector<std::vector<std::string>> rows;
    if (m_parseRules.empty())
        return rows;
    for (const std::string& line : StlHelper::splitStringToLines(output)) {
        for (const auto& [expression, groups] : m_parseRules) {
            boost::smatch match;
            if (!vexa::text::SearchOrNoMatch(line, match, expression))
                continue;
            std::vector<std::string> row;
            row.reserve(groups.size() + 1);
            for (int g : groups) {
                // The sign is tested before the cast, which would turn -1 into a huge index. Group
                // 0 is the whole match. A group that is out of range or took no part gives an
                // empty string, so the columns keep their places.
                bool valid = g >= 0 && static_cast<std::size_t>(g) < match.size() && match[g].matched;
                row.push_back(valid ? match[g].str() : std::string());
            }
            if (appendLine)
                row.push_back(line);
            rows.push_back(std::move(row));
            break;
        }
    }
    return rows;
}

bool CCliResultRule::IsResultError(const std::string& result, std::string& returnText) const {
    for (const auto& [errorText, errorReturn] : m_errorRules) {
        // find returns 0 for an empty text, which would otherwise mark every output as an error.
        if (!errorText.empty() && result.find(errorText) != std::string::npos) {
            returnText = errorReturn;
            return true;
        }
    }
    return false;
}
