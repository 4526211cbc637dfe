#include "graphics/command/x_cmd_multiple.h"

void CXCmdMultiple::AddCommand(CXCommand* command) {
    if (command)
        m_commands.emplace_back(command);
}

// The page-bound children share one label walk per page; any other child (a nested group, a foreign
// command) may turn labels on or off behind the share's back, so the next walk after it is a whole one.
void CXCmdMultiple::Run(bool redo) {
    CLabelWalkShare share;
    auto run = [&](CXCommand& command) {
        auto* bound = dynamic_cast<CXCommandMap*>(&command);
        if (bound)
            bound->SetLabelWalkShare(&share);
        if (redo)
            command.Do();
        else
            command.Undo();
        if (!bound) {
            share.Forget();
            return;
        }
        bound->SetLabelWalkShare(nullptr);
        share.Ran(*bound);
    };
    if (redo)
        for (auto& c : m_commands)
            run(*c);
    else
        for (auto it = m_commands.rbegin(); it != m_commands.rend(); ++it)
            run(**it);
}

void CXCmdMultiple::DoMethod() {
    Run(true);
}

void CXCmdMultiple::UndoMethod() {
    Run(false);
}
