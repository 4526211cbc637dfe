#pragma once
// The toolkit's resizable dialog base, with its folder browser (xtp_browse_dialog.h). The dialogs built on
// the base initialise as plain fixed-size dialogs, so it adds nothing yet to the dialog it stands on.

#include "platform/ui/dlg/dialog.h"
#include "platform/ui/toolkit/xtp_browse_dialog.h"

namespace vexa::ui {

class CXTPResizeDialog : public CDialog {
public:
    using CDialog::CDialog;
};

} // namespace vexa::ui
