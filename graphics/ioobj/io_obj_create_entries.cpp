/*
 * Building an auto-register object adds its pair to one shared map, and destroying it looks the
 * tag up again and erases the entry only if the creator still matches.
 */
#include "graphics/ioobj/io_obj_create_entries.h"

#include <string_view>

IOObjCreateEntries* IOObjCreateEntries::Instance() {
    static IOObjCreateEntries registry;
    return &registry;
}

void IOObjCreateEntries::Register(const char* tag, Creator creator) {
    if (tag && creator)
        m_entries.emplace(tag, creator);
}

void IOObjCreateEntries::UnRegister(const char* tag) {
    if (!tag)
        return;
    auto it = m_entries.find(std::string_view(tag));
    if (it != m_entries.end())
        m_entries.erase(it);
}

IOObjCreateEntries::Creator IOObjCreateEntries::GetEntry(const char* tag) const {
    if (!tag)
        return nullptr;
    auto it = m_entries.find(std::string_view(tag));
    return it == m_entries.end() ? nullptr : it->second;
}

IOObjAutoRegister::IOObjAutoRegister(const char* tag, IOObjCreateEntries::Creator creator)
    : m_tag(tag ? tag : ""), m_creator(creator) {
    // Calling Instance here finishes the registry before this object is complete, so for static
    // objects the registry is destroyed later and the destructor can still use it.
    IOObjCreateEntries::Instance()->Register(tag, creator);
}

IOObjAutoRegister::~IOObjAutoRegister() {
    IOObjCreateEntries* registry = IOObjCreateEntries::Instance();
    if (registry->GetEntry(m_tag.c_str()) == m_creator)
        registry->UnRegister(m_tag.c_str());
}
