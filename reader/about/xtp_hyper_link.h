#pragma once
// A static text that acts as a web link: drawn underlined in the link colour with the hand cursor, and a
// left click opens its address through OpenUrl (web addresses only).

#include "platform/ui/wnd/wnd.h"

#include <string>

class CXTPHyperLink : public vexa::ui::CWnd {
public:
    // The address shown and opened.
    void SetURL(const std::string& url);
    const std::string& GetURL() const { return m_url; }

protected:
    int OnCreate() override;
    void OnPaint() override;
    void OnLButtonUp(uint32_t flags, vexa::ui::CPoint pt) override;

private:
    std::string m_url;
};
