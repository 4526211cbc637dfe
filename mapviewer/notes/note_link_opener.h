#pragma once
// Opens what a clicked note link names when it is no data link, by the program's safety rules:
//  - a web address (the text matches the address pattern, or starts with "mailto:") opens only as http,
//    https or mailto, through the desktop's URL opener; an address without a scheme is taken as http; any
//    other scheme is refused with a message;
//  - anything else is a file: it opens only when it lies inside the document's working folder, is a
//    regular file without an execute bit and no ".desktop" launcher (also behind a link), its content is a
//    document, picture or text type of the allow-list (map_data::IsOpenableDocument), and the user
//    confirms; a ".net" file opens in the desktop's plain-text editor, started with an argument vector.
// Checks and the question run on the main thread; the opening itself runs on a short-lived worker thread,
// which posts its failure back to the window that asked, to be shown there in the "Vexa Reader" box.

#include <string>

namespace vexa::ui {
class CWnd;
}

class NoteLinkOpener {
public:
    // The message a worker posts to the asking window when opening failed; its payload is the text.
    static constexpr unsigned kOpenFailedMessage = 0x8000 + 0x2B1; // WM_APP + 689

    // Whole-text match of the web address pattern, ignoring case.
    static bool IsWebAddress(const std::string& text);

    // Decides and starts the opening; owner receives the failure message. True when a worker was started.
    static bool Open(const std::string& text, const std::string& workFolder, vexa::ui::CWnd* owner);

    // Workers still running (tests wait for them before they look at the result).
    static int RunningWorkers();

    // The program a ".net" file opens in: the first installed plain-text editor, else the desktop opener.
    static std::string PlainTextEditor();
};
