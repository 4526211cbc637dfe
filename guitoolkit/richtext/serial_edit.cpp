/*
 * Moves a rich edit's content to and from an RTF file and applies character and list formats to
 * its selection. Loading and saving both go through Serialize and Stream, whose callback carries
 * the bytes between the control and a stdio file and notes file errors in a cookie. Load sets
 * m_bAppend before Serialize reads it, and that decides between replacing the content and filling
 * the selection. The format getters refresh m_cf and m_pf from the selection, so those members
 * hold just the last format read.
 */
#include "guitoolkit/richtext/serial_edit.h"

#include "platform/os/whole_file.h"
#include "platform/ui/app/resources.h"
#include "platform/ui/dlg/message_box.h"
#include "platform/ui/wnd/cmd_target.h"

#include <unistd.h>

#include <cerrno>

using namespace vexa::ui;

namespace {

// The state of one Stream call, handed to the static callback as an integer. It lives on Stream's
// stack and is valid only while StreamIn or StreamOut runs.
struct StreamCookie {
    std::FILE* file = nullptr;
    bool storing = false;
    uint32_t error = 0;
};

} // namespace

CSerialEdit::CSerialEdit() = default;
CSerialEdit::~CSerialEdit() = default;

// Returns 0 to go on and non-zero to stop the stream. A read of no bytes without a file error is
// the end of the file: done stays 0 and the load ends normally.
uint32_t CSerialEdit::EditStreamCallBack(uintptr_t cookie, uint8_t* buffer, int32_t count, int32_t* done) {
    auto* c = reinterpret_cast<StreamCookie*>(cookie);
    *done = 0;
    if (count <= 0)
        return 0;
    if (c->storing) {
        const size_t n = std::fwrite(buffer, 1, static_cast<size_t>(count), c->file);
        if (n != static_cast<size_t>(count)) {
            // The code must not be 0, because Stream takes a zero error as success; hence 1 when
            // errno says nothing.
            c->error = errno ? static_cast<uint32_t>(errno) : 1;
            return 1;
        }
        *done = count;
        return 0;
    }
    const size_t n = std::fread(buffer, 1, static_cast<size_t>(count), c->file);
    if (n == 0 && std::ferror(c->file)) {
        c->error = errno ? static_cast<uint32_t>(errno) : 1;
        return 1;
    }
    *done = static_cast<int32_t>(n);
    return 0;
}

bool CSerialEdit::Stream(std::FILE* file, bool storing, int selection) {
    StreamCookie cookie;
    cookie.file = file;
    cookie.storing = storing;
    EDITSTREAM es;
    es.dwCookie = reinterpret_cast<uintptr_t>(&cookie);
    es.pfnCallback = &CSerialEdit::EditStreamCallBack;
    if (storing) {
        StreamOut(SF_RTF, es);
    } else {
        StreamIn(SF_RTF | (selection ? SFF_SELECTION : 0), es);
        Invalidate();
    }
    // The cookie holds what the file reported and dwError what the control did; either one fails
    // the call.
    return cookie.error == 0 && es.dwError == 0;
}

std::FILE* CSerialEdit::GetFile(const char* path, const char* mode) {
    return path ? std::fopen(path, mode) : nullptr;
}

void CSerialEdit::ReleaseFile(std::FILE* file, int) {
    if (file)
        std::fclose(file);
}

void CSerialEdit::DeleteContents() {
    SetWindowText("");
    // Without this, an undo could bring back text of the content just dropped.
    EmptyUndoBuffer();
}

// Gives -1 when the file cannot be opened, 0 when reading fails and 1 when done. Callers compare
// with 1, since -1 would also count as true.
int CSerialEdit::Load(const char* path, int selection) {
    std::FILE* file = GetFile(path, "rb");
    if (!file)
        return -1;
    CWaitCursor wait;
    m_bAppend = selection;
    bool ok = true;
    std::fseek(file, 0, SEEK_END);
    const long length = std::ftell(file);
    std::rewind(file);
    // An empty file has nothing to parse and counts as loaded; under OnOpen the control then
    // simply stays empty.
    if (length != 0)
        ok = Serialize(file, false);
    ReleaseFile(file, !ok);
    return ok ? 1 : 0;
}

