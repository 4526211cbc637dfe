#pragma once
// The line-text form of older pages: a header line, the name and the note block, the layers, the component
// records up to "OV-OBJ-CATEGORY-SEPARATOR" and the tagged objects. Only read; pages are written as XML.

#include <iosfwd>
#include <string>

class CNetMap;
class CRWFileEx;

class NetMapLineText {
public:
    // The head of the file at path (the page's file, or a converted copy of it) into the page. An empty
    // file and a missing name line show their message with the page's full name.
    static bool ReadHead(CNetMap& map, const std::string& path);
    static bool ReadBody(CNetMap& map, const std::string& path);

    // The note block: "<!Txt!>", description lines, notes each opened by "<!Note!>", "[END]". The
    // description lines are joined without separator. False when the lines end; true when the block is
    // missing (the line read is consumed).
    static bool ReadMapNote(CRWFileEx& file, std::string& description, CNetMap& map);
    // The notes of a block, the first "<!Note!>" consumed; false when the lines end (as they always do).
    static bool ReadMapNoteItem(CRWFileEx& file, CNetMap& map);
    // Writes the note block of the page in its note order.
    static bool WriteMapNote(std::ostream& out, const std::string& description, const CNetMap& map);
};
