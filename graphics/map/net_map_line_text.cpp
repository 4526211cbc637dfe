/*
 * Reads map pages stored as lines of text and writes their note block. ReadHead takes the header,
 * name and notes; ReadBody runs it first, then opens the file again and steps over those lines to
 * reach layers, components and tagged objects. ReadMapNote collects the description and hands over
 * to ReadMapNoteItem at the first note mark. Both main readers return true at once for a page that
 * has already reached their stage, and the page's status moves on near the end of each.
 */
#include "graphics/map/net_map_line_text.h"

#include "core/base/pathname.h"
#include "core/settings/global_set.h"
#include "graphics/comp/comp_base.h"
#include "graphics/geometry/int_convert.h"
#include "graphics/ioobj/io_obj.h"
#include "graphics/map/component_list.h"
#include "graphics/map/component_store.h"
#include "graphics/map/map_note_file.h"
#include "graphics/map/map_note_item_property.h"
#include "graphics/map/map_page_ui.h"
#include "graphics/map/net_map.h"
#include "graphics/storage/map_storage_helper.h"
#include "graphics/storage/map_version.h"
#include "graphics/storage/rw_file_ex.h"

#include <locale>
#include <memory>
#include <ostream>
#include <sstream>

namespace {

// The header line's values, as far as the version says they go.
struct Header {
    int version = 0, type = 0, editStatus = 0, cx = 0, cy = 0;
    uint32_t bkColor = 0;
    long long id = -1;
    // Keeps 1.0 for versions below 14, whose header holds no zoom.
    double zoom = 1.0;
    int showNotesWhenOpen = 0, showCheckFail = 0, showAlarmIcon = 0, lock = 0, intelligentZoom = 0;
};

std::istringstream Numbers(const std::string& line) {
    std::istringstream in(line);
    // The classic locale fixes the decimal point, so "0.5" reads the same whatever locale the
    // program runs in.
    in.imbue(std::locale::classic());
    return in;
}

// The next line as ReadLine2 gives it: true with the line, false at "[END]" or the end of the file.
bool NextLine2(CRWFileEx& file, std::string& text) {
    std::istringstream line;
    bool endFound = false;
    if (!MapStorageHelper::ReadLine2(file, line, endFound))
        return false;
    // Takes the whole line with its blanks, where reading with >> would stop at the first one.
    text = line.str();
    return true;
}

} // namespace

// Values go into the page as they are read, so a false return can leave the version, flags, GUID
// or name already changed.
bool NetMapLineText::ReadHead(CNetMap& map, const std::string& path) {
    if (map.IsHeadLoaded())
        return true;
    CRWFileEx file;
    if (!file.Open(path, CRWFileEx::modeRead))
        return false;
    std::string line;
    if (!file.ReadValidLine(line)) {
        ShowPageLoadMessage("Error: cannot load the Vexa " + map.GetFullName());
        return false;
    }
    Header h;
    std::istringstream in = Numbers(line);
    in >> h.version;
    // A header that does not start with a number leaves the page's version alone; the check
    // further down then refuses it.
    if (in)
        map.m_mapVersion = h.version;
    in >> h.type >> h.editStatus >> h.cx >> h.cy >> h.bkColor >> h.id;
    if (h.version >= 14)
        in >> h.zoom;
    if (h.version >= 17 && in >> h.showNotesWhenOpen >> h.showCheckFail >> h.showAlarmIcon) {
        // The check-fail value is read only to get past it to the alarm value, and is not stored.
        map.m_showNotesWhenOpen = h.showNotesWhenOpen;
        map.m_showAlarmIcon = h.showAlarmIcon;
        map.ResetCheckFailState();
    }
    if (h.version >= 19 && in >> h.lock)
        map.m_lockFlag = h.lock != 0;
    // All values the version calls for must have been read by now. The intelligent zoom after this
    // is optional, and since a missing one fails the stream, it has to be read after this check.
    if (!in)
        return false;
    if (in >> h.intelligentZoom)
        map.SetIntelligentZoom(h.intelligentZoom);
    map.SetGuid(h.id);

    // From version 10 on a name line follows the header. It must be consumed before the note
    // block, even though the file's name replaces it below.
    if (h.version >= 10) {
        if (!file.ReadValidLine(line)) {
            ShowPageLoadMessage("Failed to read the Vexa: " + map.GetFullName());
            return false;
        }
        MapStorageHelper::ConvertString(line, true);
        map.SetName(line);
    }
    // The page takes its file's name; a full name without a folder or without an extension is refused.
    const Pathname full(map.GetFullName());
    if (full.dir().empty() || full.file().find('.') == std::string::npos)
        return false;
    map.SetName(CNetMap::ExtractNameFromFullPath(map.GetFullName()));

    std::string description;
    // The result is not needed: the notes reader ends with false even on a complete block.
    ReadMapNote(file, description, map);
    map.SetDescription(description);
    map.RevertMapNote();

    map.m_editStatus = h.editStatus;
    map.m_netMapType = static_cast<int16_t>(h.type);
    map.m_mapSize = vexa::ui::CSize(h.cx, h.cy);
    map.m_bkColor = h.bkColor;
    map.SetStatus(vexa::docengine::Document::kHeadLoaded);
    if (h.version >= 14)
        map.m_activeZoom = PageZoom(h.zoom);
    return true;
}

