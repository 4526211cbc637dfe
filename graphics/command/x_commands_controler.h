#pragma once
// The undo list of one page view: the last commands, newest first, with a position that splits the
// undone commands (before it, redone first from the one next to it) from the done ones (from it on, undone
// newest first). Recording drops the undone commands and the oldest beyond the maximum.

#include <deque>
#include <memory>

class CXCommand;

class CXCommandsControler {
public:
    CXCommandsControler();
    ~CXCommandsControler();
    CXCommandsControler(const CXCommandsControler&) = delete;
    CXCommandsControler& operator=(const CXCommandsControler&) = delete;

    // Records the command (taking ownership) without running it.
    void AddCmd(CXCommand* command);
    void Undo(int count);
    void Redo(int count);
    bool CanUndo() const { return m_pos < m_commands.size(); }
    bool CanRedo() const { return m_pos > 0; }
    void Reset();

    // Values below 1 keep one step.
    void SetMaxSteps(int steps) { m_maxSteps = steps < 1 ? 1 : steps; }
    int GetMaxSteps() const { return m_maxSteps; }
    int GetCount() const { return static_cast<int>(m_commands.size()); }
    // The command at the index, newest first, or null.
    CXCommand* GetCommand(int index) const;

private:
    std::deque<std::unique_ptr<CXCommand>> m_commands;
    size_t m_pos = 0;
    int m_maxSteps = 100;
};
