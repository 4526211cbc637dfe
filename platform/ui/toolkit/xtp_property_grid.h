#pragma once
// A property grid: categories of items in rows, each with its caption on the left and its value on the
// right of a splitter, an optional help panel below. Items form a tree; a collapsed item hides its
// children. The rows are laid out again after every change: an item told SetVisible when it enters or
// leaves the shown rows and OnIndexChanged when it moves to another row, so items with windows of their own
// (buttons, links) keep them in place. Painting asks each shown item to draw its value (OnDrawItemValue);
// an item that answers false leaves its value cell to the grid.
//
// A value changed through OnValueChanged is reported to the grid's owner as WM_NOTIFY-like message
// XTPWM_PROPERTYGRID_NOTIFY with code XTP_PGN_ITEMVALUE_CHANGED and the item as payload.

#include "platform/ui/gdi/types.h"
#include "platform/ui/wnd/wnd.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace vexa::ui {

class CDC;
class CXTPPropertyGrid;
class CXTPPropertyGridView;
class CWaitCursor;

constexpr uint32_t XTPWM_PROPERTYGRID_NOTIFY = 0x0400 + 0x2C00 + 1;
constexpr uint32_t XTP_PGN_SELECTION_CHANGED = 1;
constexpr uint32_t XTP_PGN_ITEMVALUE_CHANGED = 2;

// Item flags.
constexpr uint32_t xtpGridItemHasEdit = 1;
constexpr uint32_t xtpGridItemHasComboButton = 2;

struct CXTPPropertyGridItemConstraint {
    std::string m_strConstraint;
    uintptr_t m_dwData = 0;
    int m_nImage = -1;
};

class CXTPPropertyGridItemConstraints {
public:
    CXTPPropertyGridItemConstraint* AddConstraint(const std::string& text, uintptr_t data = 0, int image = -1);
    int GetCount() const { return static_cast<int>(m_items.size()); }
    const CXTPPropertyGridItemConstraint* GetConstraintAt(int index) const;
    void RemoveAll() { m_items.clear(); }

private:
    std::vector<CXTPPropertyGridItemConstraint> m_items;
};

// The payload of XTPWM_PROPERTYGRID_NOTIFY.
class CXTPPropertyGridItem;
struct XTPPropertyGridNotify {
    uint32_t code = 0;
    CXTPPropertyGridItem* item = nullptr;
};

class CXTPPropertyGridItem {
public:
    explicit CXTPPropertyGridItem(const std::string& caption, const std::string& value = {});
    virtual ~CXTPPropertyGridItem();
    CXTPPropertyGridItem(const CXTPPropertyGridItem&) = delete;
    CXTPPropertyGridItem& operator=(const CXTPPropertyGridItem&) = delete;

    // ---- tree ----
    // Adds child (the item owns it) at the end; answers it.
    CXTPPropertyGridItem* AddChildItem(CXTPPropertyGridItem* child);
    int GetChildCount() const { return static_cast<int>(m_children.size()); }
    CXTPPropertyGridItem* GetChild(int index) const;
    CXTPPropertyGridItem* GetParentItem() const { return m_parent; }
    bool IsCategory() const { return m_category; }
    // 0 for a category, one more for each level below it.
    int GetIndent() const;
    void Expand();
    void Collapse();
    bool IsExpanded() const { return m_expanded; }

    // ---- place ----
    CXTPPropertyGrid* GetGrid() const { return m_grid; }
    // The grid's list window, or null.
    CXTPPropertyGridView* GetGridView() const;
    // Whether the item is in a shown row.
    bool IsVisible() const { return m_index >= 0; }
    // Its row among the laid-out rows, -1 when hidden.
    int GetIndex() const { return m_index; }
    // The row's rectangle and its value part, in the view's client coordinates.
    CRect GetItemRect() const;
    CRect GetValueRect() const;
    void Select();
    bool IsSelected() const;

    // ---- value ----
    const std::string& GetCaption() const { return m_caption; }
    void SetCaption(const std::string& caption) { m_caption = caption; }
    virtual void SetValue(const std::string& value) { m_value = value; }
    virtual std::string GetValue() const { return m_value; }
    // The text the value cell shows.
    virtual std::string GetViewValue() const { return GetValue(); }
    // Whether the value differs from the one the item was made with.
    virtual bool IsValueChanged() const { return GetValue() != m_default; }
    void SetDefaultValue(const std::string& value) { m_default = value; }
    // The value set by the user: the item takes it, then the grid's owner hears of it.
    virtual void OnValueChanged(const std::string& value);
    void SetID(uint32_t id) { m_id = id; }
    uint32_t GetID() const { return m_id; }
    void SetReadOnly(bool readOnly) { m_readOnly = readOnly; }
    bool GetReadOnly() const { return m_readOnly; }
    void SetTooltip(const std::string& text) { m_tooltip = text; }
    const std::string& GetTooltip() const { return m_tooltip; }
    void SetDescription(const std::string& text) { m_description = text; }
    const std::string& GetDescription() const { return m_description; }
    uint32_t GetFlags() const { return m_flags; }
    void SetFlags(uint32_t flags) { m_flags = flags; }
    CXTPPropertyGridItemConstraints* GetConstraints() { return &m_constraints; }
    // The value is chosen among the constraints (typed text must match one).
    void SetConstraintEdit(bool on) { m_constraintEdit = on; }
    bool GetConstraintEdit() const { return m_constraintEdit; }

