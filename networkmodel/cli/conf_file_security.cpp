/*
 * Hides the secret part of configuration lines according to a rule table and an on/off switch held
 * in one process-wide state. LoadFile joins the two settings files into one text with
 * GetFileString and hands it to ParseFileString, which fills that state. ModifyConfigFileSecurity
 * reads the switch and the rule for its type, then builds a masked copy of the text. The setters
 * for the file strings write to disk without touching the state, so their text takes effect at the
 * next LoadFile.
 */
#include "networkmodel/cli/conf_file_security.h"

#include "core/runtime/ov_thread.h"
#include "core/storage/ov_file_system.h"
#include "core/text/stl_helper.h"
#include "platform/os/path_resolve.h"
#include "platform/os/whole_file.h"

#include <log4cpp/Category.hh>

#include <cstdlib>

namespace {

const char kOptionFile[] = "ConfigFileHiding.ini";
const char kRulesFile[] = "fix_ConfigFileHiding.ini";
const char kOptionOff[] = "Option=0\n";

struct HidingState {
    // Must be re-entrant: GetFileString holds it while GetOptionFileString and
    // GetSettingFileString take it again, and SetIsRemoveSecureity does the same through
    // SetOptionFileString.
    OV_Thread::Mutex lock;
    bool on = false;
    std::map<int, SecuritySetting> rules;
};

HidingState& State() {
    static HidingState state;
    return state;
}

std::string ConfPath(const char* name) {
    return vexa::os::ResolvePath(OVFileSystem::GetSystemConfFolder() + name);
}

bool ReadConf(const char* name, std::string& text) {
    return vexa::os::ReadWholeFile(ConfPath(name), text);
}

} // namespace

bool CConfFileSecurity::LoadFile() {
    std::string text;
    GetFileString(text);
    ParseFileString(text);
    return true;
}

bool CConfFileSecurity::GetFileString(std::string& out) {
    OV_Thread::Guard guard(&State().lock);
    std::string option, rules;
    GetOptionFileString(option);
    GetSettingFileString(rules);
    // The break keeps the switch alone on the first line, where ParseFileString looks for it. With
    // the default "Option=0\n" two breaks meet, which leaves just an empty line that the splitting
    // drops.
    out = option + "\r\n" + rules;
    return true;
}

bool CConfFileSecurity::GetOptionFileString(std::string& out) {
    OV_Thread::Guard guard(&State().lock);
    std::string text;
    std::vector<std::string> lines;
    if (ReadConf(kOptionFile, text))
        lines = StlHelper::splitStringToLines(text);
    out = lines.empty() ? kOptionOff : lines.front();
    return true;
}

bool CConfFileSecurity::GetSettingFileString(std::string& out) {
    OV_Thread::Guard guard(&State().lock);
    return ReadConf(kRulesFile, out);
}

bool CConfFileSecurity::SetOptionFileString(const std::string& text) {
    OV_Thread::Guard guard(&State().lock);
    return vexa::os::WriteFileReplacing(ConfPath(kOptionFile), text);
}

bool CConfFileSecurity::SetSettingFileString(const std::string& text) {
    OV_Thread::Guard guard(&State().lock);
    return vexa::os::WriteFileReplacing(ConfPath(kRulesFile), text);
}

bool CConfFileSecurity::ParseFileString(const std::string& text) {
    HidingState& state = State();
    OV_Thread::Guard guard(&state.lock);
    // Cleared before the empty check, so parsing an empty text removes the old rules but leaves
    // the switch as it was.
    state.rules.clear();
    const std::vector<std::string> lines = StlHelper::splitStringToLines(text);
    if (lines.empty())
        return true;
    const std::vector<std::string> option = StlHelper::splitString(lines.front(), "=");
    if (option.size() >= 2) {
        std::string value = option[1];
        StlHelper::trim(value, " \t\n\r\"");
        if (value == "1")
            state.on = true;
        else if (value == "0")
            state.on = false;
    }
    for (std::size_t i = 1; i < lines.size(); ++i) {
        const std::vector<std::string> fields = StlHelper::splitString(lines[i], "|");
        if (fields.size() < 3)
            continue;
        // A line "1,2|!|AAA,BBB" stores the prefix "!" and the keywords AAA and BBB under type 1
        // and again under type 2.
        SecuritySetting rule;
        rule.prefix = fields[1];
        rule.items = StlHelper::splitString(fields[2], ",");
        for (const std::string& number : StlHelper::splitString(fields[0], ",")) {
            rule.type = std::atoi(number.c_str());
            if (rule.type >= 0)
                state.rules[rule.type] = rule;
        }
    }
    return true;
}

