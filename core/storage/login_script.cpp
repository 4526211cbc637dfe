/*
 * Keeps login steps grouped by command-line mode and moves them to and from text. Adding or
 * setting goes through m_scripts[mode], which creates the mode on first use; reading and popping
 * use find, so asking for a mode does not create it. save writes two head lines and one CSV record
 * per step, and load reads that form. loadDeviceMode reads another layout, with one line per mode.
 * Both loaders clear the scripts first, so after a false return the old steps are gone and those
 * read so far remain.
 */
#include "core/storage/login_script.h"

#include "core/storage/decimal_field.h"
#include "core/text/csv_line_parser.h"
#include "core/text/stl_helper.h"

#include <sstream>
#include <string_view>

namespace {

constexpr const char* kScriptHead = "Login Script";
constexpr std::string_view kVersionPrefix = "Login Script,Version ";
constexpr int kScriptVersion = 410;
constexpr std::string_view kDeviceModesHead = "device modes";

// The number after prefix at the start of text; 0 when text does not start with it.
int NumberAfter(std::string_view text, std::string_view prefix) {
    if (text.substr(0, prefix.size()) != prefix)
        return 0;
    return DecimalField::Parse(text.substr(prefix.size()));
}

} // namespace

bool LoginScript::PopLastItem(ExpectItem& out) {
    if (m_items.empty())
        return false;
    // Moved out before pop_back destroys the element. With no items, out is left untouched.
    out = std::move(m_items.back());
    m_items.pop_back();
    return true;
}

void ModeLoginScript::AddExpectItem(CommandLineMode mode, const ExpectItem& item) {
    m_scripts[mode].AddExpectItem(item);
}

bool ModeLoginScript::GetExpectItems(CommandLineMode mode, std::vector<ExpectItem>& out) const {
    const auto it = m_scripts.find(mode);
    // An unknown mode returns false and leaves out as the caller passed it.
    if (it == m_scripts.end())
        return false;
    it->second.GetExpectItems(out);
    return true;
}

void ModeLoginScript::SetExpectItems(CommandLineMode mode, std::vector<ExpectItem>& items) {
    m_scripts[mode].SetExpectItems(items);
}

bool ModeLoginScript::GetLoginScript(CommandLineMode mode, LoginScript& out) const {
    const auto it = m_scripts.find(mode);
    if (it == m_scripts.end())
        return false;
    out = it->second;
    return true;
}

void ModeLoginScript::SetLoginScript(CommandLineMode mode, LoginScript& script) {
    m_scripts[mode] = script;
}

int ModeLoginScript::CountExpectItem(CommandLineMode mode) const {
    const auto it = m_scripts.find(mode);
    return it == m_scripts.end() ? 0 : it->second.CountExpectItem();
}

int ModeLoginScript::CountExpectItem() const {
    int count = 0;
    for (const auto& [mode, script] : m_scripts)
        count += script.CountExpectItem();
    return count;
}

bool ModeLoginScript::PopLastItem(CommandLineMode mode, ExpectItem& out) {
    const auto it = m_scripts.find(mode);
    return it != m_scripts.end() && it->second.PopLastItem(out);
}

bool ModeLoginScript::save(std::ostream& out) const {
    out << kScriptHead << ",Version " << kScriptVersion << '\n';
    // The count covers all modes together, because load uses it as the number of records to read.
    // It must match what the loops below write.
    out << "Count " << CountExpectItem() << ",InUsed " << (m_bUse ? 1 : 0) << '\n';
    for (const auto& [mode, script] : m_scripts) {
        for (const ExpectItem& item : script.GetExpectItems()) {
            // Field order is mode, step mode, expected text, answer, flag; load goes by these
            // positions and by the total of five.
            CSVLineParser record;
            record.SetAt(0, std::to_string(mode));
            record.SetAt(1, std::to_string(item.nStepMode));
            record.SetAt(2, item.strExpect);
            record.SetAt(3, item.strAnswer);
            record.SetAt(4, item.bFlag ? "1" : "0");
            out << record.GetFullString() << '\n';
        }
    }
    out.flush();
    return true;
}

