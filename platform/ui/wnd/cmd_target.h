#pragma once
// Command routing by numeric command id: each target keeps handlers for ids and id ranges and update
// handlers that enable, check or rename the menu items and buttons bound to an id.

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace vexa::ui {

// State of one command's menu item or button, filled by update handlers.
class CCmdUI {
public:
    explicit CCmdUI(uint32_t id) : m_nID(id) {}
    uint32_t m_nID;

    void Enable(bool on = true) { m_enabled = on, m_handled = true; }
    void SetCheck(int check = 1) { m_checked = check != 0, m_handled = true; }
    void SetText(const std::string& text) { m_text = text, m_hasText = true, m_handled = true; }

    bool IsEnabled() const { return m_enabled; }
    bool IsChecked() const { return m_checked; }
    bool HasText() const { return m_hasText; }
    const std::string& GetText() const { return m_text; }
    // True once any update handler touched it.
    bool IsHandled() const { return m_handled; }
    void MarkHandled() { m_handled = true; }

private:
    bool m_enabled = true;
    bool m_checked = false;
    bool m_hasText = false;
    bool m_handled = false;
    std::string m_text;
};

class CCmdTarget {
public:
    using Handler = std::function<void(uint32_t id)>;
    using UpdateHandler = std::function<void(CCmdUI&)>;

    virtual ~CCmdTarget() = default;

    // Binds a command id, or the inclusive range first..last, to a handler. A later binding of the same id
    // replaces an earlier one.
    void OnCommandId(uint32_t id, std::function<void()> handler);
    void OnCommandRange(uint32_t first, uint32_t last, Handler handler);
    void OnUpdateCommand(uint32_t id, UpdateHandler handler);
    void OnUpdateCommandRange(uint32_t first, uint32_t last, UpdateHandler handler);

    // Runs the handler of id when this target has one (true), without routing anywhere else.
    virtual bool OnCmdMsg(uint32_t id);
    // Runs the update handler of id on ui (true when there is one). A command that has a handler but no
    // update handler is enabled.
    virtual bool OnUpdateCmdMsg(CCmdUI& ui);

    bool HasCommand(uint32_t id) const;

private:
    struct Range {
        uint32_t first;
        uint32_t last;
        Handler handler;
    };
    struct UpdateRange {
        uint32_t first;
        uint32_t last;
        UpdateHandler handler;
    };
    std::map<uint32_t, Handler> m_handlers;
    std::vector<Range> m_ranges;
    std::map<uint32_t, UpdateHandler> m_updates;
    std::vector<UpdateRange> m_updateRanges;
};

} // namespace vexa::ui
