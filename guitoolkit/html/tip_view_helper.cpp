/*
 * Holds the fixed table of tip topics and decides whether one is due. The constructor fills the
 * table; IsTipShow checks the user's settings and the table and spends one showing, while
 * GetTipContext hands out the topic's elements. Both look in the same map, so a topic has to be
 * added there before either can succeed.
 */
#include "guitoolkit/html/tip_view_helper.h"

#include "core/settings/conf.h"
#include "core/settings/global_set.h"
#include "core/storage/ov_file_system.h"
#include "guitoolkit/html/dlg_tip_view.h"

std::string TipSettingsFile() {
    return OVFileSystem::GetCurrentUserFolder() + "graphics.ini";
}

TipViewHelper::TipViewHelper() {
    const auto add = [this](const char* topic, std::vector<TipElemItem> items) {
        AddTipConfig(topic, TipElem{std::move(items)});
    };
    add("Add Device to Workspace", {{"Import Configuration Files", 33065}, {"Live Network Discover", 33158}});
    add("Advanced Monitor", {{"Instant Monitor", 32955}, {"Advanced Monitor", 33011}});
    // A topic without elements is still listed, so its tip can be due and its context fetched, but
    // no click sends a command.
    add("Compare Config and Routing", {});
    add("Configure Network Settings", {{"Live Network Settings", 33543}});
    add("Discover L2 Topology", {{"Discover L2 Topology", 33397}});
    add("Drag Device into Vexa", {});
    add("Drag-and-Drop Route Entries", {});
    add("Drag-and-Drop Searched Device", {});
    add("Experiment with the L2 Vexa", {});
    add("Experiment with the L3 Vexa", {});
    add("Extend Neighbors", {});
    add("Dravin", {{"Discover L2 Topology", 33397}});
    add("Resolve Unknown IP", {});
    add("Retrieve Live Data", {{"Retrieve Live Data", 33093}});
    add("Tune Live Access", {{"Tune Live Access", 33072}});
}

bool TipViewHelper::AddTipConfig(const char* topic, TipElem elem) {
    if (!topic)
        return false;
    return m_tips.emplace(topic, std::move(elem)).second;
}

// The count is lowered only after the other tests pass, so a tip refused because a dialog is open
// uses up no showing. A stored "Times" of 2 grants two calls, leaving 1 and then 0, and the third
// is refused; a missing value reads as 0 and is refused too.
bool TipViewHelper::IsTipShow(const char* topic) {
    if (!topic)
        return false;
    if (!CGlobalSet::Instance()->m_userConf.GetBoolValue("Corrin", "ShowTipView", true))
        return false;
    const std::string file = TipSettingsFile();
    CConf conf(file.c_str());
    if (conf.GetBoolValue(topic, "Hide", false))
        return false;
    if (CDlgTipView::g_bTipViewShow)
        return false;
    if (m_tips.count(topic) == 0)
        return false;
    const std::string section = std::string(topic) + "_time";
    // Counted down without going below the int range: any count of 0 or less shows no more.
    const int times = conf.GetIntValue(section.c_str(), "Times", 0);
    if (times <= 0) {
        conf.SetValue(section.c_str(), "Times", 0);
        return false;
    }
    conf.SetValue(section.c_str(), "Times", times - 1);
    return true;
}

bool TipViewHelper::GetTipContext(const char* topic, boost::any& context) {
    if (!topic)
        return false;
    const auto it = m_tips.find(topic);
    if (it == m_tips.end())
        return false;
    context = it->second;
    return true;
}