bool ModeLoginScript::load(std::istream& in) {
    m_scripts.clear();
    std::string line;
    // The head may stand anywhere in the first line, and the version after it does not affect the
    // result.
    if (!std::getline(in, line) || line.find(kScriptHead) == std::string::npos)
        return false;
    (void)NumberAfter(line, kVersionPrefix); // read, not used
    if (!std::getline(in, line))
        return false;
    int count = 0, inUse = 0;
    // For "Count 2,InUsed 1" the number reader stops at the comma and gives 2, and the 1 is read 8
    // characters after that comma, the length of ",InUsed ". A line that starts differently leaves
    // both at 0, so load succeeds with no steps.
    if (line.compare(0, 6, "Count ") == 0) {
        count = DecimalField::Parse(std::string_view(line).substr(6));
        const std::size_t comma = line.find(",InUsed ");
        if (comma != std::string::npos)
            inUse = DecimalField::Parse(std::string_view(line).substr(comma + 8));
    }
    m_bUse = inUse == 1;
    for (int i = 0; i < count; ++i) {
        CSVLineParser record;
        // Read by the CSV parser and not by line, because a quoted field can contain line breaks.
        if (!record.ReadFromStream(in))
            return false;
        // A record of another size is skipped but still uses up one of the count.
        if (record.size() != 5)
            continue;
        ExpectItem item;
        item.nStepMode = DecimalField::Parse(record.GetAt(1));
        item.strExpect = record.GetAt(2);
        item.strAnswer = record.GetAt(3);
        item.bFlag = DecimalField::Parse(record.GetAt(4)) == 1;
        AddExpectItem(DecimalField::Parse(record.GetAt(0)), item);
    }
    return true;
}

bool ModeLoginScript::loadDeviceMode(std::istream& in) {
    m_scripts.clear();
    std::string line;
    // An empty stream is accepted as having no steps; m_bUse then keeps its earlier value.
    if (!std::getline(in, line))
        return true;
    if (line.find(kDeviceModesHead) == std::string::npos)
        return false;
    // "device modes,<lines>" or "device modes,<lines>,<in use>".
    int lines = 0, inUse = 0;
    // Needs the head at the very start with a comma after it. "device modes,2,1" means two lines,
    // in use; otherwise both numbers stay 0 and no mode line is read.
    if (line.compare(0, kDeviceModesHead.size() + 1, std::string(kDeviceModesHead) + ",") == 0) {
        std::vector<std::string> head;
        StlHelper::splitStringAllowedEmpty(line.substr(kDeviceModesHead.size() + 1), ",", head);
        lines = DecimalField::Parse(head[0]);
        if (head.size() > 1)
            inUse = DecimalField::Parse(head[1]);
    }
    m_bUse = inUse == 1;
    // Ends early, still with true, when the stream has fewer lines than announced.
    for (int i = 0; i < lines && std::getline(in, line); ++i) {
        std::vector<std::string> fields;
        StlHelper::splitString(line, ",", fields);
        if (fields.size() < 3)
            return false;
        const CommandLineMode mode = DecimalField::Parse(fields[0]);
        // Of the first three fields only the mode is used; steps follow in threes. An incomplete
        // last group is ignored: with 8 fields, 3 to 5 form a step and 6 and 7 are dropped.
        for (std::size_t step = 3; step + 3 <= fields.size(); step += 3) {
            ExpectItem item;
            item.strExpect = fields[step];
            item.strAnswer = fields[step + 1];
            item.bFlag = DecimalField::Parse(fields[step + 2]) == 1;
            // This layout has no step mode of its own, so each step takes the mode of its line.
            item.nStepMode = mode;
            AddExpectItem(mode, item);
        }
    }
    return true;
}
