/*
 * Replays a page size change through Apply, in which size, content and scroll range are updated
 * together.
 */
#include "graphics/command/x_cmd_map_size.h"

#include "graphics/map/net_map.h"
#include "graphics/map/net_map_helper.h"

using vexa::ui::CSize;

void CXCmdMapSize::Init(CSize oldSize) {
    m_oldSize = oldSize;
    SetExecuted();
}

void CXCmdMapSize::SetCurrent(CSize newSize, CSize offset) {
    m_newSize = newSize;
    m_offset = offset;
}

void CXCmdMapSize::DoMethod() {
    Apply(m_newSize, m_offset);
}

void CXCmdMapSize::UndoMethod() {
    // The content goes back by the opposite shift: an offset of (20, -5) is undone with (-20, 5).
    Apply(m_oldSize, CSize(-m_offset.cx, -m_offset.cy));
}

void CXCmdMapSize::Apply(CSize size, CSize offset) {
    CNetMap* map = GetNetMap();
    if (!map)
        return;
    map->SetNetMapSize(size);
    map->OffsetMapContent(offset);
    NetMapHelper::SetScrollSizes(m_view, *map);
}
