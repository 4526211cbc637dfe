#pragma once
// An edit for a file name: the characters a file name cannot hold (" * / : < > ? \ |) are dropped as typed
// and a tip below the edit says why; the next accepted character or the loss of focus hides the tip. The
// edit keeps its change notices from its parent.

#include "platform/ui/wnd/edit.h"

#include <memory>
#include <string>

class QLabel;

class CFileNameEdit : public vexa::ui::CEdit {
public:
    // Messages the edit posts to itself after each typed character.
    static constexpr uint32_t WM_INPUT_INVALID_CHAR = 2125;
    static constexpr uint32_t WM_INPUT_VALID_CHAR = 2126;

    CFileNameEdit();
    ~CFileNameEdit() override;

    bool IsTipShown() const { return m_tipShown; }
    // The tip's text, as it is fixed when the tip is made.
    static std::string TipText();

protected:
    void OnChar(uint32_t ch, uint32_t repeat, uint32_t flags) override;
    void OnKillFocus(vexa::ui::CWnd* next) override;
    void OnDestroy() override;
    bool OnChangeReflect() override { return true; }
    vexa::ui::LRESULT DefWindowProc(vexa::ui::Message& msg) override;

private:
    // Makes and shows the tip below the edit; false (with the error box) when it cannot be made.
    bool CreateTT();
    void HideTip(bool forget);

    std::unique_ptr<QLabel> m_tipWindow;
    bool m_tipShown = false;
};
