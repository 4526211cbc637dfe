#pragma once
// The move of several components in one drag: one position command per component, keyed by the
// component. Each is recorded before the drag (start) and after it (current); done and undone, the
// entries run in key order, sharing one label walk.

#include "graphics/command/x_command.h"

#include <map>
#include <memory>

class CCompBase;
class CXCmdPos;

class CXCmdMove : public CXCommandMap {
public:
    // Executed from the start: its entries are moves that already happened.
    explicit CXCmdMove(CNetMap* map);
    ~CXCmdMove() override;

    // First call for a component: its start position; later calls: its current position.
    void SetMoveItem(CCompBase* comp);
    bool IsEmpty() const { return m_items.empty(); }
    size_t GetCount() const { return m_items.size(); }
    CXCmdPos* GetItem(CCompBase* comp) const;
    // Drops the entries that hold only a start position, so that none reaches the undo list incomplete.
    void DropIncomplete();

protected:
    void DoMethod() override;
    void UndoMethod() override;

private:
    void RunEntries(bool redo);

    std::map<CCompBase*, std::unique_ptr<CXCmdPos>> m_items;
};
