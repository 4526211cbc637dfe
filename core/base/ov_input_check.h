#pragma once
// Checks of names, paths and numbers typed into dialog controls. A check that fails tells the user why in a
// message box (caption "Orvant Corrin") and puts the focus on the control; the caller keeps the dialog
// open. A null control shows nothing. The controls are reached through the window bridge.

#include "core/runtime/window_bridge.h"

#include <string>

class OVInputCheck {
public:
    static constexpr const char* kCaption = "Orvant Corrin";
    // Characters a file name may not hold, and those a path may not hold, in the order they are listed.
    static constexpr const char* kFileNameChars = "\\/:*?\"<>|";
    static constexpr const char* kFilePathChars = "*?\"<>|";

    // The box's trimmed text when it is a valid file name; else "" (after the message).
    static std::string CheckFileNameBox(const DlgControl* box, const char* itemName,
                                        const char* emptyMessage);
    // The box's trimmed text when it is a valid path; a text with a separator must name an existing file.
    static std::string CheckFilePathBox(const DlgControl* box, const char* itemName,
                                        const char* emptyMessage);
    static std::string CheckFileNameBox(const DlgControl* box, const char* itemName, const char* emptyMessage,
                                        bool isPath);
    // The same for the selected item of a list control; "" without a message when nothing is selected.
    static std::string CheckFileNameComboBox(const DlgControl* box, const char* itemName,
                                             const char* emptyMessage, bool isPath);
    // Whether the box's number (non-numeric text reads as 0) lies in min..max; else a warning made from
    // format with min as {0} and max as {1}.
    static bool CheckIntRange(const DlgControl* box, int min, int max, const std::string& format);

protected:
    static std::string GetInputBoxText(const DlgControl* box);
    static int CheckName(std::string& text, const DlgControl* box, const char* emptyMessage);
    static int CheckPath(std::string& text, const DlgControl* box, const char* itemName);
    static int CheckReserveChars(std::string& text, const DlgControl* box, const char* itemName,
                                 const char* chars);

private:
    static std::string CheckText(std::string text, const DlgControl* box, const char* itemName,
                                 const char* emptyMessage, bool isPath);
    static void Complain(const DlgControl* box, const std::string& message, uint32_t icon);
};
