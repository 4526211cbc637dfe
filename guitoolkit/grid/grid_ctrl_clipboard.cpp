// The grid's clipboard commands and its save to a text file.
#include "guitoolkit/grid/grid_ctrl.h"

#include "platform/os/whole_file.h"
#include "platform/ui/dlg/message_box.h"
#include "platform/ui/dlg/shell_services.h"
#include "platform/ui/dlg/ui_services.h"

#include <unistd.h>

namespace ui = vexa::ui;

namespace {

// Cut at the line ends; the part after the last one is a line too. An empty line in the middle becomes " "
// so that it still takes a row.
std::vector<std::string> PasteLines(const std::string& text) {
    std::vector<std::string> lines;
    size_t start = 0;
    for (;;) {
        const size_t end = text.find('\n', start);
        if (end == std::string::npos) {
            lines.push_back(text.substr(start));
            break;
        }
        const std::string line = text.substr(start, end - start);
        // The " " comes back from PasteFields as one field and is trimmed to "", so an empty line
        // in the middle empties the cell in the start column. An empty last line has no fields and
        // changes nothing.
        lines.push_back(line.empty() ? " " : line);
        start = end + 1;
    }
    return lines;
}

bool IsFieldSeparator(char c) {
    // A comma separates just as a tab does: "a,,b\tc" gives the fields a, b and c.
    return c == '\t' || c == ',' || c == '\n';
}

// The fields of a pasted line: runs of separators count as one, so empty fields vanish.
std::vector<std::string> PasteFields(const std::string& line) {
    std::vector<std::string> fields;
    size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && IsFieldSeparator(line[i]))
            ++i;
        const size_t start = i;
        while (i < line.size() && !IsFieldSeparator(line[i]))
            ++i;
        // Separators at the end of the line leave i equal to start, and no field is added for
        // them.
        if (i > start)
            fields.push_back(line.substr(start, i - start));
    }
    return fields;
}

// Also takes off the '\r' that PasteLines leaves at the end of a line when the text has "\r\n"
// line ends.
std::string Trimmed(const std::string& text) {
    const char* space = " \t\r\n\v\f";
    const size_t first = text.find_first_not_of(space);
    if (first == std::string::npos)
        return {};
    // A character other than white space exists here, so the second search cannot fail. For "  ab
    // " first is 2 and the last is 3, which gives the length 2.
    return text.substr(first, text.find_last_not_of(space) - first + 1);
}

} // namespace

bool CGridCtrl::CanCopy() const {
    const CCellRange range = GetSelectedCellRange();
    return IsValid(range) && range.Count() > 0;
}

bool CGridCtrl::CanCut() const {
    return m_bEditable && CanCopy();
}

// Stricter than OnEditPaste: without a valid current cell the command is disabled, while a direct
// call of OnEditPaste falls back to the first non-fixed cell.
bool CGridCtrl::CanPaste() const {
    return IsValid(m_idCurrentCell) && IsCellEditable(m_idCurrentCell) &&
           ui::UiServices::Clipboard().HasText();
}

// Each command gets a handler that runs it and one that sets its enabled state from the matching
// Can function. The lambdas hold this, so they must not be called after the grid is gone.
void CGridCtrl::BindEditCommands() {
    OnCommandId(ID_EDIT_COPY, [this] { OnEditCopy(); });
    OnCommandId(ID_EDIT_CUT, [this] { OnEditCut(); });
    OnCommandId(ID_EDIT_PASTE, [this] { OnEditPaste(); });
    OnCommandId(ID_EDIT_SELECT_ALL, [this] { OnEditSelectAll(); });
    OnUpdateCommand(ID_EDIT_COPY, [this](ui::CCmdUI& cmd) { OnUpdateEditCopy(&cmd); });
    OnUpdateCommand(ID_EDIT_CUT, [this](ui::CCmdUI& cmd) { OnUpdateEditCut(&cmd); });
    OnUpdateCommand(ID_EDIT_PASTE, [this](ui::CCmdUI& cmd) { OnUpdateEditPaste(&cmd); });
    OnUpdateCommand(ID_EDIT_SELECT_ALL, [this](ui::CCmdUI& cmd) { OnUpdateEditSelectAll(&cmd); });
}

void CGridCtrl::OnUpdateEditCopy(ui::CCmdUI* cmd) {
    cmd->Enable(CanCopy());
}

void CGridCtrl::OnUpdateEditCut(ui::CCmdUI* cmd) {
    cmd->Enable(CanCut());
}

void CGridCtrl::OnUpdateEditPaste(ui::CCmdUI* cmd) {
    cmd->Enable(CanPaste());
}

void CGridCtrl::OnUpdateEditSelectAll(ui::CCmdUI* cmd) {
    cmd->Enable(CanSelectAll());
}

void CGridCtrl::OnEditCopy() {
    // No text means that the selected range is not valid; the clipboard then keeps what it had.
    if (std::optional<std::string> text = CopyTextFromGrid())
        ui::UiServices::Clipboard().SetText(*text);
}

void CGridCtrl::OnEditCut() {
    if (!m_bEditable)
        return;
    // The text must be taken before the cells are emptied, and nothing is emptied if there was
    // nothing to copy.
    std::optional<std::string> text = CopyTextFromGrid();
    if (!text)
        return;
    ui::UiServices::Clipboard().SetText(*text);
    CutSelectedText();
}

