/*
 * Turns the link text of a map note into a record that names stored device data. ParseDataLink
 * recognises the two written forms, splits the text at backslashes and hands the parts to
 * FolderOf, KindOf and SplitShowCommand. Results gather in a local record that is copied out only
 * once the kind is known, so a refused text leaves the caller's info as it was.
 */
#include "mapviewer/notes/data_link.h"

#include "adaptor/locator/gui_dataset_center.h"
#include "core/base/pathname.h"
#include "core/storage/vexa_file_system.h"
#include "core/text/stl_helper.h"
#include "graphics/map/page_document.h"
#include "mapviewer/notes/dlg_map_note_new.h"
#include "mapviewer/notes/linked_data_info.h"

#include <strings.h>

#include <vector>

namespace {

constexpr char kMapFolderWord[] = "MapFolder";

std::string FileNameForm(const std::string& part) {
    return Pathname::transToFileName(StlHelper::trump(part));
}

int KindOf(const std::string& word) {
    if (strcasecmp(word.c_str(), "ConfigFile") == 0)
        return kLinkedConfigFile;
    if (strcasecmp(word.c_str(), "RoutingTable") == 0)
        return kLinkedRoutingTable;
    if (strcasecmp(word.c_str(), "ShowCommand") == 0)
        return kLinkedShowCommand;
    return kNotDataLink;
}

// The data folder a folder part names; empty when the owner gives no place for it.
std::string FolderOf(const std::string& part, vexa::ui::CWnd* owner) {
    // Tested before the file-name form is applied, because "." stands for the current dataset and
    // needs no note page as owner.
    if (part == ".")
        return GuiDatasetCenter::Instance()->GetCurrentDatasetFullPath();
    auto* page = dynamic_cast<CDlgMapNoteNew*>(owner);
    if (!page || !page->GetNetMap())
        return {};
    return CVexaFileSystem(PageDocument(*page->GetNetMap()).GetFullName(), false).GetMapDataFolder(true) +
           FileNameForm(part);
}

// A show-command part: the command, and the time between its last "(" and the closing ")".
void SplitShowCommand(const std::string& part, LinkedDataInfo& info) {
    // In "show ip route(10:20)" the last "(" is at 13, so the command is "show ip route" and the
    // time "10:20". Without a "(", or with the last one at position 0, the whole part is the
    // command and execTime is not touched.
    const size_t open = part.rfind('(');
    if (open == std::string::npos || open == 0) {
        info.showCommand = part;
        return;
    }
    info.showCommand = part.substr(0, open);
    std::string time = part.substr(open);
    const size_t first = time.find_first_not_of('(');
    time = first == std::string::npos ? std::string() : time.substr(first);
    const size_t last = time.find_last_not_of(')');
    info.execTime = last == std::string::npos ? std::string() : time.substr(0, last + 1);
}

} // namespace

bool IsUncPath(const std::string& text) {
    return text.size() > 2 && text[0] == '\\' && text[1] == '\\';
}

void ParseDataLink(const std::string& text, vexa::ui::CWnd* owner, LinkedDataInfo& info) {
    if (!owner)
        return;
    // rfind from position 0 can match only at the start; case counts here, unlike in KindOf.
    const bool mapFolderForm = text.rfind(kMapFolderWord, 0) == 0;
    const std::string rest = mapFolderForm ? text.substr(sizeof kMapFolderWord - 1) : text;
    if (!IsUncPath(rest))
        return;
    const std::vector<std::string> parts =
        StlHelper::splitString(mapFolderForm ? rest : rest.substr(2), "\\");
    LinkedDataInfo found;
    if (mapFolderForm) {
        if (parts.empty())
            return;
        found.dataFolder = FolderOf(parts[0], owner);
        // Stands when the link ends at the folder or device; a third part replaces it.
        found.linkKind = kLinkedShowCommand;
        if (parts.size() >= 2)
            found.device = FileNameForm(parts[1]);
        if (parts.size() >= 3) {
            found.linkKind = KindOf(parts[2]);
            if (found.linkKind == kLinkedShowCommand && parts.size() >= 4)
                SplitShowCommand(parts[3], found);
        }
    } else {
        // This form needs exactly three parts, so it cannot carry a show command's text.
        if (parts.size() != 3)
            return;
        found.dataFolder = FolderOf(parts[0], owner);
        found.device = FileNameForm(parts[1]);
        found.linkKind = KindOf(parts[2]);
    }
    if (found.linkKind != kNotDataLink)
        info = found;
}