bool NetMapLineText::ReadMapNote(CRWFileEx& file, std::string& description, CNetMap& map) {
    std::string line;
    if (!NextLine2(file, line))
        return false;
    if (line != MapStorageHelper::MULTI_TEXT_FLAG)
        return true;
    while (NextLine2(file, line)) {
        // The first note mark ends the description, and the notes reader takes the rest of the
        // block.
        if (line == MapStorageHelper::MULTI_NOTE_FLAG)
            return ReadMapNoteItem(file, map);
        description += line;
    }
    return false;
}

bool NetMapLineText::ReadMapNoteItem(CRWFileEx& file, CNetMap& map) {
    // One pass per note; a "<!Note!>" line starts the next one.
    for (;;) {
        auto* note = new XMapNoteItemProperty;
        // The count as index puts the note at the end. It joins the page before its lines are
        // read, so a block that breaks off leaves a partly filled note there.
        map.AddMapNote(note, map.GeMapNoteNum());
        if (!NextLine2(file, note->Title) || !NextLine2(file, note->Author))
            return false;
        note->own = note->Author == CGlobalSet::Instance()->GetCurUser();
        if (!NextLine2(file, note->Time) || !NextLine2(file, note->DocType) ||
            !NextLine2(file, note->Content))
            return false;
        // A note file's lines after its name are passed over; a plain note's lines continue its text.
        const bool inFile = ApplyNoteFileRule(map, *note);
        // A plain note has no document name in the block, so one is made for it.
        if (!inFile)
            note->DocName = MapStorageHelper::GetNoteGUIDName();
        std::string line;
        bool next = false;
        while (NextLine2(file, line)) {
            if (line == MapStorageHelper::MULTI_NOTE_FLAG) {
                next = true;
                break;
            }
            // The lines "A" and "B" become "A\r\nB"; the break is put back because the line reader
            // drops it.
            if (!inFile)
                note->Content += "\r\n" + line;
        }
        if (!next)
            return false;
    }
}

bool NetMapLineText::WriteMapNote(std::ostream& out, const std::string& description, const CNetMap& map) {
    out << MapStorageHelper::MULTI_TEXT_FLAG << "\n" << description << "\n";
    for (const XMapNoteItemProperty* note : map.GetMapNote()) {
        out << MapStorageHelper::MULTI_NOTE_FLAG;
        // Same order as ReadMapNoteItem reads them. The list holds addresses, so no string is
        // copied.
        for (const std::string* field : {&note->Title, &note->Author, &note->Time, &note->DocType})
            out << "\n" << *field;
        // An RTF note stores its document's name on the line where other notes have their text.
        out << "\n" << (note->DocType == "RTF" ? note->DocName : note->Content) << "\n";
    }
    MapStorageHelper::AddEndFlag(out);
    return true;
}

bool NetMapLineText::ReadBody(CNetMap& map, const std::string& path) {
    if (map.IsLoaded())
        return true;
    ReadHead(map, path);
    // ReadHead used a file object of its own, so this one starts again at the header line.
    CRWFileEx file;
    if (!file.Open(path, CRWFileEx::modeRead))
        return false;
    std::string line;
    if (!file.ReadValidLine(line))
        return false;
    int version = 0;
    Numbers(line) >> version;
    // The name and the note block were taken by ReadHead; they are read here just to move past
    // them, and the text is dropped.
    if (version >= 10) {
        std::string text;
        if (!file.ReadValidLine(line) || !MapStorageHelper::ReadMultiLineText(file, text))
            return false;
    }

    int count = 0;
    if (!file.ReadValidLine(line) || !(Numbers(line) >> count))
        return false;
    // Each layer is two lines, a name and six numbers. "3 1 0 1 0 0.5" is layer 3, visible, not
    // selectable, editable, not auto-hidden, with a minimum zoom of 0.5.
    for (int i = 0; i < count; ++i) {
        std::string name;
        if (!file.ReadValidLine(name) || !file.ReadValidLine(line))
            return false;
        int id, visible, selectable, editable, autoHide;
        double minZoom;
        if (!(Numbers(line) >> id >> visible >> selectable >> editable >> autoHide >> minZoom))
            return false;
        map.SetLayerInfo(id, name.c_str(), visible != 0, selectable != 0, editable != 0, autoHide != 0,
                         minZoom);
    }
    map.ShowLayer(11, 0, 0);
    // Set ahead of the component records, so code that asks for the current version while they
    // load gets this page's.
    SetCurrentMapVersion(map.m_mapVersion);

    // Ends when no further component can be made. One that fails to load is deleted here and the
    // next is tried; one that loads goes to the page.
    while (CCompBase* comp = CCompBase::CreateComp(file, 0)) {
        if (comp->Load(file))
            map.AddCreatedComponent(comp, false, true);
        else
            delete comp;
    }
    map.GetStore().Compact();
    map.CleanDeviceMonitorStatus();
    // Runs after the last component is in, so relations can be built between components in any
    // file order.
    map.BuildCompRelationship(nullptr);

    while (IOObj* read = IOObj::ReadFromFile(file)) {
        // Frees the object if its load fails; otherwise ownership moves to the page.
        std::unique_ptr<IOObj> obj(read);
        if (obj->Load(file))
            map.FileTaggedObject(std::move(obj), false);
    }

    // Components are told last, when relations and tagged objects are in place.
    for (CCompBase* c : map.GetComponentList())
        if (c)
            c->OnMapLoadFinished(&map);
    map.SetStatus(vexa::docengine::Document::kLoaded);
    return true;
}
