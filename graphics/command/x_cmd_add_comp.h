#pragma once
// A component added to the page. Undone, it is deleted with its dependants (the page's deletion cascade);
// redone, it comes back with them and takes its highlight colour again.

#include "graphics/command/x_command.h"

#include <vector>

class CCompBase;
class CCompDevice;

class CXCmdAddComp : public CXCommandMap {
public:
    explicit CXCmdAddComp(CNetMap* map) : CXCommandMap(map) {}

    // The component (borrowed) already on the page; the command becomes executed.
    void Init(CCompBase* comp);
    CCompBase* GetComponent() const { return m_comp; }
    // Redo brings the component and its dependants back.
    void InvalidateRestoredLabels() const override;

protected:
    void DoMethod() override;
    void UndoMethod() override;

private:
    CCompBase* m_comp = nullptr;
    std::vector<CCompBase*> m_deleted;
    std::vector<CCompDevice*> m_affected;
};
