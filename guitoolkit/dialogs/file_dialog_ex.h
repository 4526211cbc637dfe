#pragma once
// The open and save file dialog of the whole system: the platform file dialog with a limit on the length of
// the chosen path. A path of the limit's length or longer (counted in bytes of its UTF-8 text) is refused
// with a warning and reported as a cancel. The platform dialog hands back every chosen path, so a multiple
// selection never overflows a buffer and is read through the base's GetStartPosition and GetNextPathName.

#include "platform/ui/dlg/file_dialog.h"

#include <cstdint>
#include <string>

class CFileDialogEx : public vexa::ui::CFileDialog {
public:
    CFileDialogEx(bool open, const std::string& defaultExt, const std::string& fileName, uint32_t flags,
                  const std::string& filter, vexa::ui::CWnd* parent, int maxPathLength);

    // IDOK, or IDCANCEL for a cancelled dialog and for a path that is too long.
    int DoModal() override;

    int GetMaxPathLength() const { return m_nMaxPathLen; }

private:
    int m_nMaxPathLen;
};
