#pragma once
// What the start page asks of the main frame that shows it. The frame implements it and hands it to the
// start page's view when it makes the page.

#include <string>

class IStartPageHost {
public:
    // Opens a file as the application's OpenExistingFile does: a missing file is reported, anything else
    // opens through the document template of its extension.
    virtual void OpenExistingFile(const std::string& path) = 0;
    // The start page's view is going: the frame forgets its start page, so the next Start Page command
    // makes a new one.
    virtual void OnStartPageClosed() = 0;

protected:
    ~IStartPageHost() = default;
};
