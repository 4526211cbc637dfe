#pragma once
// A progress window that a worker on any thread drives: DialogShowProgress makes the window on the main
// thread (where every window lives) and hands back this reporting interface. Every operation that changes
// the window only posts to it, so the caller never waits for the main thread; the cancel flag and the kept
// text are handed over under the window's lock. The window closes only through Close, never on Enter or
// Escape; after Close has been handled the interface must not be used again.

#include "platform/ui/wnd/wnd_handle.h"

#include <cstdint>

class CShowProgressInfo {
public:
    // The bar runs from 0 to upper; the kept position becomes 0.
    virtual void SetRange(int upper) = 0;
    // Keeps the value and moves the bar to its integer part.
    virtual void SetPos(double pos) = 0;
    virtual double GetPos() = 0;
    // Shows the text above the bar; null shows an empty line.
    virtual void SetText(const char* text) = 0;
    virtual void Reserved(uint32_t value) = 0;
    // True when the window has been made within the time.
    virtual bool WaitReady(uint32_t ms) = 0;
    virtual void Close() = 0;
    virtual bool IsCancelled() = 0;
    virtual vexa::ui::WndHandle GetHwnd() = 0;
    virtual void ShowCancelButton(bool show) = 0;

protected:
    ~CShowProgressInfo() = default;
};

constexpr uint32_t kProgressReadyWaitMs = 3000;

// Makes the "Working" window (dialog 3783) and waits for it up to readyWaitMs. Null when there is no
// application or the window is not ready in time; a window that becomes ready after that closes itself,
// since nobody would close it. Callable from any thread; from a worker the main thread must be running its
// event loop.
CShowProgressInfo* DialogShowProgress(uint32_t readyWaitMs = kProgressReadyWaitMs);
