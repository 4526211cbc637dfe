/*
 * Keeps one process-wide object whose whole state is an engine flag and a borrowed window pointer.
 * Init raises the flag, CleanUp lowers it and drops the pointer, and the operations that would
 * start or stop work just hand the flag back.
 */
#include "update/engine/ov_ver_update_center_impl.h"

OVVerUpdateCenterImpl* OVVerUpdateCenterImpl::Instance() {
    // Built on the first call and destroyed at normal program exit, where the destructor runs
    // CleanUp.
    static OVVerUpdateCenterImpl s_instance;
    return &s_instance;
}

OVVerUpdateCenterImpl::~OVVerUpdateCenterImpl() {
    CleanUp();
}

bool OVVerUpdateCenterImpl::Init() {
    m_engine = true;
    return true;
}

bool OVVerUpdateCenterImpl::InitUI(vexa::ui::CWnd* parent) {
    m_hintOwner = parent;
    return true;
}

bool OVVerUpdateCenterImpl::StartAutoUpdate() {
    return m_engine;
}

bool OVVerUpdateCenterImpl::IsCanCancel(const std::string&) {
    return true;
}

bool OVVerUpdateCenterImpl::IsCanClose() {
    return true;
}

bool OVVerUpdateCenterImpl::CancelUpdate(bool, bool) {
    return m_engine;
}

bool OVVerUpdateCenterImpl::ManualUpdate(vexa::ui::CWnd*) {
    return m_engine;
}

bool OVVerUpdateCenterImpl::ExeReloadData() {
    return m_engine;
}

bool OVVerUpdateCenterImpl::ExeReboot(bool) {
    return m_engine;
}

bool OVVerUpdateCenterImpl::MatchESUpdate(const std::string&, int, bool, const std::string&, const std::string&,
                                          vexa::ui::CWnd*) {
    return m_engine;
}

void OVVerUpdateCenterImpl::CleanUp() {
    m_engine = false;
    m_hintOwner = nullptr;
}