bool CConfFileSecurity::GetIsRemoveSecureity(bool& on) {
    OV_Thread::Guard guard(&State().lock);
    on = State().on;
    return true;
}

bool CConfFileSecurity::SetIsRemoveSecureity(bool on) {
    OV_Thread::Guard guard(&State().lock);
    // Memory changes before the file is written, so a failed write returns false with the new
    // switch still in force for this process.
    State().on = on;
    return SetOptionFileString(on ? "Option=1\n" : kOptionOff);
}

std::string CConfFileSecurity::ModifyConfigFileSecurity(const std::string& text, int type) {
    bool on = false;
    GetIsRemoveSecureity(on);
    if (!on || text.empty())
        return text;
    SecuritySetting rule;
    {
        OV_Thread::Guard guard(&State().lock);
        const auto it = State().rules.find(type);
        if (it == State().rules.end())
            return text;
        // Copied so that the search below runs without the lock and a reload in another thread
        // cannot change the rule under it.
        rule = it->second;
    }
    if (rule.prefix.empty())
        return text;

    // Replacement by position; a position keeps the first keyword that claimed it.
    std::map<std::size_t, std::string> found;
    for (const std::string& keyword : rule.items) {
        if (keyword.empty())
            continue;
        const std::string replacement = rule.prefix + keyword + " ********";
        for (std::size_t p = text.find(keyword); p != std::string::npos;
             p = text.find(keyword, p + keyword.size())) {
            if (p != 0) {
                // With prefix "!" and text "!AAA x" the keyword is at 1 and the prefix at 0, and 0
                // + 1 equals 1, so the line is left alone. This keeps a second masking from adding
                // a second prefix.
                const std::size_t prefixAt = text.rfind(rule.prefix, p - 1);
                if (prefixAt != std::string::npos && prefixAt + rule.prefix.size() == p)
                    continue; // already marked
                // Blanks may stand before the keyword: "  AAA x" is masked and "no AAA x" is not.
                const std::size_t before = text.find_last_not_of(" \t", p - 1);
                if (before != std::string::npos && text[before] != '\n')
                    continue; // not at the start of its line
            }
            found.emplace(p, replacement);
        }
    }
    if (found.empty())
        return text;

    std::string out;
    std::size_t start = 0;
    // The map yields positions in rising order, which this single pass over the text depends on.
    for (const auto& [p, replacement] : found) {
        // A second position on a line already masked is dropped with that line.
        if (p < start)
            continue;
        // Text before the keyword, such as its indentation, is kept. The line break is written
        // here and the old one skipped, so a last line without a break gains one: with prefix "!",
        // "AAA x" becomes "!AAA ********\n".
        out.append(text, start, p - start).append(replacement).append("\n");
        const std::size_t lineEnd = text.find('\n', p);
        if (lineEnd == std::string::npos)
            return out;
        start = lineEnd + 1;
    }
    return out.append(text, start, std::string::npos);
}

std::string CConfFileSecurity::Test() {
    LoadFile();
    log4cpp::Category& log = log4cpp::Category::getInstance("brell");
    log.info("Begin test fun 1");
    ModifyConfigFileSecurity("snmp-server qqqqqqqqqqqqqqqqqqqqqqq\nAAA ppppppppppppp\nBBB pppppppppppppp\n"
                             "!CCC kkkkkkkkkkkkkk\nDDD nnnnnnnnnnnnnn\n",
                             2);
    log.info("End test fun 1");
    log.info("Begin test fun 2");
    ModifyConfigFileSecurity("snmp-server qqqqqqqqqqqqqqqqqqqqqqq\n!AAA ppppppppppppp\nBBB pppppppppppppp\n"
                             "CCC kkkkkkkkkkkkkk\n",
                             2);
    log.info("End test fun 2");
    ModifyConfigFileSecurity("snmp-server qqqqqqqqqqqqqqqqqqqqqqq\nAAA ppppppppppppp\nBBB pppppppppppppp\n"
                             "EEE kkkkkkkkkkkkkk",
                             2);
    SetIsRemoveSecureity(true);
    return std::string();
}
