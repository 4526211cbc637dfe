#pragma once
// A tagged persistent object of a map page (colour categories, label and link-style controllers). Its tag, a
// fixed text beginning with "OV-OBJ-TAG-", goes into the file ahead of its data; the page reader finds the
// creator of the class by that tag in IOObjCreateEntries and lets the new object read the rest.
//
// A class's Save and SaveXml call the versions here first (the tag) and stop when they fail, then write the
// class's data; its Load and LoadXml read only the data.

#include <ostream>

class CMarkup;
class CRWFileEx;

class IOObj {
public:
    virtual ~IOObj() = default;

    // The object's data in the line-text form; the tag line has been consumed.
    virtual bool Load(CRWFileEx& file) = 0;
    virtual bool LoadXml(CMarkup& xml) = 0;
    // The tag on a line of its own.
    virtual bool Save(std::ostream& out);
    // An element "Tag" holding the tag.
    virtual bool SaveXml(CMarkup& xml);
    virtual const char* ObjectTag() = 0;

    // Reads the next valid line and creates, unloaded, the object whose tag is that whole line (no
    // trimming, case counts). Null at the end of the file and for a line that is no registered tag; the
    // line is consumed either way. The caller owns the object and calls its Load next.
    static IOObj* ReadFromFile(CRWFileEx& file);
};
