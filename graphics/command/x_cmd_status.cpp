/*
 * Swaps one object's state value: Do saves the old value, which Undo puts back.
 */
#include "graphics/command/x_cmd_status.h"

#include "graphics/drawing/draw_object.h"

void CXCmdStatus::DoMethod() {
    if (!m_obj)
        return;
    m_savedState = m_obj->GetState();
    m_obj->SetState(m_stateToSet);
}

void CXCmdStatus::UndoMethod() {
    if (m_obj)
        m_obj->SetState(m_savedState);
}
