/*
 * Lets code that talks to the window layer run in a test without real windows. Constructing the
 * object installs it as the current bridge and destroying it clears that slot, so it has to
 * outlive the code that calls it. Tests set the answers through the public fields beforehand and
 * read the recorded calls afterwards, in order of arrival.
 */
#pragma once
// A window bridge for core tests: records every call, answers sends with a fixed value, keeps posted
// payloads until the test drops them, and serves control texts and list selections from maps.

#include "core/runtime/window_bridge.h"

#include <any>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace vexa::test {

class FakeWindowBridge : public IWindowBridge {
public:
    struct Call {
        WindowHandle target;
        uint32_t message;
        uint64_t wParam;
        int64_t lParam;
        std::any payload;
    };
    struct Box {
        std::string text;
        std::string caption;
        uint32_t type;
        WindowHandle owner;
    };

    // Registers itself while it lives.
    FakeWindowBridge() { SetWindowBridge(this); }
    // Sets the bridge to null instead of restoring an earlier one, so after two overlapping fakes
    // the first to go leaves the other unregistered.
    ~FakeWindowBridge() override { SetWindowBridge(nullptr); }

    int64_t Send(WindowHandle t, uint32_t m, uint64_t w, int64_t l, std::any p) override {
        // The hook runs before the call is recorded, so it does not find the current call in
        // sends, and a send made from inside it is recorded first. It is a plain function pointer,
        // so a lambda with captures does not fit.
        if (onSend)
            onSend(t, m, w, l);
        sends.push_back({t, m, w, l, std::move(p)});
        return sendAnswer;
    }
    bool Post(WindowHandle t, uint32_t m, uint64_t w, int64_t l, std::any p) override {
        posts.push_back({t, m, w, l, std::move(p)});
        return true;
    }
    WindowHandle MainWindow() override { return mainWindow; }
    bool IsWindowThread() override { return windowThread; }
    int MessageBox(const std::string& text, const std::string& caption, uint32_t type,
                   WindowHandle owner) override {
        boxes.push_back({text, caption, type, owner});
        return 1;
    }
    std::string GetControlText(const DlgControl& c) override {
        auto it = texts.find(c.id);
        // An unknown id reads as empty text, whereas a missing selection below returns false and
        // leaves the caller's string alone.
        return it == texts.end() ? std::string() : it->second;
    }
    void SetControlFocus(const DlgControl& c) override { focused.push_back(c.id); }
    bool GetSelectedItemText(const DlgControl& c, std::string& text) override {
        auto it = selections.find(c.id);
        if (it == selections.end())
            return false;
        text = it->second;
        return true;
    }

    void (*onSend)(WindowHandle, uint32_t, uint64_t, int64_t) = nullptr;
    int64_t sendAnswer = 77;
    WindowHandle mainWindow = kNoWindow;
    bool windowThread = true;
    std::vector<Call> sends, posts;
    std::vector<Box> boxes;
    std::vector<uint32_t> focused;
    std::map<uint32_t, std::string> texts, selections;
};

} // namespace vexa::test
