/*
 * Tells a note's rich-text file by its name and swaps between that name and the note's plain text.
 * On reading, ApplyNoteFileRule moves a file name from Content to DocName and loads the text in
 * its place. On writing, StoredNoteContent makes the reverse choice, so both must rely on the same
 * name test.
 */
#include "graphics/map/map_note_file.h"

#include "core/base/pathname.h"
#include "core/storage/vexa_file_system.h"
#include "graphics/comp/component_page.h"
#include "graphics/map/map_note_item_property.h"
#include "platform/os/whole_file.h"
#include "platform/ui/richtext/rtf_reader.h"

#include <cctype>
#include <strings.h>

bool IsNoteFileName(const std::string& name) {
    // "{" 8 "-" 4 "-" 4 "-" 4 "-" 12 "}" ".rtf"
    static constexpr char kShape[] = "{XXXXXXXX-XXXX-XXXX-XXXX-XXXXXXXXXXXX}";
    constexpr std::size_t kGuidLength = sizeof kShape - 1;
    // The length test comes first, so the suffix compare starts inside the name: 38 characters of
    // GUID form plus 4 make 42.
    if (name.size() != kGuidLength + 4 || strcasecmp(name.c_str() + kGuidLength, ".rtf") != 0)
        return false;
    for (std::size_t i = 0; i < kGuidLength; ++i) {
        const unsigned char c = static_cast<unsigned char>(name[i]);
        if (kShape[i] == 'X' ? !std::isxdigit(c) : c != static_cast<unsigned char>(kShape[i]))
            return false;
    }
    return true;
}

std::string NoteFolderOf(const CNetMap& map) {
    return CVexaFileSystem(component_page::GetFullName(map), false).GetSub_NoteFolder(true);
}

std::string ReadNoteFileText(const std::string& path) {
    std::string bytes;
    if (!vexa::os::ReadWholeFile(path, bytes))
        return {};
    return vexa::ui::rtf::ReadRtf(bytes).PlainText();
}

bool ApplyNoteFileRule(const CNetMap& map, XMapNoteItemProperty& note) {
    if (!IsNoteFileName(note.Content))
        return false;
    const std::string folder = NoteFolderOf(map);
    if (!folder.empty()) {
        // DocName must take the name before Content is overwritten; an unreadable file then leaves
        // Content empty and DocName set.
        note.DocName = note.Content;
        note.Content = ReadNoteFileText(folder + note.DocName);
    }
    return true;
}

const std::string& StoredNoteContent(const CNetMap& map, const XMapNoteItemProperty& note) {
    if (note.DocType != "RTF" || !IsNoteFileName(note.DocName))
        return note.Content;
    const std::string folder =
        CVexaFileSystem(component_page::GetFullName(map), false).GetSub_NoteFolder(false);
    // Both results refer into note, so the reference lasts no longer than the note.
    return !folder.empty() && Pathname(folder + note.DocName).isFile() ? note.DocName : note.Content;
}
