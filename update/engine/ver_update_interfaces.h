#pragma once

#include <string>

// How the hint window reads the engine.
class IVerUpdatePublisher {
public:
    virtual void GetState(int& state, int& errorCode) = 0;
    virtual int GetUpdateProgress() = 0;
    virtual std::string GetDownloadVerDescription() = 0;
    virtual std::string GetURLHintMess() = 0;
    virtual std::string GetCurrentVerDescription() = 0;
    virtual bool AllowAction(int action) = 0;
    virtual bool CancelCurrentUpdate() = 0;
    virtual void ResetState() = 0;
    virtual std::string GetRunModeTitleText() = 0;

protected:
    ~IVerUpdatePublisher() = default;
};

// How the engine tells the hint window; called from the worker thread and the main thread.
class IVerUpdateSubscriber {
public:
    virtual void Release() = 0;
    virtual void SetPublisher(IVerUpdatePublisher* publisher) = 0;
    virtual void OnStateChanged() = 0;
    virtual void OnProgressChanged() = 0;
    virtual void ShowHint(bool show) = 0;

protected:
    ~IVerUpdateSubscriber() = default;
};

// The window messages of the engine.
constexpr unsigned int WM_UPDATE_REQUEST_REBOOT = 0xB400;
constexpr unsigned int WM_UPDATE_REQUEST_RELOAD = 0xB401;
constexpr unsigned int WM_UPDATE_HINT_PROGRESS = 0xB402;
constexpr unsigned int WM_UPDATE_HINT_STATE = 0xB403;
constexpr unsigned int WM_UPDATE_HINT_SHOW = 0xB404;
