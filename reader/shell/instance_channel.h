#pragma once
// The per-user channel through which a second start hands its command to the running viewer.

#include <functional>
#include <string>

namespace vexa::reader {

class CInstanceChannel {
public:
    using Handler = std::function<void(const std::string& command)>;
    // Commands arrive on the main thread.
    bool Listen(Handler onCommand);
    void Close();
    // False when no viewer listens or the command has 520 characters or more.
    static bool SendToRunning(const std::string& command);
};

} // namespace vexa::reader