void CGridCtrl::OnEditPaste() {
    if (!m_bEditable)
        return;
    CCellID target = m_idCurrentCell;
    if (!IsValid(target))
        target = CCellID(m_nFixedRows, m_nFixedCols);
    // The fallback cell can be invalid too, when the grid has no cells beyond the fixed ones.
    if (!IsValid(target))
        return;
    ui::ClipboardService& clipboard = ui::UiServices::Clipboard();
    if (clipboard.HasText())
        PasteTextToGrid(target, clipboard.GetText());
}

// Builds one line per visible row, with tabs between the columns. Hidden rows and columns, those
// of size 0, add neither text nor separator.
std::optional<std::string> CGridCtrl::CopyTextFromGrid() {
    const CCellRange range = GetSelectedCellRange();
    if (!IsValid(range))
        return std::nullopt;
    std::string text;
    for (int row = range.GetMinRow(); row <= range.GetMaxRow(); ++row) {
        if (GetRowHeight(row) <= 0)
            continue;
        for (int col = range.GetMinCol(); col <= range.GetMaxCol(); ++col) {
            if (GetColumnWidth(col) <= 0)
                continue;
            const CGridCell* cell = GetCell(row, col);
            // The range is a rectangle and may hold cells that are not selected. An empty selected
            // cell is written as "!" because PasteFields drops empty fields: "a", "", "b" becomes
            // "a\t!\tb", and PasteTextToGrid turns the "!" back into an empty cell.
            if (cell && (cell->GetState() & CELL_SELECTED))
                text += cell->Text().empty() ? std::string("!") : cell->Text();
            if (col != range.GetMaxCol())
                text += '\t';
        }
        if (row != range.GetMaxRow())
            text += '\n';
    }
    return text;
}

void CGridCtrl::CutSelectedText() {
    if (!m_bEditable)
        return;
    // The loop below runs on a copy of the ids, so a change to the map while the parent handles
    // the messages cannot upset the iteration.
    std::vector<CCellID> cells;
    cells.reserve(m_SelectedCellMap.size());
    for (const auto& [key, cell] : m_SelectedCellMap)
        cells.push_back(cell);
    for (const CCellID& cell : cells) {
        // Hidden cells are passed over here as in CopyTextFromGrid, so text that was not copied is
        // not lost by a cut.
        if (!IsValid(cell) || !IsCellEditable(cell) || !GetCell(cell.row, cell.col) ||
            GetRowHeight(cell.row) <= 0 || GetColumnWidth(cell.col) <= 0)
            continue;
        SendMessageToParent(cell.row, cell.col, LVN_BEGINLABELEDIT);
        SetItemText(cell.row, cell.col, "");
        SendMessageToParent(cell.row, cell.col, LVN_ENDLABELEDIT);
    }
    Refresh();
}

// Writes the text from start to the right and down. False means that the start cell was refused;
// text that runs past the last row or column is dropped and the result is still true.
bool CGridCtrl::PasteTextToGrid(CCellID start, const std::string& clipText) {
    if (!IsValid(start) || !IsCellEditable(start))
        return false;
    // The text ends at the first zero byte; without one, find returns npos and substr takes it
    // all.
    const std::string text = clipText.substr(0, clipText.find('\0'));
    int row = start.row;
    for (const std::string& line : PasteLines(text)) {
        // Hidden rows are stepped over, as hidden columns are below, so pasted text lands in cells
        // that show.
        while (row < m_nRows && GetRowHeight(row) <= 0)
            ++row;
        if (row >= m_nRows)
            break;
        int col = start.col;
        for (const std::string& field : PasteFields(line)) {
            while (col < m_nCols && GetColumnWidth(col) <= 0)
                ++col;
            if (col >= m_nCols)
                break;
            // Protected cells keep their text; only the start cell was tested above.
            if (IsCellEditable(row, col)) {
                std::string value = Trimmed(field);
                if (value == "!")
                    value.clear();
                SendMessageToParent(row, col, LVN_BEGINLABELEDIT);
                SetItemText(row, col, value);
                SendMessageToParent(row, col, LVN_ENDLABELEDIT);
                SetItemState(row, col, GetItemState(row, col) & ~CELL_SELECTED);
            }
            // The column moves on past a protected cell too: the field meant for it is dropped,
            // and the later fields keep their places.
            ++col;
        }
        ++row;
    }
    Refresh();
    return true;
}

// Writes all cells, hidden and fixed ones included. With byColumns each line of the file holds one
// column of the grid, so only the roles of the two indexes change.
bool CGridCtrl::SaveToFile(const std::string& path, bool byColumns) {
    std::string text;
    const int lines = byColumns ? m_nCols : m_nRows;
    const int fields = byColumns ? m_nRows : m_nCols;
    for (int line = 0; line < lines; ++line) {
        for (int field = 0; field < fields; ++field) {
            text += byColumns ? GetItemText(field, line) : GetItemText(line, field);
            // The last field gets a comma too: a row with a and b becomes "a,b,".
            text += ',';
        }
        text += "\r\n";
    }
    vexa::os::ReplacingFile file(path);
    bool ok = file.Fd() >= 0;
    size_t done = 0;
    while (ok && done < text.size()) {
        // write may take fewer bytes than it was given, so the loop goes on from done. A result of
        // 0 or less ends it as a failure, and Commit is then not called.
        const ssize_t n = ::write(file.Fd(), text.data() + done, text.size() - done);
        ok = n > 0;
        if (ok)
            done += static_cast<size_t>(n);
    }
    if (ok && file.Commit())
        return true;
    ui::MessageBox("Cannot write the file \"" + path + "\".", {}, ui::MB_OK | ui::MB_ICONERROR, this);
    return false;
}
