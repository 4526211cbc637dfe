#pragma once
// Named menu actions per project-bar item type: a registry of (menu string, action) pairs that a project
// bar asks for the menu of an item and calls back when an entry is chosen.

#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

// The kind of a project-bar item; the types below 100 are baselines.
enum enumProjectBarItemType : int {};

class IProjectBarItemAction {
public:
    virtual ~IProjectBarItemAction() {}
    // Fills menus with the menu strings of the type's actions.
    virtual void GetMenuStringA(enumProjectBarItemType /*type*/, std::vector<std::string>& /*menus*/) {}
    // Runs the action at index of the type's menu with value and text.
    virtual void OnMenuAction(enumProjectBarItemType /*type*/, int /*value*/, const char* /*text*/,
                              int /*index*/) {}
};

class ProjectBarItemActionBase : public IProjectBarItemAction {
public:
    using ActionFun = std::function<void(enumProjectBarItemType, int, const char*)>;
    using ActionItem = std::pair<std::string, ActionFun>;

    ProjectBarItemActionBase() = default;
    ProjectBarItemActionBase(const ProjectBarItemActionBase&) = default;
    ProjectBarItemActionBase& operator=(const ProjectBarItemActionBase&) = default;
    ~ProjectBarItemActionBase() override = default;

    // Appends the action to the type's list.
    void AddActionItem(enumProjectBarItemType type, ActionItem item);
    // A type without actions leaves menus as it was; otherwise menus gets their strings in the order added.
    void GetMenuStringA(enumProjectBarItemType type, std::vector<std::string>& menus) override;
    // Calls the action at index (nothing outside the list) with the type, value and text.
    void OnMenuAction(enumProjectBarItemType type, int value, const char* text, int index) override;

protected:
    static bool IsBaseline(enumProjectBarItemType type) { return type < 100; }

private:
    // Null for a type without a list or an index outside it.
    const ActionFun* GetActionFun(enumProjectBarItemType type, int index) const;

    std::map<enumProjectBarItemType, std::vector<ActionItem>> m_actions;
};
