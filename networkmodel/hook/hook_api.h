#pragma once
// Keeps the runtime library's fatal-error box from appearing by redirecting its run-time lookup of the
// message-box function. This platform has neither the runtime library nor the other module the hook
// patches, and no import tables to patch, so every module counts as one that does not load: InitHook
// loads nothing, makes no page writable and changes nothing.

class CHookAPI {
public:
    // The one hook, made on first use and kept for the life of the process.
    static CHookAPI& Instance();

    CHookAPI(const CHookAPI&) = delete;
    CHookAPI& operator=(const CHookAPI&) = delete;

    // Patches each module that loads; here none does.
    void InitHook();
    // A patch stays for the life of the process, so there is nothing to undo.
    void UnHook() {}

private:
    CHookAPI() = default;
    ~CHookAPI() = default;
};
