/*
 * Keeps a map from id to borrowed receiver pointer and walks it in key order to deliver messages,
 * commands and the main-window notice. Registration fills the map, and a receiver's destructor
 * takes its own entry out again. The three broadcasts share ForEachReceiver and differ only in
 * what they call on a receiver and in whether its answer ends the walk.
 */
#include "core/runtime/message_dispatcher.h"

namespace {
std::atomic<bool> g_messageDispatcherGone{false};
}

MessageReceiver::~MessageReceiver() {
    // The two-argument form matters because receivers can be copied together with their id:
    // destroying a copy must not remove the original's entry.
    if (!g_messageDispatcherGone.load())
        MessageDispatcher::Instance()->UnRegister(m_id, this);
}

MessageDispatcher* MessageDispatcher::Instance() {
    // A receiver destroyed at exit after the registry must not reach into it.
    static struct Holder {
        MessageDispatcher dispatcher;
        // A destructor's body runs before the members are destroyed, so the flag is up before the
        // map goes away.
        ~Holder() { g_messageDispatcherGone.store(true); }
    } holder;
    return &holder.dispatcher;
}

int MessageDispatcher::GetID(MessageReceiver* receiver) {
    // Searches by address, not by the receiver's stored id, since a copy carries an id under which
    // another object is registered.
    for (const auto& [id, r] : m_receivers) {
        if (r == receiver)
            return id;
    }
    return -1;
}

int MessageDispatcher::Register(MessageReceiver* receiver) {
    if (!receiver)
        return -1;
    const int known = GetID(receiver);
    if (known != -1)
        return known;
    if (receiver->m_id == -1)
        receiver->m_id = m_nextId.load();
    m_receivers[receiver->m_id] = receiver;
    // The counter also rises for a receiver that brought its own id, so generated ids can have
    // gaps: 65280 is generated, a receiver with id 5 registers, and the next generated id is
    // 65282.
    m_nextId.fetch_add(1);
    return receiver->m_id;
}

void MessageDispatcher::UnRegister(int id) {
    m_receivers.erase(id);
}

void MessageDispatcher::UnRegister(int id, MessageReceiver* receiver) {
    auto it = m_receivers.find(id);
    if (it != m_receivers.end() && it->second == receiver)
        m_receivers.erase(it);
}

template <class Visit> bool MessageDispatcher::ForEachReceiver(Visit visit) {
    // Each step looks the next id up afresh: a receiver may leave the registry, or destroy others, while
    // it is called, which would leave an iterator into the map dangling.
    for (auto it = m_receivers.begin(); it != m_receivers.end();) {
        const int id = it->first;
        if (it->second && visit(it->second))
            return true;
        // With ids 5, 9 and 12, if the visit to 5 removes 9, the walk goes on to 12; if it adds 7,
        // then 7 comes next, while a new 3 is passed over.
        it = m_receivers.upper_bound(id);
    }
    return false;
}

MessageReceiver* MessageDispatcher::GetReceiver(int id) {
    auto it = m_receivers.find(id);
    return it == m_receivers.end() ? nullptr : it->second;
}

int MessageDispatcher::DispatchMessageA(uint32_t message, uintptr_t wParam, intptr_t lParam,
                                        intptr_t* result) {
    const bool handled = ForEachReceiver(
        [&](MessageReceiver* receiver) { return receiver->OnMessage(message, wParam, lParam, result) != 0; });
    return handled ? 1 : 0;
}

intptr_t MessageDispatcher::CallReceiver(int id, uint32_t message, uintptr_t wParam, intptr_t lParam) {
    MessageReceiver* receiver = GetReceiver(id);
    if (!receiver)
        return 0;
    intptr_t result = 0;
    receiver->OnMessage(message, wParam, lParam, &result);
    return result;
}

int MessageDispatcher::OnCmdMsg(uint32_t id, int code, void* extra, void* handlerInfo) {
    const bool handled = ForEachReceiver([&](MessageReceiver* receiver) {
        ICmdTarget* target = receiver->GetCmdTarget();
        return target && target->OnCmdMsg(id, code, extra, handlerInfo);
    });
    return handled ? 1 : 0;
}

void MessageDispatcher::SetMainWnd(WindowHandle window) {
    // Stored before the walk so that OnCreate can already read the window through GetMainWnd.
    m_mainWnd = window;
    ForEachReceiver([](MessageReceiver* receiver) {
        receiver->OnCreate();
        // Answering false keeps the walk going to the last receiver.
        return false;
    });
}

bool MessageDispatcher::IsInMainThread() const {
    return m_mainWnd != kNoWindow && WindowBridge::IsWindowThread();
}
