/*
 * Validates names, paths and numbers typed into dialog controls and reports a failure at the
 * control. Name and path checks trim the text and pass it to CheckText, which tests for empty
 * text, a missing path and forbidden characters in that order and stops at the first failure, so
 * one call shows at most one message. Callers recognise failure by an empty string, which accepted
 * text can never be.
 */
#include "core/base/ov_input_check.h"

#include "core/text/stl_helper.h"
#include "core/text/str_format.h"
#include "platform/os/path_resolve.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {
const char* const kBlanks = " \t\r\n";

std::string Trimmed(std::string text) {
    StlHelper::trim(text, kBlanks);
    return text;
}
} // namespace

// Dereferences box, so each caller tests it for null first.
void OVInputCheck::Complain(const DlgControl* box, const std::string& message, uint32_t icon) {
    WindowBridge::MessageBox(message, kCaption, icon, box->dialog);
    WindowBridge::SetControlFocus(*box);
}

std::string OVInputCheck::GetInputBoxText(const DlgControl* box) {
    return box ? Trimmed(WindowBridge::GetControlText(*box)) : std::string();
}

int OVInputCheck::CheckName(std::string& text, const DlgControl* box, const char* emptyMessage) {
    if (!text.empty())
        return 1;
    // Empty text fails either way; without an emptyMessage the focus moves to the control
    // silently.
    if (box && emptyMessage)
        Complain(box, emptyMessage, kMbIconInformation);
    else if (box)
        WindowBridge::SetControlFocus(*box);
    return 0;
}

int OVInputCheck::CheckPath(std::string& text, const DlgControl* box, const char* itemName) {
    // "report.xml" passes without a look at the disk, while "maps/report.xml" must exist. A null
    // itemName switches the whole test off.
    if (text.find_first_of("/\\") == std::string::npos || !itemName || vexa::os::PathExists(text))
        return 1;
    if (box) {
        char message[1024];
        // A long itemName is cut to fit the buffer rather than overrunning it.
        std::snprintf(message, sizeof message, "The %s's name does not exist", itemName);
        Complain(box, message, kMbIconInformation);
    }
    return 0;
}

int OVInputCheck::CheckReserveChars(std::string& text, const DlgControl* box, const char* itemName,
                                    const char* chars) {
    if (!chars || text.find_first_of(chars) == std::string::npos)
        return 1;
    if (box) {
        std::string list;
        // Puts a blank before each character, so "*?" is listed as " * ?".
        for (const char* c = chars; *c; ++c) {
            list += ' ';
            list += *c;
        }
        std::string message;
        if (itemName)
            message = std::string("The ") + itemName +
                      "'s name cannot include any of the following characters: \n\t " + list;
        else
            message = "The name cannot include any of the following characters:\n\t " + list;
        Complain(box, message, kMbIconInformation);
    }
    return 0;
}

std::string OVInputCheck::CheckText(std::string text, const DlgControl* box, const char* itemName,
                                    const char* emptyMessage, bool isPath) {
    if (!CheckName(text, box, emptyMessage))
        return {};
    // Runs before the character test, so with an itemName a missing "maps/a?" is reported as not
    // existing, not for its "?".
    if (isPath && !CheckPath(text, box, itemName))
        return {};
    // The path set leaves out slash, backslash and colon, which a path needs as separators and
    // after a drive letter.
    if (!CheckReserveChars(text, box, itemName, isPath ? kFilePathChars : kFileNameChars))
        return {};
    return text;
}

std::string OVInputCheck::CheckFileNameBox(const DlgControl* box, const char* itemName,
                                           const char* emptyMessage) {
    return CheckText(GetInputBoxText(box), box, itemName, emptyMessage, false);
}

std::string OVInputCheck::CheckFilePathBox(const DlgControl* box, const char* itemName,
                                           const char* emptyMessage) {
    return CheckText(GetInputBoxText(box), box, itemName, emptyMessage, true);
}

std::string OVInputCheck::CheckFileNameBox(const DlgControl* box, const char* itemName,
                                           const char* emptyMessage, bool isPath) {
    return isPath ? CheckFilePathBox(box, itemName, emptyMessage)
                  : CheckFileNameBox(box, itemName, emptyMessage);
}

std::string OVInputCheck::CheckFileNameComboBox(const DlgControl* box, const char* itemName,
                                                const char* emptyMessage, bool isPath) {
    std::string selected;
    // Only a missing selection ends silently; a selected item that is blank after trimming still
    // gets the emptyMessage from CheckText.
    if (!box || !WindowBridge::GetSelectedItemText(*box, selected))
        return {};
    return CheckText(Trimmed(selected), box, itemName, emptyMessage, isPath);
}

bool OVInputCheck::CheckIntRange(const DlgControl* box, int min, int max, const std::string& format) {
    const std::string text = box ? WindowBridge::GetControlText(*box) : std::string();
    // Reading stops at the first character that is not part of the number, so "12abc" counts as
    // 12. Empty text and a null box both count as 0, which passes whenever the range includes 0.
    const long value = std::strtol(text.c_str(), nullptr, 10);
    if (value >= min && value <= max)
        return true;
    if (box) {
        StrFormat message;
        message* format << min << max;
        Complain(box, message.str(), kMbIconWarning);
    }
    return false;
}
