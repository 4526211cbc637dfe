#pragma once
// An edit box that offers completions while the user types. A string provider, supplied by the user of
// the control, splits the typed text into a fixed prefix and the key being typed and returns the strings
// matching the key; the control shows prefix plus match for at most ten of them, in text order, in a
// small borderless pop-up under the edit. Up and Down walk the list and put the entry into the edit; going
// past either end returns to what the user typed. An entry taken with the mouse is told to the parent as
// WM_COMMAND with code 100 (EN_QUICKPICK), posted.

#include "platform/ui/wnd/edit.h"

#include <memory>
#include <set>
#include <string>

class CDlgQuickPickList;

constexpr uint32_t EN_QUICKPICK = 100;

class IQuickPickStrProvider {
public:
    // Virtual so that a provider the control owns is released whole.
    virtual ~IQuickPickStrProvider() = default;
    // Splits the typed text; an empty key means nothing to look up.
    virtual void SplitText(const std::string& text, std::string& prefix, std::string& key) = 0;
    // Fills at most max matches of the key.
    virtual void GetMatches(const std::string& key, std::set<std::string>& matches, int max) = 0;
};

class CQuickPickEdit : public vexa::ui::CEdit {
public:
    CQuickPickEdit();
    ~CQuickPickEdit() override;

    // Makes the pick list's window once; false when it cannot be made.
    bool CreateList();
    // With own, the control deletes the provider when it is replaced or when the control goes; a borrowed
    // one is never deleted. An owned previous provider is deleted here.
    void SetIQuickPickStrProvider(IQuickPickStrProvider* provider, bool own);
    // The fewest characters that start a search; 0 or less means 1.
    void SetCharCount4List(int n);
    // Writes the text without starting a search, the caret at its end; null is ignored.
    void SetText(const char* text);
    void ShowList(int showCmd);

    CDlgQuickPickList* GetPickList() const { return m_pDlg.get(); }
    const std::string& GetTypedText() const { return m_strTyped; }

protected:
    int OnCreate() override;
    void PreSubclassWindow() override;
    bool OnChangeReflect() override;
    void OnKeyDown(uint32_t vk, uint32_t repeat, uint32_t flags) override;
    void OnKillFocus(vexa::ui::CWnd* next) override;
    void OnDestroy() override;

private:
    void OnEnChange();
    void ReleaseProvider();

    std::unique_ptr<CDlgQuickPickList> m_pDlg;
    IQuickPickStrProvider* m_pProvider = nullptr;
    bool m_bOwn = false;
    int m_nMinChars = 2;
    bool m_bNotify = true;
    std::string m_strTyped;
};
