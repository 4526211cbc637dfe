/*
 * Writes an object's tag ahead of its data and, on reading, turns a tag line back into a new
 * object through the registered creators, leaving its data unread.
 */
#include "graphics/ioobj/io_obj.h"

#include "graphics/ioobj/io_obj_create_entries.h"
#include "graphics/storage/rw_file_ex.h"
#include "platform/markup/markup.h"

#include <string>

bool IOObj::Save(std::ostream& out) {
    out << ObjectTag() << "\n";
    return true;
}

bool IOObj::SaveXml(CMarkup& xml) {
    xml.AddElem("Tag", ObjectTag());
    return true;
}

IOObj* IOObj::ReadFromFile(CRWFileEx& file) {
    std::string line;
    if (!file.ReadValidLine(line))
        return nullptr;
    IOObjCreateEntries::Creator create = IOObjCreateEntries::Instance()->GetEntry(line.c_str());
    return create ? create() : nullptr;
}
