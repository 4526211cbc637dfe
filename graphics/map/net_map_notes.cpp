// The page's notes, held by its notes part.
#include "graphics/map/net_map.h"
#include "graphics/map/net_map_impl.h"

bool CNetMap::AddMapNote(XMapNoteItemProperty* note, int index) {
    return m_impl->notes.Add(note, index);
}

bool CNetMap::AddDefaultMapNote(const std::string& name) {
    return m_impl->notes.AddDefault(name);
}

void CNetMap::SortMapNote(bool ascending) {
    m_impl->notes.Sort(ascending);
}

XMapNoteItemProperty* CNetMap::FindMapNote(const std::string& title) const {
    return m_impl->notes.Find(title);
}

void CNetMap::SwapMapNote(XMapNoteItemProperty* a, XMapNoteItemProperty* b) {
    m_impl->notes.Swap(a, b);
}

bool CNetMap::DeleteMapNote(XMapNoteItemProperty* note) {
    return m_impl->notes.Delete(note);
}

void CNetMap::CleanMapNote() {
    m_impl->notes.Clear();
}

// A single note passes as the default one by count alone; its title is not looked at. Unless
// anyStatus is set, the page must also still be new.
bool CNetMap::HasOnlyDefaultNote(bool anyStatus) const {
    return m_impl->notes.Count() == 1 && (anyStatus || GetStatus() == kNew);
}

bool CNetMap::IsAllowDelMapNote() const {
    return m_impl->notes.CanDelete();
}

// Also the index that puts a further note at the end, as the line-text reader uses it.
int CNetMap::GeMapNoteNum() const {
    return m_impl->notes.Count();
}

// Hands out the list by reference, so later additions and deletions show through it.
const std::vector<XMapNoteItemProperty*>& CNetMap::GetMapNote() const {
    return m_impl->notes.All();
}

PageNotes& CNetMap::GetNotes() {
    return m_impl->notes;
}

const PageNotes& CNetMap::GetNotes() const {
    return m_impl->notes;
}

// The two overloads keep a const page's notes const.
PageNotes& NotesOf(CNetMap& page) {
    return page.GetNotes();
}

const PageNotes& NotesOf(const CNetMap& page) {
    return page.GetNotes();
}
