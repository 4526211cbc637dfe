#pragma once
// The per-user channel through which a second start hands its command to the running viewer: a local
// stream socket in a private folder (mode 0700), "orvant" in the user's runtime folder (runtime_folder.h),
// named after the user's id, so only this user's programs reach it. Without a runtime folder there is none.
//
// One command per connection: the sender writes the text and ends its half; the listener answers one byte,
// '1' when it took the command, '0' when it refused it. A command of kMaxCommand bytes or more is refused,
// and so is a peer running as another user. Taken commands reach the handler on the main thread, through the
// application's event queue, in the order they came; the socket is served by a worker thread so a sender
// never waits on the main thread.

#include <cstddef>
#include <functional>
#include <memory>
#include <string>

namespace vexa::reader {

class CInstanceChannel {
public:
    using Handler = std::function<void(const std::string& command)>;

    // Commands this long (in bytes) or longer are refused.
    static constexpr std::size_t kMaxCommand = 520;

    CInstanceChannel();
    ~CInstanceChannel();
    CInstanceChannel(const CInstanceChannel&) = delete;
    CInstanceChannel& operator=(const CInstanceChannel&) = delete;

    // Starts listening; false when another viewer of this user listens, when this channel already listens,
    // when there is no application object to deliver to, or when the socket cannot be made. A socket file
    // left by a viewer that ended without closing is replaced.
    bool Listen(Handler onCommand);
    // Stops listening and removes the socket file; commands taken but not yet delivered are dropped.
    void Close();
    bool IsListening() const { return m_listener != nullptr; }

    // Hands the command to the viewer that listens; true only when it took the command.
    static bool SendToRunning(const std::string& command);

    // The socket's path for the current environment; empty without a runtime folder.
    static std::string SocketPath();

private:
    class Listener;
    std::unique_ptr<Listener> m_listener;
};

} // namespace vexa::reader
