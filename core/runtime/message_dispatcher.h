#pragma once
// Lets objects without windows take part in the main window's message and command routing: receivers are
// kept by id and offered messages and commands in ascending id order. Registration, dispatch and routing
// belong to the window thread; only the id counter is safe from any thread.

#include "core/runtime/window_bridge.h"

#include <atomic>
#include <cstdint>
#include <map>

class MessageReceiver {
public:
    // Without an id, registration gives it one.
    MessageReceiver() = default;
    explicit MessageReceiver(int id) : m_id(id) {}
    MessageReceiver(const MessageReceiver&) = default;
    MessageReceiver& operator=(const MessageReceiver&) = default;
    // Leaves the registry when it is the receiver registered under its id.
    virtual ~MessageReceiver();

    // Handles a message: sets *result and answers non-zero when it did.
    virtual int OnMessage(uint32_t message, uintptr_t wParam, intptr_t lParam, intptr_t* result) = 0;

    int GetID() const { return m_id; }
    // The command target is borrowed.
    void SetCmdTarget(ICmdTarget* target) { m_cmdTarget = target; }
    ICmdTarget* GetCmdTarget() const { return m_cmdTarget; }

protected:
    friend class MessageDispatcher;
    // Told when the main window is set.
    virtual void OnCreate() {}

private:
    int m_id = -1;
    ICmdTarget* m_cmdTarget = nullptr;
};

class MessageDispatcher {
public:
    static constexpr int kFirstGeneratedId = 0xFF00;

    // Made on first use (safe against racing threads), destroyed at process exit.
    static MessageDispatcher* Instance();
    virtual ~MessageDispatcher() = default;

    // The receiver's id: the one it is registered under already, else its own, else a new one written
    // into it. A receiver registered earlier under the same id is replaced.
    int Register(MessageReceiver* receiver);
    void UnRegister(int id);
    // The receiver under the id, or null.
    MessageReceiver* GetReceiver(int id);

    // Offers the message to each receiver in id order until one handles it (1); 0 when none did.
    int DispatchMessageA(uint32_t message, uintptr_t wParam, intptr_t lParam, intptr_t* result);
    // The result of the id's receiver (0 for an unknown id), handled or not.
    intptr_t CallReceiver(int id, uint32_t message, uintptr_t wParam, intptr_t lParam);
    // Offers a command to the receivers' command targets in id order until one handles it.
    int OnCmdMsg(uint32_t id, int code, void* extra, void* handlerInfo);

    // Stores the main window and tells every receiver (OnCreate).
    void SetMainWnd(WindowHandle window);
    WindowHandle GetMainWnd() const { return m_mainWnd; }
    // Whether the caller runs on the main window's thread; false while no main window is set.
    bool IsInMainThread() const;

private:
    friend class MessageReceiver;
    MessageDispatcher() = default;
    int GetID(MessageReceiver* receiver);
    // Calls visit on each non-null receiver in id order until it answers true (true); safe against
    // receivers that register, leave or are destroyed during the call.
    template <class Visit> bool ForEachReceiver(Visit visit);
    // Erases the id's entry only when it holds this receiver.
    void UnRegister(int id, MessageReceiver* receiver);

    std::map<int, MessageReceiver*> m_receivers;
    std::atomic<int32_t> m_nextId{kFirstGeneratedId};
    WindowHandle m_mainWnd = kNoWindow;
};
