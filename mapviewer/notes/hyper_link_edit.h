#pragma once
// The rich-text editor of a map note page: reads and writes its note file, inserts hyperlink fields, and
// acts on a left click on a link. A data link goes to the main window as WM_SHOW_LINKED_DATA; a document
// link ("KestDOC" plus a path inside the document's working folder), a file or a web address goes to
// NoteLinkOpener.

#include "guitoolkit/richtext/serial_edit.h"

#include <string>

class CHyperLinkEdit : public CSerialEdit {
public:
    CHyperLinkEdit();
    ~CHyperLinkEdit() override;

    bool Create(uint32_t style, const vexa::ui::CRect& rect, vexa::ui::CWnd* parent, uint32_t id);

    // Remembers the path (the target of later saves) and loads it; false for a missing, unreadable or empty
    // file, and then the content is left as it was.
    bool OpenNoteFile(const std::string& path);
    // Writes the content to the remembered path through a temporary file renamed into place; false (the old
    // file kept) when there is no path or writing fails. The modified flag is left alone.
    bool SaveNoteFile();
    const std::string& GetNoteFilePath() const { return m_notePath; }

    // Inserts a link field at the caret showing anchor and pointing to url, followed by a space in the
    // format the selection had, so that text typed after it is no link.
    void InsertHyperlink(const std::string& anchor, const std::string& url);

    bool IsLoaded() const { return m_loaded; }
    void SetLoaded(bool loaded) { m_loaded = loaded; }

    // The rich text of a link field as it is inserted, with url and anchor escaped.
    static std::string HyperlinkRtf(const std::string& anchor, const std::string& url);

protected:
    // A left press on a link acts on it and is reported handled; every other link event is left alone.
    void OnEnLink(vexa::ui::ENLINK* link, vexa::ui::LRESULT* result) override;
    // The right button opens the note page's menu.
    void OnRButtonDown(uint32_t flags, vexa::ui::CPoint pt) override;

private:
    void OnLink(const std::string& text);

    std::string m_notePath;
    bool m_loaded = false;
};
