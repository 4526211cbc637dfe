#pragma once
// A bezier link whose points are drawn as several separate curves, its sub paths: each is a list of point
// indices in curve order, and one point may sit on several. Without sub paths it is one curve through all
// points. Nothing keeps the indices inside the point list; every reader checks them. Camber 30 by default.
//
// Records, after CLinkBezier's: line text the sub path count, one line of indices per sub path, "[END]";
// XML SubPaths (SubPath: Value ...), optional when read.

#include "graphics/link/link_bezier.h"

#include <vector>

class CCompDevice;

class CCompositeLinkBezier : public CLinkBezier {
public:
    explicit CCompositeLinkBezier(int16_t type);

    bool Load(CRWFileEx& file) override;
    bool LoadXml(CMarkup& xml) override;
    // The bezier copy, then the sub paths.
    int CopyObject(const CDrawObject* source, bool copyId) override;

    const std::vector<std::vector<int>>& GetSubPaths() const { return m_subPaths; }
    // Per sub path, the devices (base type 6) the page's finder knows by the ids at its indices.
    void GetSubPathDevice(std::vector<std::vector<CCompDevice*>>& out);
    // Per sub path, the points (map units) at its indices.
    void GetSubPathPoints(std::vector<std::vector<vexa::ui::CPoint>>& out) const;
    // Where a box of the given height goes beside a component (a port stands for its switch): on top of
    // it, or below it when the box's strip above point lies mostly below the component's middle; point
    // itself when the strip misses the component or there is none.
    vexa::ui::CPoint GetCompPos(CCompBase* component, vexa::ui::CPoint point, int height) const;

    // Appends the indices as a sub path; false for none.
    bool SetSubPathByIndex(const int* indices, int count);
    // Each component's first position in the id list (components not on the link are left out); false
    // when none is on it.
    bool SetSubPathByDevice(CCompBase* const* components, int count);
    bool SetSubPathByDevice(CCompDevice* const* devices, int count);

protected:
    void DoSave(std::ostream& out) override;
    void DoSaveXml(CMarkup& xml) override;
    // Each non-empty sub path a figure of its own; without sub paths the bezier's single curve.
    void FigureGraphicsPath(vexa::ui::GraphicsPath& path, double zoom) override;

    // The composite block alone, after the bezier's has been read.
    bool LoadSubPaths(CRWFileEx& file);

private:
    std::vector<std::vector<int>> m_subPaths;
};
