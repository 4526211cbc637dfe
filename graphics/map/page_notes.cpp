/*
 * Keeps notes as an ordered list of owned pointers. Add is the only way in, and AddDefault goes
 * through it; Delete and Clear destroy the records, and the destructor relies on Clear. Notes are
 * told apart by pointer, except in Find, so two of them may share a title.
 */
#include "graphics/map/page_notes.h"

#include "core/settings/global_set.h"
#include "graphics/map/map_note_item_property.h"
#include "graphics/storage/map_storage_helper.h"

#include <algorithm>
#include <cstdio>
#include <ctime>

std::string PageNotes::TimeNow() {
    const std::time_t now = std::time(nullptr);
    std::tm t{};
    // Fills the caller's own struct, so no static buffer is shared between threads.
    localtime_r(&now, &t);
    char buf[64];
    std::snprintf(buf, sizeof buf, "%04d-%02d-%02d %02d:%02d:%02d", t.tm_year + 1900, t.tm_mon + 1, t.tm_mday,
                  t.tm_hour, t.tm_min, t.tm_sec);
    return buf;
}

PageNotes::~PageNotes() {
    Clear();
}

bool PageNotes::Add(XMapNoteItemProperty* note, int index) {
    // A pointer held twice would be deleted twice by Clear.
    if (!note || std::find(m_notes.begin(), m_notes.end(), note) != m_notes.end())
        return false;
    // With three notes, -1 becomes 0 and 9 becomes 3, which appends.
    index = std::clamp(index, 0, static_cast<int>(m_notes.size()));
    m_notes.insert(m_notes.begin() + index, note);
    return true;
}

bool PageNotes::AddDefault(const std::string& name) {
    if (!m_notes.empty())
        return false;
    auto* note = new XMapNoteItemProperty;
    note->own = true;
    note->Author = CGlobalSet::Instance()->GetCurUser();
    note->DocType = "RTF";
    note->Title = name == "Note" ? name + "1" : name;
    note->DocName = MapStorageHelper::GetNoteGUIDName();
    note->Time = TimeNow();
    if (!Add(note, 0)) {
        delete note;
        return false;
    }
    return true;
}

void PageNotes::Sort(bool ascending) {
    if (m_notes.size() < 2)
        return;
    // Descending order swaps the operands rather than negating the test, so equal titles still
    // compare as not less, as the sort requires.
    std::stable_sort(m_notes.begin(), m_notes.end(), [ascending](const auto* a, const auto* b) {
        return ascending ? a->Title < b->Title : b->Title < a->Title;
    });
}

XMapNoteItemProperty* PageNotes::Find(const std::string& title) const {
    for (XMapNoteItemProperty* note : m_notes)
        if (note->Title == title)
            return note;
    return nullptr;
}

void PageNotes::Swap(XMapNoteItemProperty* a, XMapNoteItemProperty* b) {
    if (a == b)
        return;
    auto ia = std::find(m_notes.begin(), m_notes.end(), a);
    auto ib = std::find(m_notes.begin(), m_notes.end(), b);
    if (ia != m_notes.end() && ib != m_notes.end())
        std::iter_swap(ia, ib);
}

bool PageNotes::Delete(XMapNoteItemProperty* note) {
    if (m_notes.size() < 2)
        return false;
    // A pointer that is not held is left alone, not deleted.
    auto it = std::find(m_notes.begin(), m_notes.end(), note);
    if (it == m_notes.end())
        return false;
    m_notes.erase(it);
    delete note;
    return true;
}

void PageNotes::Clear() {
    for (XMapNoteItemProperty* note : m_notes)
        delete note;
    m_notes.clear();
}
