#pragma once
// An edit that takes the characters its filter allows, typed or pasted; backspace, line feed and carriage
// return always pass. A refused character or paste beeps. The filter is borrowed and must outlive the edit;
// without one only those three control characters pass.

#include "platform/ui/wnd/edit.h"

class IFormat;

class CSpecialEdit : public vexa::ui::CEdit {
public:
    void SetFormatter(IFormat* formatter) { m_formatter = formatter; }
    bool IsCharAllowed(char c) const;

    vexa::ui::LRESULT WindowProc(vexa::ui::Message& msg) override;

protected:
    void OnChar(uint32_t ch, uint32_t repeat, uint32_t flags) override;

private:
    bool ClipboardAllowsPaste() const;

    IFormat* m_formatter = nullptr;
};
