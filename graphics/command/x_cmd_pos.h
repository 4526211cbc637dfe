#pragma once
// Moves or resizes one component between two recorded rectangles. A link line also gets its points (and
// the adjust point of a curved link) of each side back, since its rectangle alone does not say where its
// route ran.

#include "graphics/command/x_command.h"
#include "platform/ui/gdi/types.h"

#include <memory>
#include <vector>

class CCompBase;
class CLinkLine;

class CXCmdPos : public CXCommandMap {
public:
    explicit CXCmdPos(CNetMap* map);
    ~CXCmdPos() override;

    // Records the component (borrowed) and its rectangle now; the command becomes inited.
    void Init(CCompBase* comp);
    // Records the rectangle after the change; the command becomes executed.
    void SetCurrent(vexa::ui::CRect rect);
    // Records a link line's points as they are now.
    void SetAppendix();

    vexa::ui::CRect GetStartRect() const { return m_startRect; }
    vexa::ui::CRect GetCurrentRect() const { return m_currentRect; }

protected:
    void DoMethod() override;
    void UndoMethod() override;

private:
    struct LinkPoints {
        CLinkLine* link = nullptr;
        std::vector<vexa::ui::CPoint> before;
        std::vector<vexa::ui::CPoint> after;
    };

    void Move(vexa::ui::CRect target, vexa::ui::CRect from, bool redo);
    static std::vector<vexa::ui::CPoint> PointsOf(const CLinkLine& link);
    static void RestorePoints(CLinkLine& link, std::vector<vexa::ui::CPoint> points);

    CCompBase* m_comp = nullptr;
    vexa::ui::CRect m_startRect;
    vexa::ui::CRect m_currentRect;
    std::unique_ptr<LinkPoints> m_linkPoints;
};
