#pragma once
// Clipboard text and opening links. Links open only as http, https or mailto; a local file only when it lies
// inside the folder the caller allows and the user confirms. Nothing is executed.

#include <functional>
#include <string>

namespace vexa::ui {

class UrlOpenService {
public:
    virtual ~UrlOpenService() = default;
    // Hands an already checked URL to the desktop; true when it was accepted.
    virtual bool Open(const std::string& url) = 0;
};

// ---- mail
// Hands a file to the desktop's mail composer as the attachment of a new message without recipient or
// subject; the user completes and sends it there.
class MailService {
public:
    virtual ~MailService() = default;
    // True when the composer took the file.
    virtual bool SendAttachment(const std::string& path) = 0;
};
// ---- end mail

class ClipboardService {
public:
    virtual ~ClipboardService() = default;
    virtual void SetText(const std::string& text) = 0;
    virtual std::string GetText() = 0;
    // Whether the clipboard holds text at all (an empty text counts).
    virtual bool HasText() = 0;
};

// True for http, https and mailto URLs (scheme compared without case) that carry more than the scheme.
bool IsAllowedWebUrl(const std::string& url);
// Opens url when IsAllowedWebUrl; false (and nothing opened) otherwise.
bool OpenUrl(const std::string& url);
// Opens a local file when it exists and, with links resolved, lies inside folder, and confirm (given the
// resolved path) returns true.
bool OpenFileInFolder(const std::string& path, const std::string& folder,
                      const std::function<bool(const std::string&)>& confirm);

// Hands path to the installed mail service; false when it refused.
bool MailAttachment(const std::string& path);

bool SetClipboardText(const std::string& text);
std::string GetClipboardText();
bool IsClipboardTextAvailable();

} // namespace vexa::ui
