/*
 * Keeps one error record per thread behind a singleton made on first use. A thread's slot holds a
 * plain pointer for lookup, while the list owns the records, so they live until the singleton is
 * deleted.
 */
#include "core/base/ov_error.h"

#include "core/text/stl_helper.h"

namespace {
std::mutex g_instanceLock;
OVLastError* g_instance = nullptr;
} // namespace

std::string OVError::GetMessageStr(bool capitalise, bool endWithDot) const {
    return StlHelper::messageStr(m_text, capitalise, endWithDot);
}

OVLastError::OVLastError() : OVError("Unknown -- system", -1) {}

OVLastError* OVLastError::Instance() {
    std::lock_guard lock(g_instanceLock);
    if (!g_instance)
        g_instance = new OVLastError;
    return g_instance;
}

// Pointers from Instance and references from GetOVError must not be used after this.
void OVLastError::Destroy() {
    std::lock_guard lock(g_instanceLock);
    delete g_instance;
    g_instance = nullptr;
}

void OVLastError::SetOVError(const std::string& text, int number) {
    if (auto* mine = static_cast<OVError*>(m_slot.GetValue())) {
        mine->SetError(text, number);
        return;
    }
    auto record = std::make_unique<OVError>(text, number);
    if (!m_slot.SetValue(record.get()))
        return; // no slot: the error is dropped
    // The slot belongs to the calling thread; only the list is shared.
    std::lock_guard lock(m_recordsLock);
    m_records.push_back(std::move(record));
}

OVError& OVLastError::GetOVError() {
    if (auto* mine = static_cast<OVError*>(m_slot.GetValue()))
        return *mine;
    return *this;
}
