#pragma once
// A report list whose cells are edited in place, each column with its own editor kind: none (the default),
// an edit box, a drop-down combo box, an edit box with a menu the parent fills, or a browse box. A click on
// a cell (column 1 or later) of the row already selected opens its editor. The parent stays in control
// through messages: it may refuse a cell (WM_EDITLIST_CANEDIT answered 0), refuse a finished value
// (WM_EDITLIST_ENDEDIT answered 0 keeps the editor open; the text stays written), fill the menu and supply
// the value behind "More". Enter ends an edit, Escape ends it without writing the cell.
//
// Records passed by address travel as the message's payload: WM_EDITLIST_GETMENU carries an
// EditListMenuItems the parent appends to, WM_EDITLIST_BROWSE a std::string the parent may change.

#include "guitoolkit/lists/browse_wnd.h"
#include "platform/ui/wnd/combo_box.h"
#include "platform/ui/wnd/edit.h"
#include "platform/ui/wnd/list_ctrl.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

constexpr uint32_t WM_EDITLIST_GETMENU = 0x501; // payload EditListMenuItems
constexpr uint32_t WM_EDITLIST_MENUCMD = 0x502; // the chosen command, 0 when dismissed
constexpr uint32_t WM_EDITLIST_CANEDIT = 0x503; // row, column; non-zero lets the cell be edited
constexpr uint32_t WM_EDITLIST_ENDEDIT = 0x504; // row, column; non-zero accepts and closes

constexpr int EDITLIST_NONE = 1;
constexpr int EDITLIST_EDIT = 2;
constexpr int EDITLIST_COMBO = 3;
constexpr int EDITLIST_MENU = 4;
constexpr int EDITLIST_BROWSE = 5;

// One entry of a cell's menu: id 0 numbers the entry automatically (1, 2, ... over such entries).
struct EditListMenuItem {
    uint32_t id = 0;
    std::string caption;
};
using EditListMenuItems = std::vector<EditListMenuItem>;

class EditListMouseHook;

class CEditListCtrl : public vexa::ui::CListCtrl {
public:
    static constexpr uint32_t kTextBoxId = 1001;
    static constexpr uint32_t kComboBoxId = 1002;
    static constexpr uint32_t kBrowseId = 1003;

    CEditListCtrl();
    ~CEditListCtrl() override;

    void SetColumn(int col, int kind) { m_kinds[col] = kind; }
    int GetColumnKind(int col) const;
    // The editors, for the caller to prepare (fill the combo box, for instance).
    vexa::ui::CEdit* GetTextBox() const;
    vexa::ui::CComboBox* GetComboBox() const;
    CBrowseWnd* GetBrowseWnd() const;
    bool IsEditing() const { return m_editing; }

    // Opens the cell's editor when the parent agrees; a subclass may replace it.
    virtual void OnActivateSubItem(int row, int col);

    bool PreTranslateMessage(vexa::ui::Message& msg) override;

protected:
    // Adds single selection before the window is made.
    QWidget* CreateWidget(QWidget* parent) override;
    void PreSubclassWindow() override;
    int OnCreate() override;
    // Keeps an edit on its own row while rows are inserted or deleted; the row's deletion drops the edit.
    bool OnChildNotify(vexa::ui::Message& notice, vexa::ui::LRESULT* result) override;

private:
    friend class EditListMouseHook;
    void CreateEditors();
    // The editors' ends: writes the cell (unless cancelled) and asks the parent to accept.
    vexa::ui::LRESULT OnEditorCommand(vexa::ui::Message& msg);
    void AskEnd(vexa::ui::CWnd* editor);
    void ShowMenu(vexa::ui::CRect cell);
    vexa::ui::LRESULT SendToParent(uint32_t msg, vexa::ui::WPARAM w, vexa::ui::LPARAM l);

    std::unique_ptr<vexa::ui::CEdit> m_textBox;
    std::unique_ptr<vexa::ui::CComboBox> m_comboBox;
    std::unique_ptr<CBrowseWnd> m_browse;
    std::map<int, int> m_kinds;
    int m_editRow = -1;
    int m_editCol = -1;
    bool m_editing = false;
    bool m_cancelled = false;
    bool m_editorsCreated = false;
};
