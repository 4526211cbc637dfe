#pragma once
// The toolkit's dialog base: a dialog that may carry command bars (docked tool bars at its top).

#include "platform/ui/dlg/dialog.h"
#include "platform/ui/toolkit/xtp_command_bars.h"

#include <memory>

namespace vexa::ui {

class CXTPDialog : public CDialog {
public:
    using CDialog::CDialog;

    // Null until CreateCommandBars.
    CXTPCommandBars* GetCommandBars() const { return m_commandBars.get(); }
    CXTPCommandBars* CreateCommandBars() {
        if (!m_commandBars)
            m_commandBars = std::make_unique<CXTPCommandBars>(this);
        return m_commandBars.get();
    }

private:
    std::unique_ptr<CXTPCommandBars> m_commandBars;
};

} // namespace vexa::ui
