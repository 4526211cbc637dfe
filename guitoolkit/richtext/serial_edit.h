#pragma once
// A rich edit that keeps its whole content as an RTF file of its own path: open (replacing the content),
// append (into the selection), save (a new file renamed over the old one, so a failed save keeps the old
// note), and the character-effect, bullet and numbering commands of a small word processor. The file holds
// nothing but the control's RTF.

#include "platform/ui/richtext/rich_edit_ctrl.h"

#include <cstdio>
#include <string>

namespace vexa::ui {
class CCmdUI;
}

class CSerialEdit : public vexa::ui::CRichEditCtrl {
public:
    CSerialEdit();
    ~CSerialEdit() override;

    // Loads the file; 0 when it cannot be opened or read (with warn, after telling the user, the control
    // is emptied). Clears the modified flag on success.
    int OnOpen(const char* path, int warn);
    // Puts the file in place of the selection; 0 on failure, keeping what was read. The modified flag is
    // left alone.
    int OnAppendOpen(const char* path);
    // Writes the content to the file path; 0 (modified flag kept, old file intact) on failure.
    int OnSave();
    int OnNew(const char* path);

    void SetFilePath(const char* path) { m_strPath = path ? path : ""; }
    std::string GetFilePath() const { return m_strPath; }

    // The content through an open file: stored (storing) or loaded, into the selection when selection.
    // False when the file failed; the error comes from the stream callback.
    bool Stream(std::FILE* file, bool storing, int selection);
    bool Serialize(std::FILE* file, bool storing) { return Stream(file, storing, m_bAppend); }
    std::FILE* GetFile(const char* path, const char* mode);
    void ReleaseFile(std::FILE* file, int abort);
    void DeleteContents();

    // Applies to a non-empty selection, widened to take in the line break when it ends at a line's end.
    void SetCharFormat(vexa::ui::CHARFORMAT2A format);
    vexa::ui::CHARFORMAT2A& GetCharFormatSelection();
    void SetSelParaFormat(vexa::ui::PARAFORMAT2 format);
    vexa::ui::PARAFORMAT2 GetSelParaFormat();

    void OnCharEffect(uint32_t mask, uint32_t effect);
    void OnUpdateCharEffect(vexa::ui::CCmdUI* ui, uint32_t mask, uint32_t effect);
    void OnUpdateParaEffect(vexa::ui::CCmdUI* ui, uint32_t mask, uint32_t effect);
    // Toggle the bullet (offset 100 twips) or the numbering from 1 of the selected paragraphs; return 1.
    int SetParagraphBullet();
    int SetParagraphNumbering();

    void OnEditUndo();
    void OnEditRedo();
    vexa::ui::COLORREF GetTextColor() const { return m_crTextColor; }
    void SetTextColor(vexa::ui::COLORREF color) { m_crTextColor = color; }

protected:
    // Backspace in an empty list item selects its mark (and a break) so that the key removes the item.
    void OnKeyDown(uint32_t vk, uint32_t repeat, uint32_t flags) override;

private:
    static uint32_t EditStreamCallBack(uintptr_t cookie, uint8_t* buffer, int32_t count, int32_t* done);
    int Load(const char* path, int selection);
    int ToggleList(bool numbering);

    vexa::ui::CHARFORMAT2A m_cf;
    std::string m_strPath;
    int m_bAppend = 0;
    vexa::ui::COLORREF m_crTextColor = 0;
    vexa::ui::PARAFORMAT2 m_pf;
};