int CSerialEdit::OnOpen(const char* path, int warn) {
    SetFilePath(path);
    // The probe comes before anything is emptied, so without warn a file that cannot be opened
    // leaves the current content in place.
    std::FILE* probe = GetFile(path, "rb");
    if (!probe) {
        if (warn) {
            AfxMessageBox("The file was damaged.", MB_OK | MB_ICONWARNING);
            DeleteContents();
            SetModify(false);
        }
        return 0;
    }
    ReleaseFile(probe, 0);
    DeleteContents();
    if (Load(path, 0) != 1) {
        // A failed read may have left part of the text behind.
        DeleteContents();
        return 0;
    }
    SetModify(false);
    return 1;
}

int CSerialEdit::OnAppendOpen(const char* path) {
    SetFilePath(path);
    return Load(path, 1) == 1 ? 1 : 0;
}

int CSerialEdit::OnSave() {
    vexa::os::ReplacingFile target(m_strPath);
    if (target.Fd() < 0)
        return 0;
    // fclose closes the descriptor under its stream, so the stream gets a duplicate and target
    // keeps its own for Commit.
    const int fd = ::dup(target.Fd());
    std::FILE* file = fd < 0 ? nullptr : ::fdopen(fd, "wb");
    if (!file) {
        if (fd >= 0)
            ::close(fd);
        return 0;
    }
    bool ok;
    {
        CWaitCursor wait;
        ok = Serialize(file, true);
    }
    // stdio may still hold the last bytes, so they must be out before Commit, and a full disk may
    // show only here. The flush comes first in the expression so that it runs even after a failed
    // Serialize.
    ok = std::fflush(file) == 0 && ok;
    std::fclose(file);
    if (!ok || !target.Commit())
        return 0;
    SetModify(false);
    return 1;
}

int CSerialEdit::OnNew(const char* path) {
    DeleteContents();
    SetFilePath(path);
    return 1;
}

// ---- formats ----

CHARFORMAT2A& CSerialEdit::GetCharFormatSelection() {
    m_cf.cbSize = sizeof m_cf;
    GetSelectionCharFormat(m_cf);
    return m_cf;
}

PARAFORMAT2 CSerialEdit::GetSelParaFormat() {
    m_pf.cbSize = sizeof m_pf;
    GetParaFormat(m_pf);
    return m_pf;
}

void CSerialEdit::SetSelParaFormat(PARAFORMAT2 format) {
    CWaitCursor wait;
    SetParaFormat(format);
}

void CSerialEdit::SetCharFormat(CHARFORMAT2A format) {
    CWaitCursor wait;
    int32_t start = 0, end = 0;
    GetSel(start, end);
    if (start == end)
        return;
    // With "abc" on the first of two lines and 0..3 selected, end reaches 0 + 3 and becomes 4,
    // which takes in the break. On the last line it moves by 2. The selection stays widened
    // afterwards.
    const int32_t line = LineFromChar(end);
    if (end >= LineIndex(line) + LineLength(end))
        end += line == GetLineCount() - 1 ? 2 : 1;
    SetSel(start, end);
    SetSelectionCharFormat(format);
}

void CSerialEdit::OnCharEffect(uint32_t mask, uint32_t effect) {
    GetCharFormatSelection();
    // A set mask bit means the whole selection agrees, so the effect flips; a mixed selection gets
    // the effect throughout.
    if (m_cf.dwMask & mask)
        m_cf.dwEffects ^= effect;
    else
        m_cf.dwEffects |= effect;
    // Narrowed to the one effect, so that face, size and colour of the selected text stay as they
    // are.
    m_cf.dwMask = mask;
    SetCharFormat(m_cf);
}

void CSerialEdit::OnUpdateCharEffect(CCmdUI* ui, uint32_t mask, uint32_t effect) {
    GetCharFormatSelection();
    // 2 is the undetermined check state, shown when the selection is mixed.
    ui->SetCheck(!(m_cf.dwMask & mask) ? 2 : (m_cf.dwEffects & effect) ? 1 : 0);
}

