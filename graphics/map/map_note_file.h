#pragma once
// The rich-text file of a note: its name in the page's note folder and its plain text.

#include <string>

class CNetMap;
class XMapNoteItemProperty;

// True only for a bare file name that is a braced GUID (8-4-4-4-12 hexadecimal digits) followed by ".rtf",
// so no name can point outside the note folder and a note whose text merely starts with hexadecimal digits
// keeps that text.
bool IsNoteFileName(const std::string& name);

// The page's note folder (made when missing); "" when the page's file gives none.
std::string NoteFolderOf(const CNetMap& map);

// The plain text of an RTF file (paragraphs joined by CR LF); "" when the file cannot be read. Any thread.
std::string ReadNoteFileText(const std::string& path);

// The rule both page readers apply to a note read from a file: when Content names a note file and the page
// has a note folder, DocName takes that name and Content the file's plain text. True when Content named a
// note file (whether or not the folder was there).
bool ApplyNoteFileRule(const CNetMap& map, XMapNoteItemProperty& note);

// What a page writer stores as a note's content, so that the rule above gives the note back: the name of the
// note's rich-text file when that file is in the page's note folder; else the note's text.
const std::string& StoredNoteContent(const CNetMap& map, const XMapNoteItemProperty& note);
