#pragma once
// Changes the icon size level of a device; its name label is put back under it and its information labels
// follow.

#include "graphics/command/x_command.h"

class CCompBase;

class CXCmdChangedSize : public CXCommandMap {
public:
    explicit CXCmdChangedSize(CNetMap* map) : CXCommandMap(map) {}

    // The device (borrowed) and its level now; the command becomes inited.
    void Init(CCompBase* comp, int oldLevel);
    void SetCurrent(int level) { m_level = level; }

protected:
    void DoMethod() override { ChangedSize(m_level); }
    void UndoMethod() override { ChangedSize(m_oldLevel); }

private:
    void ChangedSize(int level);

    CCompBase* m_comp = nullptr;
    int m_oldLevel = -1;
    int m_level = -1;
};
