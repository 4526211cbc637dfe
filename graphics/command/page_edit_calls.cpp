// The editing layer's side of what the page asks of it (graphics/map/page_edit_calls.h).

#include "graphics/map/page_edit_calls.h"

#include "graphics/command/x_cmd_del.h"
#include "graphics/command/x_cmd_map_size.h"
#include "graphics/command/x_cmd_multiple.h"
#include "graphics/edit/map_edit_ctrl.h"

namespace page_edit {

// The command runs before the group takes it, so the group holds a deletion that is already done
// and can undo it. Without a group the command, with its record of the cascade, is dropped and
// nothing here can bring the component back.
void DeleteWithCommand(CNetMap& page, CCompBase* comp, CXCmdMultiple* group) {
    auto* cmd = new CXCmdDel(&page, nullptr);
    cmd->Init(comp);
    cmd->Do();
    if (group)
        group->AddCommand(cmd);
    else
        delete cmd;
}

void RecordOldMapSize(CXCmdMapSize& cmd, vexa::ui::CSize oldSize) {
    cmd.Init(oldSize);
}

void RecordNewMapSize(CXCmdMapSize& cmd, vexa::ui::CSize newSize, vexa::ui::CSize offset) {
    cmd.SetCurrent(newSize, offset);
}

void InvalidRect(CMapEditCtrl& edit, vexa::ui::CRect rect) {
    edit.InvalidRect(&rect);
}

} // namespace page_edit
