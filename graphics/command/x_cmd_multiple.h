#pragma once
// A group of commands run as one step: done first to last, undone last to first, with one label walk
// per page for all of them (CLabelWalkShare). It owns its children.

#include "graphics/command/x_command.h"

#include <memory>
#include <vector>

class CXCmdMultiple : public CXCommand {
public:
    CXCmdMultiple() { SetInited(); }

    // Takes ownership; null is ignored.
    void AddCommand(CXCommand* command);
    bool IsEmpty() const { return m_commands.empty(); }
    size_t GetCount() const { return m_commands.size(); }
    CXCommand* GetCommand(size_t i) const { return i < m_commands.size() ? m_commands[i].get() : nullptr; }

protected:
    void DoMethod() override;
    void UndoMethod() override;

private:
    void Run(bool redo);

    std::vector<std::unique_ptr<CXCommand>> m_commands;
};
