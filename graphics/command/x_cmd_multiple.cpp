#include "graphics/command/x_cmd_multiple.h"

void CXCmdMultiple::AddCommand(CXCommand* command) {
    if (command)
        m_commands.emplace_back(command);
}

void CXCmdMultiple::DoMethod() {
    for (auto& c : m_commands)
        c->Do();
}

void CXCmdMultiple::UndoMethod() {
    for (auto it = m_commands.rbegin(); it != m_commands.rend(); ++it)
        (*it)->Undo();
}
