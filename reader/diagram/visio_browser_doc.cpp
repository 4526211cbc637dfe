#include "reader/diagram/visio_browser_doc.h"

#include "platform/ui/dlg/message_box.h"

#include <unistd.h>

bool CVisioBrowserDoc::OnOpenDocument(const std::string& path) {
    // The control reads the drawing; a file that is not there fails the opening here, so the window never
    // comes and the path joins no recent list.
    if (::access(path.c_str(), F_OK) != 0) {
        vexa::ui::AfxMessageBox(path + " was not found.", vexa::ui::MB_OK | vexa::ui::MB_ICONWARNING);
        return false;
    }
    return CDocument::OnOpenDocument(path);
}
