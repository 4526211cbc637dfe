#pragma once
// Undo records for the links and switches that lay out their own parts. They sit below the commands, so
// they record a move through this function, which the command layer defines.

#include "platform/ui/gdi/types.h"

#include <functional>

class CCompBase;
class CNetMap;
class CXCmdMultiple;

// Runs move, which moves comp and gives its rectangle after the move, and adds to the group a position
// command that undoes and redoes it. Without a group it only moves.
void RecordMove(CXCmdMultiple* group, CNetMap* map, CCompBase* comp,
                const std::function<vexa::ui::CRect()>& move);
