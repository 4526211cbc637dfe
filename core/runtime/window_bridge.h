#pragma once
// What core code asks of windows. CoreUtil has no user interface of its own, so it calls up through this
// interface; the GUI library registers the implementation from its init function. Until one is registered,
// sends answer 0, posts are dropped (their payload freed at once) and nothing is shown.

#include <any>
#include <cstdint>
#include <string>

// A window's handle: the UI layer's 64-bit handle, safe to keep after the window is gone.
using WindowHandle = uint64_t;
constexpr WindowHandle kNoWindow = 0;

// A control of a dialog: the dialog's handle and the control's id; id 0 stands for the window itself.
struct DlgControl {
    WindowHandle dialog = kNoWindow;
    uint32_t id = 0;
};

// A command target outside the window tree (the receivers' route into command handling).
class ICmdTarget {
public:
    virtual ~ICmdTarget() = default;
    // Runs the handler of the command; true when one ran.
    virtual bool OnCmdMsg(uint32_t id, int code, void* extra, void* handlerInfo) = 0;
};

class IWindowBridge {
public:
    virtual ~IWindowBridge() = default;

    // Runs the message on the window's thread and waits for its result; callable from any thread. A window
    // that is gone answers 0.
    virtual int64_t Send(WindowHandle target, uint32_t message, uint64_t wParam, int64_t lParam,
                         std::any payload) = 0;
    // Queues the message to the window's thread; callable from any thread. The payload is freed once,
    // whether the window handles the message, ignores it or is gone by then.
    virtual bool Post(WindowHandle target, uint32_t message, uint64_t wParam, int64_t lParam,
                      std::any payload) = 0;

    // The application's main window, kNoWindow when there is none.
    virtual WindowHandle MainWindow() = 0;
    // Whether the caller runs on the thread that owns the windows.
    virtual bool IsWindowThread() = 0;

    // A modal message box; answers the button pressed (IDOK is 1).
    virtual int MessageBox(const std::string& text, const std::string& caption, uint32_t type,
                           WindowHandle owner) = 0;

    // The control's text; "" for a control that does not exist.
    virtual std::string GetControlText(const DlgControl& control) = 0;
    virtual void SetControlFocus(const DlgControl& control) = 0;
    // The text of a list control's selected item; false when nothing is selected.
    virtual bool GetSelectedItemText(const DlgControl& control, std::string& text) = 0;
};

// Message-box flags the core code passes (the UI layer's numbers).
constexpr uint32_t kMbIconWarning = 0x30;
constexpr uint32_t kMbIconInformation = 0x40;

// The registered implementation: not owned; null unregisters. Registration is for start-up and tests.
void SetWindowBridge(IWindowBridge* bridge);
IWindowBridge* GetWindowBridge();

// Calls through the registered bridge, answering as documented above when none is registered.
namespace WindowBridge {
int64_t Send(WindowHandle target, uint32_t message, uint64_t wParam, int64_t lParam, std::any payload = {});
bool Post(WindowHandle target, uint32_t message, uint64_t wParam, int64_t lParam, std::any payload = {});
WindowHandle MainWindow();
bool IsWindowThread();
int MessageBox(const std::string& text, const std::string& caption, uint32_t type, WindowHandle owner);
std::string GetControlText(const DlgControl& control);
void SetControlFocus(const DlgControl& control);
bool GetSelectedItemText(const DlgControl& control, std::string& text);
} // namespace WindowBridge
