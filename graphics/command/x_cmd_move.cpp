#include "graphics/command/x_cmd_move.h"

#include "graphics/command/x_cmd_pos.h"
#include "graphics/comp/comp_base.h"
#include "graphics/kinds.h"

CXCmdMove::CXCmdMove(CNetMap* map) : CXCommandMap(map) {
    SetExecuted();
}

CXCmdMove::~CXCmdMove() = default;

void CXCmdMove::SetMoveItem(CCompBase* comp) {
    if (!comp)
        return;
    auto it = m_items.find(comp);
    if (it == m_items.end()) {
        auto pos = std::make_unique<CXCmdPos>(GetNetMap());
        pos->Init(comp);
        m_items.emplace(comp, std::move(pos));
        return;
    }
    const vexa::ui::CRect current =
        IsBaseType(comp, BaseType::Device) ? comp->GetOriginalRect() : comp->GetNormalRect(1.0, false);
    it->second->SetCurrent(current);
}

CXCmdPos* CXCmdMove::GetItem(CCompBase* comp) const {
    auto it = m_items.find(comp);
    return it == m_items.end() ? nullptr : it->second.get();
}

void CXCmdMove::DropIncomplete() {
    for (auto it = m_items.begin(); it != m_items.end();)
        it = it->second->GetState() == kExecuted ? std::next(it) : m_items.erase(it);
}

void CXCmdMove::RunEntries(bool redo) {
    CLabelWalkShare own;
    CLabelWalkShare* share = GetLabelWalkShare() ? GetLabelWalkShare() : &own;
    // Links first, both ways: a link puts its own points and labels back, and a device moved after it then
    // finds the link's end where its glue point goes, so it moves neither the end nor the end's labels again.
    for (const bool links : {true, false})
        for (auto& [comp, pos] : m_items) {
            if (IsBaseType(comp, BaseType::Link) != links)
                continue;
            pos->SetLabelWalkShare(share);
            if (redo)
                pos->Do();
            else
                pos->Undo();
            pos->SetLabelWalkShare(nullptr);
            share->Ran(*pos);
        }
}

void CXCmdMove::DoMethod() {
    RunEntries(true);
}

void CXCmdMove::UndoMethod() {
    RunEntries(false);
}