    // ---- drawing and layout notices ----
    // Draws the value in rcValue; false leaves it to the grid.
    virtual bool OnDrawItemValue(CDC& dc, CRect rcValue);
    // The item entered (true) or left the shown rows.
    virtual void SetVisible(bool visible);
    // The item moved to another shown row.
    virtual void OnIndexChanged() {}

private:
    friend class CXTPPropertyGrid;
    void Attach(CXTPPropertyGrid* grid);
    std::string m_caption;
    std::string m_value;
    std::string m_default;
    std::string m_tooltip;
    std::string m_description;
    uint32_t m_id = 0;
    uint32_t m_flags = xtpGridItemHasEdit;
    bool m_readOnly = false;
    bool m_expanded = false;
    bool m_category = false;
    bool m_constraintEdit = false;
    int m_index = -1;
    CXTPPropertyGrid* m_grid = nullptr;
    CXTPPropertyGridItem* m_parent = nullptr;
    std::vector<std::unique_ptr<CXTPPropertyGridItem>> m_children;
    CXTPPropertyGridItemConstraints m_constraints;
};

class CXTPPropertyGridItemNumber : public CXTPPropertyGridItem {
public:
    // bind, when given, follows the value (borrowed).
    CXTPPropertyGridItemNumber(const std::string& caption, long value = 0, long* bind = nullptr);
    void SetNumber(long value);
    long GetNumber() const { return m_number; }
    void SetValue(const std::string& value) override;

private:
    long m_number;
    long* m_bind;
};

class CXTPPropertyGridItemBool : public CXTPPropertyGridItem {
public:
    CXTPPropertyGridItemBool(const std::string& caption, bool value = false, bool* bind = nullptr);
    void SetBool(bool value);
    bool GetBool() const { return m_bool; }
    void SetValue(const std::string& value) override;
    // The value as a check box rather than as "True" or "False".
    void SetCheckBoxStyle(bool on = true) { m_checkBox = on; }
    bool IsCheckBoxStyle() const { return m_checkBox; }
    // With the check-box style: the box at the left of the value cell (true); else the grid's text.
    bool OnDrawItemValue(CDC& dc, CRect rcValue) override;

private:
    bool m_bool;
    bool* m_bind;
    bool m_checkBox = false;
};

// What BeginUpdate keeps to restore in EndUpdate: the selection and the expanded items, by caption path.
struct CXTPPropertyGridUpdateContext {
    std::vector<std::string> expanded;
    std::string selected;
    int topIndex = 0;
};

class CXTPPropertyGridView : public CWnd {
public:
    explicit CXTPPropertyGridView(CXTPPropertyGrid* grid) : m_grid(grid) {}
    CXTPPropertyGrid* GetGrid() const { return m_grid; }

protected:
    void OnPaint() override;
    void OnLButtonDown(uint32_t flags, CPoint pt) override;
    void OnSize(uint32_t type, int cx, int cy) override;

private:
    CXTPPropertyGrid* m_grid;
};

class CXTPPropertyGrid : public CWnd {
public:
    CXTPPropertyGrid();
    ~CXTPPropertyGrid() override;

    // Makes the grid and its list window as children of parent.
    bool Create(const CRect& rect, CWnd* parent, uint32_t id);
    CXTPPropertyGridView& GetGridView() { return *m_view; }

    // A new category row at the end; the grid owns it.
    CXTPPropertyGridItem* AddCategory(const std::string& caption);
    int GetCategoryCount() const { return static_cast<int>(m_categories.size()); }
    CXTPPropertyGridItem* GetCategory(int index) const;
    // The item with the id anywhere in the tree, or null.
    CXTPPropertyGridItem* FindItem(uint32_t id) const;
    void ResetContent();

    // Updates between BeginUpdate and EndUpdate lay out once at the end. With reset, BeginUpdate empties
    // the grid after keeping what EndUpdate restores.
    void BeginUpdate(CXTPPropertyGridUpdateContext& context, bool reset = false);
    void EndUpdate(CXTPPropertyGridUpdateContext& context);
    bool IsUpdating() const { return m_updating > 0; }

    void ShowHelp(bool show);
    bool IsHelpVisible() const { return m_showHelp; }
    CXTPPropertyGridItem* GetSelectedItem() const { return m_selected; }
    void SetSelectedItem(CXTPPropertyGridItem* item);
    // The first shown row.
    void SetTopIndex(int index);
    int GetTopIndex() const { return m_topIndex; }
    int GetRowHeight() const { return m_rowHeight; }
    // The x of the line between captions and values.
    int GetSplitterPos() const;
    // The wait cursor while the grid refills.
    void BeginWaitCursor();
    void EndWaitCursor();
    bool IsWaitCursor() const { return m_waitCursor != nullptr; }

    // Lays out the rows again and tells the items that entered, left or moved.
    void Reposition();
    // The shown rows in order.
    const std::vector<CXTPPropertyGridItem*>& GetRows() const { return m_rows; }
    // Draws the rows into dc (the view's painting).
    void DrawRows(CDC& dc);
    // The owner hears of a changed value.
    void NotifyValueChanged(CXTPPropertyGridItem* item);

protected:
    void OnSize(uint32_t type, int cx, int cy) override;

private:
    friend class CXTPPropertyGridItem;
    void ItemGone(CXTPPropertyGridItem* item);
    CRect ViewRect() const;

    std::unique_ptr<CXTPPropertyGridView> m_view;
    std::vector<std::unique_ptr<CXTPPropertyGridItem>> m_categories;
    std::vector<CXTPPropertyGridItem*> m_rows;
    CXTPPropertyGridItem* m_selected = nullptr;
    int m_updating = 0;
    int m_topIndex = 0;
    int m_rowHeight = 18;
    bool m_showHelp = true;
    std::unique_ptr<CWaitCursor> m_waitCursor;
};

} // namespace vexa::ui
