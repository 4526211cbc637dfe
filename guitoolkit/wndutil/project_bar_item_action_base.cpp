/*
 * Keeps a list of named actions for each item type and runs one by its position. A string's place
 * in the menu is the index expected back, so both rest on the order of adding.
 */
#include "guitoolkit/wndutil/project_bar_item_action_base.h"

void ProjectBarItemActionBase::AddActionItem(enumProjectBarItemType type, ActionItem item) {
    m_actions[type].push_back(std::move(item));
}

void ProjectBarItemActionBase::GetMenuStringA(enumProjectBarItemType type, std::vector<std::string>& menus) {
    const auto it = m_actions.find(type);
    if (it == m_actions.end())
        return;
    menus.clear();
    for (const ActionItem& item : it->second)
        menus.push_back(item.first);
}

const ProjectBarItemActionBase::ActionFun* ProjectBarItemActionBase::GetActionFun(enumProjectBarItemType type,
                                                                                  int index) const {
    const auto it = m_actions.find(type);
    if (it == m_actions.end() || index < 0 || index >= static_cast<int>(it->second.size()))
        return nullptr;
    const ActionFun& fun = it->second[static_cast<size_t>(index)].second;
    // An entry with an empty function still shows its string in the menu but counts as having no
    // action, since calling it would throw std::bad_function_call.
    return fun ? &fun : nullptr;
}

void ProjectBarItemActionBase::OnMenuAction(enumProjectBarItemType type, int value, const char* text,
                                            int index) {
    if (const ActionFun* fun = GetActionFun(type, index))
        (*fun)(type, value, text);
}
