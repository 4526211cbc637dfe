#pragma once
// The page's notes: the records in the order of their tabs, owned. Callers that hold a page but use
// nothing of it beyond its notes and what every document has reach them through NotesOf and PageDocument,
// so they need not see the page's class.

#include <string>
#include <vector>

class CNetMap;
class XMapNoteItemProperty;

class PageNotes {
public:
    PageNotes() = default;
    ~PageNotes();
    PageNotes(const PageNotes&) = delete;
    PageNotes& operator=(const PageNotes&) = delete;

    // Takes the note at index (clamped to the ends); false for a null note or one held already.
    bool Add(XMapNoteItemProperty* note, int index);
    // A first note by the current user, stamped now; "Note" is named "Note1". False when there are notes.
    bool AddDefault(const std::string& name);
    // By title, keeping the order of equal titles.
    void Sort(bool ascending);
    // The first note of that title, or null.
    XMapNoteItemProperty* Find(const std::string& title) const;
    // Swaps two held notes' places; nothing unless both are held.
    void Swap(XMapNoteItemProperty* a, XMapNoteItemProperty* b);
    // Deletes a held note, never the last one.
    bool Delete(XMapNoteItemProperty* note);
    // Deletes every note.
    void Clear();
    bool CanDelete() const { return m_notes.size() > 1; }
    int Count() const { return static_cast<int>(m_notes.size()); }
    const std::vector<XMapNoteItemProperty*>& All() const { return m_notes; }

    // The local time now, as a note's time is written ("2026-12-19 20:28:56").
    static std::string TimeNow();

private:
    std::vector<XMapNoteItemProperty*> m_notes;
};

// The page defines them (net_map_notes.cpp).
PageNotes& NotesOf(CNetMap& page);
const PageNotes& NotesOf(const CNetMap& page);
