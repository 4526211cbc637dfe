#pragma once
// A tool bar of command controls: buttons, drop-down combo boxes, pop-up menus and a colour pop-up with a
// colour selector. The controls are a model the owner reads and sets (texts, colours, states); the bar
// shows them as widgets in the order they were added, drawn by its paint manager (the control rectangles by
// state, the combo boxes). A control may bring a widget of its own (CreateBarWidget), so a bar hosts any
// widget; a combo box may bring its own edit field (CreateEditControl) and an owner-drawn font list draws
// its entries through DrawItem. The colour pop-up's arrow opens the colour selector's palette.
//
// A pressed button sends its command to the owner target. Choosing in a combo box or in the colour
// selector is the execute notification (XTP_TBN_EXECUTE) given to the bar's execute handler; when that
// does not handle it, the control's command goes to the owner as a button's would.

#include "platform/ui/dlg/menu.h"
#include "platform/ui/gdi/types.h"
#include "platform/ui/wnd/wnd.h"

#include <QIcon>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class QToolBar;
class QWidget;

namespace vexa::ui {

class CCmdTarget;
class CXTPCommandBars;
class CXTPControlComboBoxEditCtrl;
class CXTPPaintManager;
class CXTPToolBar;

// The execute notification of tool bar controls.
constexpr int XTP_TBN_EXECUTE = 100;
// The standard id of a frame's first tool bar.
constexpr uint32_t AFX_IDW_TOOLBAR = 0xE800;

enum class XTPControlType { Button, Popup, ComboBox, PopupColor, ColorSelector, Custom };

class CXTPControl {
public:
    CXTPControl(XTPControlType type, uint32_t id) : m_type(type), m_id(id) {}
    virtual ~CXTPControl() = default;

    XTPControlType GetType() const { return m_type; }
    uint32_t GetID() const { return m_id; }
    void SetID(uint32_t id) { m_id = id; }
    // A new control of the same kind holding this one's settings; null for kinds that cannot be copied.
    virtual std::unique_ptr<CXTPControl> Clone(bool /*recursive*/ = false) const { return nullptr; }
    void SetCaption(const std::string& text) { m_caption = text; }
    const std::string& GetCaption() const { return m_caption; }
    void SetTooltip(const std::string& text) { m_tooltip = text; }
    const std::string& GetTooltip() const { return m_tooltip; }
    // Icon only, without its caption.
    void SetIconOnly(bool on) { m_iconOnly = on; }
    bool IsIconOnly() const { return m_iconOnly; }
    void SetIcon(const QIcon& icon) { m_icon = icon; }
    const QIcon& GetIcon() const { return m_icon; }
    void SetEnabled(bool on) { m_enabled = on; }
    bool GetEnabled() const { return m_enabled; }
    void SetChecked(bool on) { m_checked = on; }
    bool GetChecked() const { return m_checked; }
    void SetWidth(int width) { m_width = width; }
    int GetWidth() const { return m_width; }
    // The widget that shows the control on bar, a child of parent; null lets the bar make its own.
    virtual QWidget* CreateBarWidget(CXTPToolBar& /*bar*/, QWidget* /*parent*/) { return nullptr; }

private:
    XTPControlType m_type;
    uint32_t m_id;
    std::string m_caption;
    std::string m_tooltip;
    QIcon m_icon;
    bool m_iconOnly = false;
    bool m_enabled = true;
    bool m_checked = false;
    int m_width = 0;
};

class CXTPControlComboBox : public CXTPControl {
public:
    explicit CXTPControlComboBox(uint32_t id) : CXTPControl(XTPControlType::ComboBox, id) {}
    struct Entry {
        std::string text;
        std::string data; // what the item stands for (a font's description)
    };
    void SetDropDownListStyle(bool on) { m_dropDownList = on; }
    bool GetDropDownListStyle() const { return m_dropDownList; }
    void SetAutoComplete(bool on) { m_autoComplete = on; }
    int AddString(const std::string& text, const std::string& data = {});
    int InsertString(int index, const std::string& text, const std::string& data = {});
    int GetCount() const { return static_cast<int>(m_entries.size()); }
    std::string GetLBText(int index) const;
    // The text a chosen item writes into the field.
    virtual std::string GetListBoxText(int index) const { return GetLBText(index); }
    const Entry* GetEntry(int index) const;
    // The index of the item with exactly that text (case-blind), -1 when none.
    int FindStringExact(const std::string& text) const;
    // Selects an item; its text becomes the edit text. -1 clears the selection.
    void SetCurSel(int index);
    int GetCurSel() const { return m_curSel; }
    void SetEditText(const std::string& text) { m_editText = text; }
    const std::string& GetEditText() const { return m_editText; }
    // Whether the box holds the keyboard focus (its text is then the user's, not refreshed).
    void SetFocused(bool on) { m_focused = on; }
    bool HasFocus() const { return m_focused; }
    // The field the box edits in on a bar, not yet a window; null: the bar's plain field (or none for a
    // drop-down list).
    virtual std::unique_ptr<CXTPControlComboBoxEditCtrl> CreateEditControl();

private:
    std::vector<Entry> m_entries;
    bool m_dropDownList = false;
    bool m_autoComplete = false;
    int m_curSel = -1;
    std::string m_editText;
    bool m_focused = false;
};

class CXTPControlColorSelector : public CXTPControl {
public:
    explicit CXTPControlColorSelector(uint32_t id) : CXTPControl(XTPControlType::ColorSelector, id) {}
    // CLR_NONE (-1): no colour marked.
    void SetColor(COLORREF color) { m_color = color; }
    COLORREF GetColor() const { return m_color; }

private:
    COLORREF m_color = 0xFFFFFFFF;
};

class CXTPControlPopupColor : public CXTPControl {
public:
    CXTPControlPopupColor(uint32_t id, uint32_t selectorId);
    void SetColor(COLORREF color) { m_color = color; }
    COLORREF GetColor() const { return m_color; }
    CXTPControlColorSelector& GetSelector() { return m_selector; }
    // Whether the user may add to or change the pop-up's bar.
    void SetCustomizable(bool on) { m_customizable = on; }
    bool IsCustomizable() const { return m_customizable; }

private:
    COLORREF m_color = 0;
    CXTPControlColorSelector m_selector;
    bool m_customizable = true;
};

// Any widget on a bar: the factory makes it as a child of the bar's widget.
class CXTPControlCustom : public CXTPControl {
public:
    using Factory = std::function<QWidget*(QWidget* parent)>;
    CXTPControlCustom(uint32_t id, Factory factory)
        : CXTPControl(XTPControlType::Custom, id), m_factory(std::move(factory)) {}
    QWidget* CreateBarWidget(CXTPToolBar& /*bar*/, QWidget* parent) override {
        return m_factory ? m_factory(parent) : nullptr;
    }

private:
    Factory m_factory;
};

class CXTPControlPopup : public CXTPControl {
public:
    explicit CXTPControlPopup(uint32_t id) : CXTPControl(XTPControlType::Popup, id) {}
    CMenu& GetMenu() { return m_menu; }

private:
    CMenu m_menu;
};

class CXTPToolBar : public CWnd {
public:
    CXTPToolBar();
    ~CXTPToolBar() override;

