#pragma once
// Deletes one component with its dependants (the page's deletion cascade). Undone, it brings back the
// component and everything the cascade took with it, and clears the mark of the devices it reported.

#include "graphics/command/x_command.h"

#include <memory>
#include <vector>

class CCompBase;
class CCompDevice;
class ICmdObserver;

class CXCmdDel : public CXCommandMap {
public:
    // Takes ownership of the observer (may be null).
    CXCmdDel(CNetMap* map, ICmdObserver* observer);
    ~CXCmdDel() override;

    // The component to delete (borrowed); the command becomes inited.
    void Init(CCompBase* comp);

    CCompBase* GetComponent() const { return m_comp; }
    const std::vector<CCompBase*>& GetDeletedComps() const { return m_deleted; }
    const std::vector<CCompDevice*>& GetAffectedDevices() const { return m_affected; }

    // Undo begins by invalidating the placements of the page's live labels. A group undoing a run of deletes
    // walks the page once and then calls InvalidateRestoredLabels on each command before undoing the next,
    // with the walk of each command switched off.
    void SetLabelWalkShared(bool shared) { m_labelWalkShared = shared; }
    // Invalidates the placements of the labels the last Undo brought back, as the walk would now.
    void InvalidateRestoredLabels() const;

protected:
    void DoMethod() override;
    void UndoMethod() override;

private:
    CCompBase* m_comp = nullptr;
    std::vector<CCompBase*> m_deleted;
    std::vector<CCompDevice*> m_affected;
    std::unique_ptr<ICmdObserver> m_observer;
    bool m_labelWalkShared = false;
};
