#pragma once

#include <cstdint>
#include <istream>
#include <list>
#include <set>
#include <string>
#include <vector>

// Toolbox for narrow (UTF-8) strings. Callers rely on the exact field rules of each split form: which
// fields are dropped, which stay as empty strings, and that a delimiter argument is a set of characters.
class StlHelper {
public:
    StlHelper() = delete;

    // Splitting. The vector-returning forms trim (or not) and drop empty fields; the forms taking an
    // output container append to it.
    static std::vector<std::string> splitString(const std::string& text, const std::string& delimiters);
    static std::vector<std::string> splitStringNoTrump(const std::string& text,
                                                       const std::string& delimiters);
    static std::vector<std::string> splitStringToLines(const std::string& text);
    static std::vector<std::string> splitStringToLinesNoTrump(const std::string& text);
    // Every field, empty ones included, except that a trailing separator yields no empty last field.
    static void splitString(const std::string& text, const std::string& delimiters,
                            std::vector<std::string>& out);
    // n separators give n + 1 fields; empty text gives one empty field.
    static void splitStringAllowedEmpty(const std::string& text, const std::string& delimiters,
                                        std::vector<std::string>& out);
    // Token forms: runs of separators are skipped, so no empty token results.
    static void splitString(const std::string& text, const std::string& delimiters,
                            std::list<std::string>& out);
    static void splitStringWithTrump(const std::string& text, const std::string& delimiters,
                                     std::list<std::string>& out);
    static void splitString(const std::string& text, const std::string& delimiters, std::list<int>& out);
    static void splitString(const std::string& text, const std::string& delimiters,
                            std::set<std::string>& out);
    static void splitStringWithTrump(const std::string& text, const std::string& delimiters,
                                     std::set<std::string>& out);
    static void splitString(const std::string& text, const std::string& delimiters, std::set<int>& out);

    // Trimming and cleaning.
    static std::string trump(const std::string& text); // spaces only
    static void trim(std::string& text, const std::string& chars);
    static std::string EraseChars(const std::string& text, const std::string& chars);
    // At most 1,023 bytes (never ending inside a UTF-8 sequence), quotes, backslashes and controls as "_".
    static std::string trimCtrlChar(std::string text);
    static void replaceCtrlCharWithVisibleCharSelf(std::string& text, char visible);
    static std::string replaceCtrlCharWithVisibleChar(const std::string& text, char visible);

    // Case (ASCII letters only) and search.
    static void toLowerSelf(std::string& text);
    static std::string toLower(const std::string& text);
    // Returns std::string::npos when absent, so results compare directly against npos.
    static std::string::size_type findIgnoreCase(const std::string& text, const std::string& what,
                                                 unsigned int start);

    // Extracting.
    static std::string GetLSubString(const std::string& text, const std::string& chars);
    static std::string GetRSubString(const std::string& text, const std::string& chars);
    static std::string GetFirstWord(std::string& text);

    // Replacing.
    static void replaceString(std::string& text, const std::string& what, const std::string& with);
    static void replaceString2(std::string& text, const std::string& what, const std::string& with);

    // Formatting.
    static std::string toString(int value);
    static std::string toString(unsigned int value);
    static std::string toString(short value);
    static std::string toString(unsigned short value);
    static std::string toString(signed char value);
    static std::string toString(unsigned char value);
    static std::string toString(double value);
    static std::string toString(float value);
    static std::string& appendString(std::string& s, int value);
    static std::string& appendString(std::string& s, unsigned int value);
    static std::string& appendString(std::string& s, short value);
    static std::string& appendString(std::string& s, unsigned short value);
    static std::string& appendString(std::string& s, signed char value);
    static std::string& appendString(std::string& s, unsigned char value);
    static std::string& appendString(std::string& s, double value);
    static std::string& appendString(std::string& s, float value);
    static std::string& appendString(std::string& s, int value, const std::string& format);
    static std::string& appendString(std::string& s, unsigned int value, const std::string& format);
    static std::string& appendString(std::string& s, short value, const std::string& format);
    static std::string& appendString(std::string& s, unsigned short value, const std::string& format);
    static std::string& appendString(std::string& s, signed char value, const std::string& format);
    static std::string& appendString(std::string& s, unsigned char value, const std::string& format);
    static std::string& appendString(std::string& s, double value, const std::string& format);
    static std::string& appendString(std::string& s, float value, const std::string& format);
    static std::string dbText(const std::string& text);
    static std::string messageStr(const std::string& text, bool capitalize, bool period);

    // Conversions between UTF-8 and wide (UTF-32) text; empty on invalid input.
    static std::string WToA(const wchar_t* text);
    static std::wstring AToW(const char* text);
    static std::string fromStram(std::istream& in);
    static bool TransferRToNInConfigFile(const std::string& path);

    // Tests.
    static bool DoesContainOnlyNumbers(const std::string& text);
    static bool DoesContainOnlyASCIIVisible(const std::string& text);
    // "?" matches nothing or one character; a UTF-8 sequence counts as one character.
    static bool MatchWithQuestionMark(const char* pattern, const char* text, bool ignoreCase);
    static int filterStrsByHeaderAndNumber(const std::vector<std::string>& in, std::vector<std::string>& out,
                                           const std::string& header);

    // Integer-list elements of the XML helper: decimal with optional sign, or hexadecimal behind 0x/0X,
    // after optional leading spaces. False (value 0) when the text does not begin with a number.
    static bool StrToIntHex(const std::string& text, int& value);
    static std::string IntToText(int value);
};

int OV_Tokenize(int max, char* text, char* tokens[], const char* delimiters);
char* OV_STRDUP(const char* text);
void OV_DELETESTR(char*& p);
// First occurrence of what in text, ASCII letters compared without case; null when none or what is empty.
char* CP_stristr(const char* text, const char* what);
