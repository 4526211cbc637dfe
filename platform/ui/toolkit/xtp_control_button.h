#pragma once
// A command-bar button entry as the toolkit's controls are: it measures and draws itself through its bar's
// paint manager, stores its settings by property exchange, copies and clones itself, and tells the command
// bars' owner site about clicks. Entries are created by run-time class, so a stored bar can make them again.

#include "platform/ui/gdi/types.h"
#include "platform/ui/toolkit/xtp_tool_bar.h"
#include "platform/ui/wnd/message.h"
#include "platform/ui/wnd/notify.h"

#include <cstdint>
#include <memory>
#include <string>

namespace vexa::ui {

class CDC;
class CXTPCommandBars;
class CXTPPaintManager;
class CXTPPropExchange;

// The class of a dynamically creatable command-bar control: its name, its base and a maker.
struct CXTPRuntimeClass {
    const char* className;
    const CXTPRuntimeClass* baseClass;
    std::unique_ptr<CXTPControl> (*createObject)();

    // A new object of the class, null when the class is abstract.
    std::unique_ptr<CXTPControl> CreateObject() const { return createObject ? createObject() : nullptr; }
    bool IsDerivedFrom(const CXTPRuntimeClass* other) const;
};

// Declares and defines the run-time class of a control class that has a default constructor.
#define XTP_DECLARE_DYNCREATE(Class)                                                                       \
public:                                                                                                    \
    static const ::vexa::ui::CXTPRuntimeClass class##Class;                                               \
    const ::vexa::ui::CXTPRuntimeClass* GetRuntimeClass() const override { return &class##Class; }
#define XTP_IMPLEMENT_DYNCREATE(Class, Base)                                                               \
    const ::vexa::ui::CXTPRuntimeClass Class::class##Class = {                                             \
        #Class, &Base::class##Base,                                                                        \
        []() -> std::unique_ptr<::vexa::ui::CXTPControl> { return std::make_unique<Class>(); }};

// The notice a control gives its site: the header (code, control id) and the control.
struct NMXTPCONTROL {
    NMHDR hdr;
    CXTPControl* pControl = nullptr;
};

class CXTPControlButton : public CXTPControl {
public:
    // A new plain button, the class's maker.
    static std::unique_ptr<CXTPControl> MakeButton();
    // Inline: the layer is linked into several shared libraries, which must not each define it.
    static inline const CXTPRuntimeClass classCXTPControlButton = {
        "CXTPControlButton", nullptr, []() -> std::unique_ptr<CXTPControl> { return MakeButton(); }};
    virtual const CXTPRuntimeClass* GetRuntimeClass() const { return &classCXTPControlButton; }

    explicit CXTPControlButton(uint32_t id = 0) : CXTPControl(XTPControlType::Button, id) {}

    // The command bars the entry belongs to (borrowed); their site hears its notices.
    void SetParent(CXTPCommandBars* commandBars) { m_commandBars = commandBars; }
    CXTPCommandBars* GetParent() const { return m_commandBars; }
    // The paint manager of the command bars, else the toolkit's shared default.
    CXTPPaintManager* GetPaintManager() const;

    // Where the entry is drawn, in its bar's coordinates.
    void SetRect(const CRect& rc) { m_rect = rc; }
    const CRect& GetRect() const { return m_rect; }
    // 0 none, 1 by the mouse, 2 by the keyboard.
    void SetSelected(int selected) { m_selected = selected; }
    int GetSelected() const { return m_selected; }
    void SetPressed(int pressed) { m_pressed = pressed; }
    int GetPressed() const { return m_pressed; }

    // ---- overridable, in the toolkit's order ----
    // The size the entry takes: its caption's.
    virtual CSize GetSize(CDC* dc);
    // The paint manager's drawing of the entry: background and selection, then the caption.
    virtual void Draw(CDC* dc);
    // Stores or loads id, caption, tooltip, width and the enabled and checked states.
    virtual void DoPropExchange(CXTPPropExchange* px);
    // Takes over the settings of another control.
    virtual void Copy(const CXTPControl* from, bool recursive = false);
    // A press: the command goes to the site window.
    virtual void OnClick(bool keyboard = false, CPoint pt = CPoint());
    // A new object of this object's run-time class with this one copied into it.
    std::unique_ptr<CXTPControl> Clone(bool recursive = false) const override;
    // On a bar the entry is a widget of its measured size that it draws itself (Draw, with its rectangle
    // and its hot and pressed states set); a click runs OnClick, or the bar's command when the entry belongs
    // to no command bars.
    QWidget* CreateBarWidget(CXTPToolBar& bar, QWidget* parent) override;

    // Sends the site WM_NOTIFY with an NMXTPCONTROL of the code; the site's answer, 0 without a site.
    LRESULT NotifySite(uint32_t code);
    // The command bars' owner window, or null.
    CWnd* GetSite() const;

private:
    CXTPCommandBars* m_commandBars = nullptr;
    CRect m_rect;
    int m_selected = 0;
    int m_pressed = 0;
};

} // namespace vexa::ui
