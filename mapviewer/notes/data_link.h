#pragma once
// Decoding of data links, the link texts of map notes that name stored device data:
//   MapFolder\\<folder>[\<device>[\<kind>[\<show command>(<time>)]]]   and   \\<folder>\<device>\<kind>
// where kind is ConfigFile, RoutingTable or ShowCommand (any case). Parts are split at backslashes and
// trimmed; folder and device are taken in file-name form, so no part can leave the page's data folder.

#include <string>

namespace vexa::ui {
class CWnd;
}

struct LinkedDataInfo;

// True when the text starts with two backslashes followed by at least one character.
bool IsUncPath(const std::string& text);

// Fills info from the link text; linkKind stays -1 when the text is no data link or there is no owner. The
// folder "." names the current dataset's folder; any other folder lies in the data folder of the owner's
// map page when the owner is a note page, and stays empty for any other owner.
void ParseDataLink(const std::string& text, vexa::ui::CWnd* owner, LinkedDataInfo& info);
