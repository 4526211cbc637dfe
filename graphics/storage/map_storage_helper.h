#pragma once
// Line conventions shared by every record of the line-text page format: a string value stands on a line of
// its own behind '!', every record ends with a line "[END]", a text block runs from "<!Txt!>" to "[END]".
// Numbers on a line are read with stream extraction in the classic locale.

#include <istream>
#include <ostream>
#include <sstream>
#include <string>

class CRWFileEx;

class MapStorageHelper {
public:
    static constexpr char STRING_SAVE_PREFIX_CHAR = '!';
    static constexpr const char* OBJ_END_FLAG = "[END]";
    static constexpr const char* MULTI_TEXT_FLAG = "<!Txt!>";
    static constexpr const char* MULTI_NOTE_FLAG = "<!Note!>";

    static char GetStringSavePrefixChar() { return STRING_SAVE_PREFIX_CHAR; }
    static const char* GetObjEndFlag() { return OBJ_END_FLAG; }

    // Reading: false (text unchanged) when the text is empty or lacks the leading '!', else removes it.
    // Writing: puts '!' in front. True otherwise.
    static bool ConvertString(std::string& text, bool reading);

    // The next valid line, trimmed at both ends, as the stream's content (its state cleared): true.
    // "[END]" sets endFound and answers false; the end of the file answers false with endFound false.
    static bool ReadLine(CRWFileEx& file, std::istringstream& line, bool& endFound);
    // The same for the next line as it comes (comments and blank lines too), trimmed at its right end only.
    static bool ReadLine2(CRWFileEx& file, std::istringstream& line, bool& endFound);

    // Writes "[END]" and a line feed.
    static void AddEndFlag(std::ostream& out);

    // Reads a text block into text, its lines each followed by "\r\n". No line at all (or "[END]"): false.
    // A first line other than "<!Txt!>" is consumed and answers true with text empty. Otherwise true when
    // the block ends at "[END]", false when the file ends first.
    static bool ReadMultiLineText(CRWFileEx& file, std::string& text);
    // Writes "<!Txt!>", the text and "[END]", each on its own line.
    static bool WriteMultiLineText(std::ostream& out, const std::string& text);

    // A fresh file name for a note: a new random 128-bit identifier in its braced upper-case form, ".rtf".
    static std::string GetNoteGUIDName();
};
