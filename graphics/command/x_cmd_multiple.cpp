#include "graphics/command/x_cmd_multiple.h"

#include "graphics/command/x_cmd_del.h"
#include "graphics/map/net_map.h"

void CXCmdMultiple::AddCommand(CXCommand* command) {
    if (command)
        m_commands.emplace_back(command);
}

void CXCmdMultiple::DoMethod() {
    for (auto& c : m_commands)
        c->Do();
}

void CXCmdMultiple::UndoMethod() {
    // Each delete's undo walks the whole page to invalidate label placements, which made undoing a bulk
    // deletion quadratic. A run of deletes on one page walks once; before each further delete it
    // invalidates only what the one before brought back: the same labels the walk would reach there.
    CXCmdDel* previous = nullptr;
    for (auto it = m_commands.rbegin(); it != m_commands.rend(); ++it) {
        auto* del = dynamic_cast<CXCmdDel*>(it->get());
        if (!del || del->GetState() != kExecuted || !del->GetNetMap() || !del->GetComponent()) {
            (*it)->Undo();
            previous = nullptr;
            continue;
        }
        if (previous && previous->GetNetMap() == del->GetNetMap())
            previous->InvalidateRestoredLabels();
        else
            del->GetNetMap()->InvalidLabelRect();
        del->SetLabelWalkShared(true);
        del->Undo();
        del->SetLabelWalkShared(false);
        previous = del;
    }
}
