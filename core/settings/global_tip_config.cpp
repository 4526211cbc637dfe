/*
 * Decides whether a named hint may be shown and hands out its words. The constructor fills the
 * table from a built-in list; IsTipShow then consults the registered sink, the help-tip setting
 * and the entry's own count, in that order. The topic queries bypass the table and go to the
 * registered tip view. One mutex guards the counts and both hook pointers, and it is released
 * before a hook is called.
 */
#include "core/settings/global_tip_config.h"

#include "core/settings/global_set.h"

namespace {

struct DefaultTip {
    const char* key;
    const char* text;
};

constexpr uint32_t kShowLimit = 5;

// Lookups compare keys exactly, including case and the space in "Device Name". An odd spelling is
// therefore part of the key: correcting it here alone would make callers that use the old spelling
// get no tip.
constexpr DefaultTip kDefaultTips[] = {
    {"MapPathPaneDR", "Double-click an entry below to view path-related configuration."},
    {"RollMouseWhell", "Roll the mouse to add or remove details in the map."},
    {"NetworkDeviceDragtoMap", "Drag the icon of device into the map to diagram."},
    {"PlusSignExtendNeighbor", "Click the \"+\" sign to view neighbor window."},
    {"DeviceSettingWizard_Start", "Click here to test and auto-\r\nfill crendentials via live network."},
    {"RetrieveLiveData_DataFolder",
     "Select the \"New\" option in the poll-down menu\r\nto save results in different place."},
    {"SwitchDeviceForDesignReader_Tip",
     "Click here or an item on a map to switch\r\ndevice for Design Reader"},
    {"DragOrDrop_Tip",
     "Double-click an entry to see details, or drag and drop\r\nan entry on the left or right "
     "side to a Vexa to diagram"},
    {"CompareDetail_Tip", "Double-click an entry to see details"},
    {"StopMonitor_Tip", "Click Monitor again to stop instant monitoring"},
    {"MonitorBar", "Double-click a leaf entry to view chart"},
    {"Traceroute", "Click the \"*\" to create a new session"},
    {"SearchOutput", "Drag and drop the search result to a Vexa to diagram"},
    {"RoutetablePanel", "Drag and drop a route entry to a Vexa to diagram"},
    {"L2Bar", "Drag the icon of device into the map to diagram."},
    {"Device Name", "Zoom in to view the device name."},
    {"L2DiscoverTip", "If you have not discovered the l2 topology, please do it."},
};

} // namespace

CGlobalTipConfig* CGlobalTipConfig::Instance() {
    static CGlobalTipConfig instance;
    return &instance;
}

CGlobalTipConfig::CGlobalTipConfig() {
    // No lock is needed while filling the table, because other threads can reach the object only
    // through Instance, which makes them wait until construction ends.
    for (const DefaultTip& tip : kDefaultTips)
        AddTipConfig(tip.key, kShowLimit, tip.text);
}

CGlobalTipConfig::~CGlobalTipConfig() {
    // The sink is asked before it is deleted, so one that keeps its own lifetime must still exist
    // here or have been replaced by null through SetTipEvent.
    if (m_event && m_event->IsAutoDelete())
        delete m_event;
}

bool CGlobalTipConfig::AddTipConfig(const char* key, uint32_t limit, const char* text) {
    if (!key)
        return false;
    return m_tips.emplace(key, TipEntry{limit, 0, text ? text : ""}).second;
}

bool CGlobalTipConfig::IsTipShow(const char* key, std::string& text) {
    if (!key)
        return false;
    // The pointer is copied under the lock and called outside it: the mutex is not recursive, so a
    // sink that called back into this object would otherwise deadlock.
    IGlobalTipConfigEvent* sink = nullptr;
    {
        std::lock_guard lock(m_lock);
        sink = m_event;
    }
    if (sink && !sink->IsTipEnabled(key))
        return false;
    if (!CGlobalSet::Instance()->GetShowHelpTip())
        return false;
    std::lock_guard lock(m_lock);
    auto it = m_tips.find(key);
    if (it == m_tips.end())
        return false;
    // The count is read before it is raised. With a limit of 5, the first five calls see 0 to 4
    // and pass; the sixth sees 5 and is refused, leaving text unchanged.
    const uint32_t seen = static_cast<uint32_t>(it->second.count++);
    if (seen >= it->second.limit)
        return false;
    text = it->second.text;
    return true;
}

bool CGlobalTipConfig::IsTipShowEx(const char* topic) {
    ITipViewHelper* helper = nullptr;
    {
        std::lock_guard lock(m_lock);
        helper = m_tipView;
    }
    return helper && helper->IsTipShow(topic);
}

bool CGlobalTipConfig::GetTipContext(const char* topic, boost::any& context) {
    ITipViewHelper* helper = nullptr;
    {
        std::lock_guard lock(m_lock);
        helper = m_tipView;
    }
    return helper && helper->GetTipContext(topic, context);
}

void CGlobalTipConfig::SetTipEvent(IGlobalTipConfigEvent* sink) {
    std::lock_guard lock(m_lock);
    m_event = sink;
}

void CGlobalTipConfig::SetTipViewHelper(ITipViewHelper* helper) {
    std::lock_guard lock(m_lock);
    m_tipView = helper;
}
