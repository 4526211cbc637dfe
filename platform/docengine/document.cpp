/*
 * Runs a document's head read, body read and save, each through a serializer made for that one
 * call and destroyed when it returns, and passes modified-flag changes on to a hook.
 */
#include "platform/docengine/document.h"

#include "platform/docengine/serializable.h"

#include <utility>

namespace vexa::docengine {

Document::Document(bool ownsFile, int nodeType, std::string name, int64_t guid)
    : Node(nodeType, std::move(name), guid), m_ownsFile(ownsFile) {}

void Document::SetFullName(const std::string& path) {
    m_fullName = path;
}

void Document::SetModified(bool modified) {
    m_modified = modified;
    // The flag is stored first, so an override that asks IsModified sees the new value; it is
    // called even when nothing changed.
    OnSetModified(modified);
}

bool Document::LoadHead() {
    std::unique_ptr<Serializable> s = CreateSerializable();
    return s && s->LoadHead();
}

bool Document::Load() {
    std::unique_ptr<Serializable> s = CreateSerializable();
    return s && s->Load();
}

bool Document::Save() {
    std::unique_ptr<Serializable> s = CreateSerializable();
    if (!s || !s->Save())
        return false;
    OnAfterSave();
    return true;
}

} // namespace vexa::docengine
