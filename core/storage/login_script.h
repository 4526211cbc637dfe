#pragma once

#include <istream>
#include <map>
#include <ostream>
#include <string>
#include <vector>

// A device command-line mode; the default script uses 0 for the ordinary and 1 for the privileged
// mode, the text formats carry any integer.
using CommandLineMode = int;

// One step of a login: the text the device prints and the answer sent when it is seen. Expected
// texts and answers may hold placeholders ("$(hostname)", "$(username)", "$(password)", ...) that
// the device settings fill in before use.
struct ExpectItem {
    bool bFlag = false;
    std::string strExpect;
    std::string strAnswer; // may be empty
    int nStepMode = 0;
    // Carried with the step; neither text format holds them.
    int nValue1 = 0;
    int nValue2 = 0;
};

// The steps of one mode, in execution order.
class LoginScript {
public:
    void AddExpectItem(const ExpectItem& item) { m_items.push_back(item); }
    const std::vector<ExpectItem>& GetExpectItems() const { return m_items; }
    void GetExpectItems(std::vector<ExpectItem>& out) const { out = m_items; }
    void SetExpectItems(std::vector<ExpectItem>& items) { m_items = items; }
    int CountExpectItem() const { return static_cast<int>(m_items.size()); }
    void Clear() { m_items.clear(); }
    // False on an empty script; else moves the last step out.
    bool PopLastItem(ExpectItem& out);

private:
    std::vector<ExpectItem> m_items;
};

// The login scripts of every mode of a device, with the switch that turns them on.
//
// Text format (save, load):
//   Login Script,Version 410
//   Count <steps over all modes>,InUsed <1|0>
//   one CSV record per step, modes ascending: mode, step mode, expected text, answer, flag
// A field holding a comma, quote or line break is quoted, so a record may span lines; the reader
// follows it. The older format (loadDeviceMode) has a "device modes,<lines>[,<in use>]" head and one
// line per mode: mode, two unused fields, then expected text, answer and flag per step.
class ModeLoginScript {
public:
    bool IsUseLoginScript() const { return m_bUse; }
    void SetUseLoginScript(bool use) { m_bUse = use; }

    // Adding or setting creates the mode's script when it has none.
    void AddExpectItem(CommandLineMode mode, const ExpectItem& item);
    bool GetExpectItems(CommandLineMode mode, std::vector<ExpectItem>& out) const;
    void SetExpectItems(CommandLineMode mode, std::vector<ExpectItem>& items);
    bool GetLoginScript(CommandLineMode mode, LoginScript& out) const;
    void SetLoginScript(CommandLineMode mode, LoginScript& script);
    int CountExpectItem(CommandLineMode mode) const;
    // Over all modes.
    int CountExpectItem() const;
    void Clear(CommandLineMode mode) { m_scripts.erase(mode); }
    // Removes every script; the switch stays.
    void Clear() { m_scripts.clear(); }
    bool PopLastItem(CommandLineMode mode, ExpectItem& out);

    // Always true.
    bool save(std::ostream& out) const;
    // False without the head lines or when the stream ends before the counted steps (the steps read
    // so far stay). Records without exactly five fields are skipped and still counted.
    bool load(std::istream& in);
    // True for an empty stream; false without the "device modes" head or for a mode line of fewer
    // than three fields.
    bool loadDeviceMode(std::istream& in);

private:
    std::map<CommandLineMode, LoginScript> m_scripts;
    bool m_bUse = false;
};
