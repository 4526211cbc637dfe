#include "update/engine/ov_ver_update_center_impl.h"

#include "platform/ui/wnd/wnd.h"
#include "update/engine/ver_update_facade.h"
#include "update/hint/dlg_ver_update_hint.h"
#include "update/protocol/update_log.h"

OVVerUpdateCenterImpl* OVVerUpdateCenterImpl::Instance() {
    static OVVerUpdateCenterImpl* instance = new OVVerUpdateCenterImpl();
    return instance;
}

OVVerUpdateCenterImpl::OVVerUpdateCenterImpl() = default;

OVVerUpdateCenterImpl::~OVVerUpdateCenterImpl() {
    CleanUp();
}

bool OVVerUpdateCenterImpl::Init() {
    return InitWith(CVerUpdateOptions{});
}

bool OVVerUpdateCenterImpl::InitWith(const CVerUpdateOptions& options) {
    if (m_engine)
        return true;
    m_engine = std::make_unique<CVerUpdateFacade>(options);
    m_engine->Init();
    return true;
}

bool OVVerUpdateCenterImpl::InitUI(vexa::ui::CWnd* parent) {
    if (!m_engine)
        return false;
    if (parent)
        m_engine->SetMainWindow(parent->GetSafeHwnd());
    if (m_hint)
        return true;
    m_hint = std::make_unique<CDlgVerUpdateHint>(parent);
    m_hint->Create();
    m_engine->SetSubscriber(m_hint.get());
    return true;
}

bool OVVerUpdateCenterImpl::StartAutoUpdate() {
    return m_engine && m_engine->StartAutoUpdate();
}

bool OVVerUpdateCenterImpl::IsCanCancel(const std::string&) {
    return !m_engine || m_engine->GetStep() == CVerUpdateFacade::NONE;
}

bool OVVerUpdateCenterImpl::IsCanClose() {
    if (!m_engine)
        return true;
    int step = m_engine->GetStep();
    return step == CVerUpdateFacade::NONE || step == CVerUpdateFacade::REBOOT_WAITING;
}

bool OVVerUpdateCenterImpl::CancelUpdate(bool stopAuto, bool wait) {
    return m_engine && m_engine->CancelUpdate(stopAuto, wait);
}

bool OVVerUpdateCenterImpl::ManualUpdate(vexa::ui::CWnd*) {
    return m_engine && m_engine->ManualUpdate();
}

bool OVVerUpdateCenterImpl::ExeReloadData() {
    return m_engine && m_engine->ExeReloadData();
}

bool OVVerUpdateCenterImpl::ExeReboot(bool accept) {
    return m_engine && m_engine->ExeReboot(accept);
}

bool OVVerUpdateCenterImpl::MatchESUpdate(const std::string&, int, bool, const std::string&, const std::string&,
                                          vexa::ui::CWnd*) {
    return m_engine != nullptr;
}

void OVVerUpdateCenterImpl::CleanUp() {
    UpdateLogf("Entering function %s()", "OVVerUpdateCenterImpl::CleanUp");
    m_engine.reset();
    m_hint.reset();
}
