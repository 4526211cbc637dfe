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

    // Undo begins with the page's label walk; these are the labels it brings back after it.
    void InvalidateRestoredLabels() const override;

protected:
    void DoMethod() override;
    void UndoMethod() override;

private:
    CCompBase* m_comp = nullptr;
    std::vector<CCompBase*> m_deleted;
    std::vector<CCompDevice*> m_affected;
    std::unique_ptr<ICmdObserver> m_observer;
};
