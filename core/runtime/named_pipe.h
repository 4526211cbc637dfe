#pragma once
// Two processes of one machine joined by a pair of one-way FIFOs, "OVPIPE_IN" (client to server) and
// "OVPIPE_OUT" (server to client), in the user's runtime folder ($XDG_RUNTIME_DIR, else a private folder
// under the temporary folder). The server makes them (mode 0600) and removes them when it ends; the client
// opens them, and fails when no server is there.
//
// Messages are texts ended by one NUL byte. Each side receives on a listener thread that hands every
// message to the callback, also several from one read and one split across reads; the stop text is
// delivered too and then ends the listener. A side whose writer went away waits for the next writer.

#include <atomic>
#include <mutex>
#include <string>
#include <thread>

class CNamedPipe {
public:
    // Runs on the listener thread.
    using Callback = void (*)(void* userData, std::string message);

    CNamedPipe();
    // Stops the listener (it is woken, not killed), closes both ends; the server removes the FIFOs.
    virtual ~CNamedPipe();
    CNamedPipe(const CNamedPipe&) = delete;
    CNamedPipe& operator=(const CNamedPipe&) = delete;

    // Opens the pipes and starts the listener; false without a callback, when a FIFO cannot be made or
    // opened (a client without a server) or when the thread cannot start.
    bool Initialize(bool server, std::string stopText, void* userData, Callback callback);
    // Writes the text and its NUL; false when the write fails or is short, and on a server before a client
    // is there.
    bool Send(std::string message);
    // Whether the listener still runs (it ends at the stop text or a read error).
    bool IsListening() const { return m_listening.load(); }

protected:
    // The runtime folder's path of the pipe name.
    std::string GetPipeName();
    // The pipe path followed by "_IN" (true) or "_OUT" (false).
    std::string GetRealPipeName(bool inbound);

private:
    struct ListenerContext {
        int readFd;
        int wakeFd;
        std::string stopText;
        Callback callback;
        void* userData;
        std::atomic<bool>* listening;
    };
    // 0 after the stop text, 2 after a read error, 3 when woken to stop, 1 without a context.
    static int ListnerProc(ListenerContext* context);
    bool OpenWriteEnd();

    bool m_server = false;
    std::string m_pipeName = "OVPIPE";
    std::string m_pipePath;
    int m_writeFd = -1;
    int m_readFd = -1;
    int m_wake[2] = {-1, -1};
    std::mutex m_sendLock;
    std::thread m_listener;
    std::atomic<bool> m_listening{false};
    bool m_madeFifos = false;
};
