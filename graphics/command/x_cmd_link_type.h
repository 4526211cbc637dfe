#pragma once
// Changes the link type of a link line; with a page and a view the link's labels are placed again.

#include "graphics/command/x_command.h"

class CLinkLine;

namespace vexa::ui {
class CWnd;
}

class CXCmdLinkType : public CXCommandMap {
public:
    // The view is borrowed, used as the labels' window, and may be null.
    CXCmdLinkType(CNetMap* map, vexa::ui::CWnd* view) : CXCommandMap(map), m_view(view) {}

    // Done, the link gets its current type; undone, value. The command becomes inited.
    void Init(CLinkLine* link, int value);

protected:
    void DoMethod() override;
    void UndoMethod() override;

private:
    void Relabel();

    CLinkLine* m_link = nullptr;
    vexa::ui::CWnd* m_view;
    int m_typeToSet = 0;
    int m_savedType = 0;
};
