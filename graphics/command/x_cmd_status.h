#pragma once
// Sets the state value of one drawing object; undone, the value it had before.

#include "graphics/command/x_command.h"

class CDrawObject;

class CXCmdStatus : public CXCommandMap {
public:
    explicit CXCmdStatus(CNetMap* map) : CXCommandMap(map) {}

    // The object (borrowed) and the state to set; the command becomes inited.
    void Init(CDrawObject* obj, int value) {
        m_obj = obj;
        m_stateToSet = value;
        SetInited();
    }

protected:
    void DoMethod() override;
    void UndoMethod() override;

private:
    CDrawObject* m_obj = nullptr;
    int m_stateToSet = 0;
    int m_savedState = 0;
};
