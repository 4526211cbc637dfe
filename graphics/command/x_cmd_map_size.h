#pragma once
// A change of the page size, with the shift of the content that came with it. The page fills the command
// while it changes itself; done and undone, the command sets the size, shifts the content and gives the
// scroll view (when there is one) the new scroll sizes.

#include "graphics/command/x_command.h"
#include "platform/ui/gdi/types.h"

namespace vexa::ui {
class CScrollView;
}

class CXCmdMapSize : public CXCommandMap {
public:
    // The view is borrowed and may be null.
    CXCmdMapSize(CNetMap* map, vexa::ui::CScrollView* view) : CXCommandMap(map), m_view(view) {}

    // The size before the change; the command becomes executed.
    void Init(vexa::ui::CSize oldSize);
    void SetCurrent(vexa::ui::CSize newSize, vexa::ui::CSize offset);
    // True when the size did not change (the offset is not compared).
    bool IsEmpty() const { return m_oldSize == m_newSize; }

    vexa::ui::CSize GetOldSize() const { return m_oldSize; }
    vexa::ui::CSize GetNewSize() const { return m_newSize; }
    vexa::ui::CSize GetOffset() const { return m_offset; }

protected:
    void DoMethod() override;
    void UndoMethod() override;

private:
    void Apply(vexa::ui::CSize size, vexa::ui::CSize offset);

    vexa::ui::CSize m_oldSize{0, 0};
    vexa::ui::CSize m_newSize{0, 0};
    vexa::ui::CSize m_offset{0, 0};
    vexa::ui::CScrollView* m_view;
};