    // A bar as a child window of parent (style as given), with the id.
    bool CreateToolBar(uint32_t style, CWnd* parent, uint32_t id = AFX_IDW_TOOLBAR);

    // Adds a control at the end; the bar owns it.
    template <class T, class... Args> T* Add(Args&&... args) {
        auto control = std::make_unique<T>(std::forward<Args>(args)...);
        T* raw = control.get();
        AddControl(std::move(control));
        return raw;
    }
    void AddControl(std::unique_ptr<CXTPControl> control);
    const std::vector<std::unique_ptr<CXTPControl>>& GetControls() const { return m_controls; }
    CXTPControl* FindControl(uint32_t id) const;

    void SetTitle(const std::string& title) { m_title = title; }
    const std::string& GetTitle() const { return m_title; }
    void SetIconSize(CSize size) { m_iconSize = size; }
    CSize GetIconSize() const { return m_iconSize; }
    void SetCloseable(bool on) { m_closeable = on; }
    bool IsCloseable() const { return m_closeable; }
    void EnableDocking(bool on) { m_docking = on; }
    bool IsDockingEnabled() const { return m_docking; }
    // The bar takes the paint manager over.
    void SetPaintManager(std::unique_ptr<CXTPPaintManager> manager);
    CXTPPaintManager* GetPaintManager() const { return m_paintManager.get(); }
    // The manager the bar draws with: its own, else its command bars', else the toolkit's default.
    CXTPPaintManager* GetDrawingPaintManager() const;
    // The command bars the bar belongs to (borrowed); their entries' notices go to their site.
    void SetCommandBars(CXTPCommandBars* commandBars) { m_commandBars = commandBars; }
    CXTPCommandBars* GetCommandBars() const { return m_commandBars; }
    // The widget showing the control, once the bar is a window.
    QWidget* GetControlWidget(uint32_t id) const;

    // Where commands go (borrowed).
    void SetOwnerTarget(CCmdTarget* target) { m_owner = target; }
    using ExecuteHandler = std::function<bool(int code, CXTPControl& control)>;
    void SetExecuteHandler(ExecuteHandler handler) { m_execute = std::move(handler); }
    // A press (button) or a choice (combo box, colour selector, pop-up item command) of the control.
    void Execute(CXTPControl& control);
    // The owner's update handlers over the controls: enabled and checked states and texts.
    void UpdateControls();
    // The widgets show the controls' states as they are now.
    void RefreshWidgets();

protected:
    QWidget* CreateWidget(QWidget* parent) override;

private:
    void BuildWidgets();
    void ClearWidgets();
    QWidget* MakeWidget(CXTPControl& control);

    std::vector<std::unique_ptr<CXTPControl>> m_controls;
    CXTPCommandBars* m_commandBars = nullptr;
    // Edit fields the combo boxes brought, living as long as the widgets that show them.
    std::vector<std::unique_ptr<CWnd>> m_hosted;
    std::string m_title;
    CSize m_iconSize{16, 16};
    bool m_closeable = true;
    bool m_docking = false;
    std::unique_ptr<CXTPPaintManager> m_paintManager;
    CCmdTarget* m_owner = nullptr;
    ExecuteHandler m_execute;
    QToolBar* m_bar = nullptr;
};

} // namespace vexa::ui
