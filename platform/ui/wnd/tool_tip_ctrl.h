#pragma once
// Tooltips of a window: tools (an id and a rectangle of the window) with their texts, shown by the window's
// widget while the control is active. Relaying a mouse message over a tool shows that tool's text.

#include "platform/ui/gdi/types.h"

#include <cstdint>
#include <map>
#include <string>

namespace vexa::ui {

class CWnd;
struct Message;

constexpr uint32_t TTM_SETMAXTIPWIDTH = 0x0418;
// Styles: TTS_ALWAYSTIP shows tips while the window's top-level window is inactive too (for every tip of
// that top-level window, as Qt decides it there).
constexpr uint32_t TTS_ALWAYSTIP = 0x01;
constexpr uint32_t TTS_NOPREFIX = 0x02;

class CToolTipCtrl {
public:
    // Binds the control to its window; false without one.
    bool Create(CWnd* parent, uint32_t style = 0);
    uint32_t GetStyle() const { return m_style; }
    bool IsCreated() const { return m_parent != nullptr; }

    bool AddTool(CWnd* wnd, const std::string& text, const CRect& rect, uint32_t id);
    void UpdateTipText(const std::string& text, CWnd* wnd, uint32_t id);
    // The text of the tool, or "" when there is none.
    std::string GetText(CWnd* wnd, uint32_t id) const;
    int GetToolCount() const { return static_cast<int>(m_tools.size()); }
    void Activate(bool activate);
    bool IsActive() const { return m_active; }
    int SetMaxTipWidth(int width);
    int GetMaxTipWidth() const { return m_maxWidth; }
    // A mouse message of the window: over a tool, its text becomes the widget's tip.
    void RelayEvent(const Message& msg);

private:
    struct Tool {
        std::string text;
        CRect rect;
    };
    void Show(const Tool* tool);

    CWnd* m_parent = nullptr;
    uint32_t m_style = 0;
    std::map<uint32_t, Tool> m_tools;
    bool m_active = true;
    int m_maxWidth = -1;
};

} // namespace vexa::ui
