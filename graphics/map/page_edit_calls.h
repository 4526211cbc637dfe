#pragma once
// What the page asks of the editing and command layers above it: the undo commands its editing operations
// fill or build, and the edit control it repaints through. The page sits below them, so it never includes
// them: it calls these functions, which those layers define.

#include "platform/ui/gdi/types.h"

class CCompBase;
class CMapEditCtrl;
class CNetMap;
class CXCmdMapSize;
class CXCmdMultiple;

namespace page_edit {

// Deletes comp through a delete command that is done at once and joins the group; without a group the
// command is dropped after it is done.
void DeleteWithCommand(CNetMap& page, CCompBase* comp, CXCmdMultiple* group);

// A page size change recorded in a map-size command: the size before it, then the size after it with the
// shift of the content that came with it.
void RecordOldMapSize(CXCmdMapSize& cmd, vexa::ui::CSize oldSize);
void RecordNewMapSize(CXCmdMapSize& cmd, vexa::ui::CSize newSize, vexa::ui::CSize offset);

// The edit control repaints the rectangle (page units at the active zoom, scroll position included).
void InvalidRect(CMapEditCtrl& edit, vexa::ui::CRect rect);

} // namespace page_edit