void CSerialEdit::OnUpdateParaEffect(CCmdUI* ui, uint32_t mask, uint32_t effect) {
    GetSelParaFormat();
    ui->SetCheck(!(m_pf.dwMask & mask) ? 2 : (m_pf.wEffects & effect) ? 1 : 0);
}

int CSerialEdit::ToggleList(bool numbering) {
    PARAFORMAT2 pf = GetSelParaFormat();
    int32_t selStart = 0, selEnd = 0;
    GetSel(selStart, selEnd);
    // The final paragraph mark takes the format of the last character, so a new item looks like the last.
    const int32_t s = LineIndex(GetLineCount() - 1);
    const int32_t n = LineLength(s);
    CHARFORMAT2A cf;
    // A last line "ab" starting at 10 has n = 2, so 11..12, the "b", is read. If that line is
    // empty, the break before it is read. With a single line the current selection supplies the
    // format.
    if (s > 0) {
        SetSel(s + n - 1, s + n);
        GetSelectionCharFormat(cf);
    } else {
        GetSelectionCharFormat(cf);
    }
    SetSel(s + n, s + n + 2);
    SetCharFormat(cf);
    // SetParaFormat works on the selection, so the user's range must be back before it runs.
    SetSel(selStart, selEnd);
    // Paragraphs that differ in numbering count as not listed, so the first command lists them all
    // and the next one clears them.
    const bool known = (pf.dwMask & PFM_NUMBERING) != 0;
    if (!numbering) {
        if (known && pf.wNumbering == PFN_BULLET) {
            pf.wNumbering = 0;
            pf.dxOffset = 0;
        } else {
            pf.wNumbering = PFN_BULLET;
            pf.dxOffset = 100;
        }
        pf.dwMask = PFM_OFFSET | PFM_NUMBERING;
    } else {
        if (known && pf.wNumbering == PFN_ARABIC) {
            pf.wNumbering = 0;
            pf.dxOffset = 0;
            pf.wNumberingStart = 0;
        } else {
            pf.wNumbering = PFN_ARABIC;
            pf.wNumberingStart = 1;
            pf.dxOffset = 100;
        }
        pf.dwMask = PFM_NUMBERINGSTART | PFM_OFFSET | PFM_NUMBERING;
    }
    SetParaFormat(pf);
    return 1;
}

int CSerialEdit::SetParagraphBullet() {
    return ToggleList(false);
}

int CSerialEdit::SetParagraphNumbering() {
    return ToggleList(true);
}

void CSerialEdit::OnKeyDown(uint32_t vk, uint32_t repeat, uint32_t flags) {
    if (vk == VK_BACK) {
        const PARAFORMAT2 pf = GetSelParaFormat();
        if ((pf.dwMask & PFM_NUMBERING) && pf.wNumbering != 0 && pf.dxOffset != 0) {
            const int32_t lines = GetLineCount();
            if (lines == 1) {
                if (LineLength(0) == 0)
                    SetSel(0, -1);
            } else {
                const int32_t i = LineIndex(-1);
                const int32_t line = LineFromChar(i);
                // Only an empty item is treated specially. After a non-empty line the break before
                // the item is selected, so the item joins that line; otherwise its own break is,
                // or on the last line the range reaching past its end. The base class then deletes
                // the selection.
                if (LineLength(i) == 0) {
                    if (line == 0)
                        SetSel(i, i + 1);
                    else if (LineLength(LineIndex(line - 1)) != 0)
                        SetSel(i - 1, i);
                    else if (line == lines - 1)
                        SetSel(i - 1, i + 2);
                    else
                        SetSel(i, i + 1);
                }
            }
        }
    }
    CRichEditCtrl::OnKeyDown(vk, repeat, flags);
}

void CSerialEdit::OnEditUndo() {
    SendMessage(EM_UNDO);
}

void CSerialEdit::OnEditRedo() {
    SendMessage(EM_REDO);
}
