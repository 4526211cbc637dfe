#pragma once
// The base of property pages: objects that fill a property grid and route the grid's item notices to
// handlers listed in a per-class table, walked from the class's own table to its bases' tables. The first
// entry whose code and identifier match decides; without one the notice answers 0.
//
// A page class declares DECLARE_PROPERTY_MAP() and defines its table between
// BEGIN_PROPERTY_MAP(Class, Base) and END_PROPERTY_MAP(), with ON_PROPERTY_ITEM(code, id, handler) entries
// for item notices and ON_PROPERTY_BUTTON(code, id, handler) entries for in-place button presses.

#include "platform/ui/toolkit/xtp_property_grid.h"
#include "platform/ui/wnd/messages.h"

#include <cstdint>
#include <string>

namespace vexa::ui {
class CButton;
}

class CBaseProperty;

using PropertyItemHandler = vexa::ui::LRESULT (CBaseProperty::*)(vexa::ui::CXTPPropertyGridItem*);
using PropertyButtonHandler = vexa::ui::LRESULT (CBaseProperty::*)(vexa::ui::CButton*);

struct PROPERTY_MSGMAP_ENTRY {
    uint32_t nCode;
    uint32_t nID;
    // Two words the dispatch does not read: the kind of handler and a spare.
    uint32_t nSig;
    uint32_t nReserved;
    PropertyItemHandler pfnItem;
    PropertyButtonHandler pfnButton;
};

struct PROPERTY_MSGMAP {
    const PROPERTY_MSGMAP* (*pfnGetBaseMap)();
    const PROPERTY_MSGMAP_ENTRY* lpEntries;
};

// The title message a page sends the main window.
constexpr uint32_t WM_PROPERTY_TITLE = vexa::ui::WM_USER + 39;

#define DECLARE_PROPERTY_MAP()                                                                              \
protected:                                                                                                  \
    static const PROPERTY_MSGMAP* GetThisMessageMap();                                                      \
    const PROPERTY_MSGMAP* GetMessageMap() const override;

#define BEGIN_PROPERTY_MAP(theClass, baseClass)                                                             \
    const PROPERTY_MSGMAP* theClass::GetMessageMap() const { return GetThisMessageMap(); }                  \
    const PROPERTY_MSGMAP* theClass::GetThisMessageMap() {                                                  \
        using ThisClass = theClass;                                                                         \
        using TheBaseClass = baseClass;                                                                     \
        static const PROPERTY_MSGMAP_ENTRY _messageEntries[] = {

#define ON_PROPERTY_ITEM(code, id, memberFxn)                                                               \
    {static_cast<uint32_t>(code), static_cast<uint32_t>(id), 1, 0,                                          \
     static_cast<PropertyItemHandler>(&ThisClass::memberFxn), nullptr},

#define ON_PROPERTY_BUTTON(code, id, memberFxn)                                                             \
    {static_cast<uint32_t>(code), static_cast<uint32_t>(id), 2, 0, nullptr,                                 \
     static_cast<PropertyButtonHandler>(&ThisClass::memberFxn)},

#define END_PROPERTY_MAP()                                                                                  \
    {0, 0, 0, 0, nullptr, nullptr}                                                                          \
    }                                                                                                       \
    ;                                                                                                       \
    static const PROPERTY_MSGMAP messageMap = {&TheBaseClass::GetThisMessageMap, &_messageEntries[0]};      \
    return &messageMap;                                                                                     \
    }

class CBaseProperty {
public:
    CBaseProperty();
    virtual ~CBaseProperty();

    // The notice for item: the table's handler for code and the item's id; 0 without item or entry.
    virtual bool PropertyModified(uint32_t code, vexa::ui::CXTPPropertyGridItem* item);
    // The press of an in-place button: the table's handler for code and the button's id; 0 without one.
    virtual vexa::ui::LRESULT OnLButtonDown(uint32_t code, vexa::ui::CButton* button);
    virtual vexa::ui::LRESULT SelectionChanged(uint32_t code, vexa::ui::CXTPPropertyGridItem* item);
    // Runs before the grid refills.
    virtual void OnPrepareProperty() = 0;
    // Adds the page's categories and items to grid; flag is the one given to ShowProperty.
    virtual void OnFillProperty(vexa::ui::CXTPPropertyGrid* grid, bool flag) = 0;

    // Refills grid: wait cursor, OnPrepareProperty, OnFillProperty inside a grid update, then the help panel
    // from the show-help flag and the item to select.
    void ShowProperty(vexa::ui::CXTPPropertyGrid* grid, bool flag);
    // Sends the title to the application's main window as WM_PROPERTY_TITLE (text in wParam and as payload).
    void SetTitle(const std::string& title);

    // The title of the docking pane that hosts property pages.
    static std::string m_strDockingPaneTitle;

protected:
    virtual const PROPERTY_MSGMAP* GetMessageMap() const;
    static const PROPERTY_MSGMAP* GetThisMessageMap();

    void SetShowHelp(bool show) { m_bShowHelp = show; }
    void SetSelectItem(vexa::ui::CXTPPropertyGridItem* item) { m_pSelectItem = item; }
    static bool LoadTitleString();

private:
    // The entry deciding code and id, or null.
    const PROPERTY_MSGMAP_ENTRY* FindEntry(uint32_t code, uint32_t id) const;

    vexa::ui::CXTPPropertyGridUpdateContext m_updateContext;
    bool m_bShowHelp = false;
    vexa::ui::CXTPPropertyGridItem* m_pSelectItem = nullptr;
};
