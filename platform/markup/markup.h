#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <pugixml.hpp>

// An XML document walked with a cursor: a current element (the main position) at a current level
// (the parent), and a child position that OutOfElem leaves behind. Searches go forward from the
// current element among its siblings and move only when they find one, so readers pass over
// elements they do not know and tolerate missing optional ones. Every step is constant time apart
// from the siblings a search passes over.
//
// Element names holding characters XML forbids in a name ("Col 0") are stored encoded
// ("Col_x0020_0"); documents of older releases that wrote such names raw still load.
class CMarkup {
public:
    // Flags of AddElem and SetData.
    enum : int {
        kWithCData = 0x01, // store the value as a CDATA section
    };
    // Flags of EscapeText.
    enum : int {
        kEscapeQuotes = 0x100, // also escape '"' and '\''
    };
    // Node type of AddNode.
    enum : int {
        kNodeElement = 1,
    };

    CMarkup();
    explicit CMarkup(const std::string& doc);
    CMarkup(const CMarkup&) = delete;
    CMarkup& operator=(const CMarkup&) = delete;
    CMarkup(CMarkup&&) noexcept;
    CMarkup& operator=(CMarkup&&) noexcept;
    ~CMarkup();

    // Documents. A failed load leaves an empty document and the reason in GetError.
    bool Load(const std::string& path);
    bool Save(const std::string& path) const;
    bool SetDoc(const std::string& text);
    bool SetDoc(const char* text);
    // Parses text the document then keeps and reads in place, without a copy: for large files. On
    // failure the text is spent and older documents' blank names are not repaired, so a caller that
    // wants that repair reads the text again and passes it to SetDoc.
    bool SetDocInPlace(std::string&& text);
    std::string GetDoc() const;
    bool IsWellFormed() const;
    const std::string& GetError() const { return m_error; }

    // Positions.
    void ResetPos();
    bool FindElem(const char* name = nullptr);
    bool FindElem(const std::string& name) { return FindElem(name.c_str()); }
    bool IntoElem();
    bool OutOfElem();
    std::string GetTagName() const;
    // Removes the current element with everything in it. The element before it becomes current (none at
    // the start of the level), so FindElem goes on after the removed one; saved positions inside it are
    // forgotten, and ones whose child position it was lose that. Readers of large documents drop what
    // they have read to give its memory back early.
    bool RemoveElem();
    bool SavePos(const std::string& name = std::string());
    bool RestorePos(const std::string& name = std::string());

    // Data of the current element: its text when it has no child elements.
    std::string GetData() const;
    bool SetData(const std::string& value, int flags = 0);

    // FindElem(name), then the found element's text converted; false with the value and the
    // position unchanged when no such element follows.
    bool GetData(const char* name, std::string& value);
    bool GetData(const char* name, int& value);
    bool GetData(const char* name, long& value);
    bool GetData(const char* name, long long& value);
    bool GetData(const char* name, double& value);
    bool GetData(const char* name, bool& value);
    template <class T> bool GetData(const std::string& name, T& value) {
        return GetData(name.c_str(), value);
    }

    // Adds an element after the current one (at the end of the level when none is current) and
    // makes it current. False without a name, or for a second element at the top level.
    bool AddElem(const char* name, const char* value = nullptr, int flags = 0);
    bool AddElem(const char* name, const std::string& value, int flags = 0);
    bool AddElem(const char* name, int value, int flags = 0);
    bool AddElem(const char* name, unsigned int value, int flags = 0);
    bool AddElem(const char* name, long value, int flags = 0);
    bool AddElem(const char* name, unsigned long value, int flags = 0);
    bool AddElem(const char* name, long long value, int flags = 0);
    bool AddElem(const char* name, unsigned long long value, int flags = 0);
    bool AddElem(const char* name, double value, int flags = 0); // "%.20lf"
    template <class T> bool AddElem(const std::string& name, const T& value, int flags = 0) {
        return AddElem(name.c_str(), value, flags);
    }
    bool AddElem(const std::string& name) { return AddElem(name.c_str()); }
    // kNodeElement adds an empty element as AddElem does; other node types are refused.
    bool AddNode(int nodeType, const std::string& text);

    // Attributes of the current element.
    std::string GetAttrib(const char* name) const;
    std::string GetAttrib(const std::string& name) const { return GetAttrib(name.c_str()); }
    // The attribute read as atoi reads it; a missing attribute gives 0. Always true.
    bool GetAttrib(const char* name, int& value) const;
    bool SetAttrib(const char* name, const char* value);
    bool SetAttrib(const char* name, const std::string& value) { return SetAttrib(name, value.c_str()); }
    bool SetAttrib(const char* name, int value);
    bool AddAttrib(const char* name, const char* value) { return SetAttrib(name, value); }
    bool AddAttrib(const char* name, const std::string& value) { return SetAttrib(name, value.c_str()); }
    bool AddAttrib(const char* name, int value) { return SetAttrib(name, value); }
    // The name of the attribute at that index, empty past the last.
    std::string GetAttribName(int index) const;

    // The attribute names of the current element, in document order.
    std::vector<std::string> GetAttribNams() const;
    // The tag names of the elements of the current level after the current element (all of the
    // level when none is current); the position is unchanged afterwards.
    std::vector<std::string> GetElemNames();

    // '&', '<', '>' become references; with kEscapeQuotes also '"' and '\''.
    static std::string EscapeText(const std::string& text, int flags = 0);

private:
    struct Pos {
        pugi::xml_node parent, main, child;
    };

    bool Parse(std::string_view text);
    bool AddText(const char* name, const char* value, std::size_t size, int flags);
    const char* FoundText(const char* name);

    std::unique_ptr<pugi::xml_document> m_doc;
    // The text an in-place parse left the document pointing into; on the heap so a move keeps it put.
    std::unique_ptr<std::string> m_source;
    Pos m_pos;
    std::map<std::string, Pos> m_saved;
    std::string m_error;
    std::string m_scratch;
};
