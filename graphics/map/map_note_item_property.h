#pragma once
// One note of a map page. Content is the note's plain text; DocName the file in the page's note folder that
// holds its rich text.

#include <string>

class XMapNoteItemProperty {
public:
    std::string Title;
    std::string Author;
    std::string Time;
    std::string DocType;
    std::string DocName;
    std::string Content;
    // The current user wrote it.
    bool own = false;
};
