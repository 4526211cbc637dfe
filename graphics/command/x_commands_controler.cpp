/*
 * Keeps owned commands newest first, with m_pos counting the undone ones at the front. Undo runs
 * the command at m_pos and steps past it; Redo steps back first, then runs that one.
 */
#include "graphics/command/x_commands_controler.h"

#include "graphics/command/x_command.h"

CXCommandsControler::CXCommandsControler() = default;

CXCommandsControler::~CXCommandsControler() {
    Reset();
}

void CXCommandsControler::AddCmd(CXCommand* command) {
    if (!command)
        return;
    // With five commands and m_pos 2, the two undone ones are destroyed and the newest done one
    // becomes index 0.
    m_commands.erase(m_commands.begin(), m_commands.begin() + static_cast<std::ptrdiff_t>(m_pos));
    // Stops one below the maximum to leave room for the new command.
    while (!m_commands.empty() && static_cast<int>(m_commands.size()) >= m_maxSteps)
        m_commands.pop_back();
    m_commands.emplace_front(command);
    m_pos = 0;
}

void CXCommandsControler::Undo(int count) {
    for (int i = 0; i < count && m_pos < m_commands.size(); ++i)
        m_commands[m_pos++]->Undo();
}

void CXCommandsControler::Redo(int count) {
    for (int i = 0; i < count && m_pos > 0; ++i)
        m_commands[--m_pos]->Do();
}

void CXCommandsControler::Reset() {
    // Newest first, as they were recorded in reverse.
    while (!m_commands.empty())
        m_commands.pop_front();
    m_pos = 0;
}

CXCommand* CXCommandsControler::GetCommand(int index) const {
    if (index < 0 || index >= static_cast<int>(m_commands.size()))
        return nullptr;
    return m_commands[static_cast<size_t>(index)].get();
}
