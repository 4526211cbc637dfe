#pragma once
// A cloud (a WAN, an unmanaged part of the network): four overlapping ellipses outlined, then filled, so
// only the silhouette keeps its outline. It gets six glue points around its outline the first time it is
// given a rectangle with a width and a height.

#include "graphics/comp/comp_link_obj.h"

class CCompCloud : public CCompLinkObj {
public:
    explicit CCompCloud(const vexa::ui::CRect& rect = vexa::ui::CRect());
    CCompCloud(const CCompCloud&) = default;
    CCompCloud& operator=(const CCompCloud&) = default;
    ~CCompCloud() override = default;

    // Stores the rectangle and makes the glue points when there are none yet.
    void SetNormalRect(vexa::ui::CRect rect) override;
    std::string GetTipName() override { return "cloud"; }
    void OnDraw(vexa::ui::CDC* dc, double zoom, short mode) override;

    // Left and right middles, then top and bottom at three eighths from either side.
    void InitGluePoints();
    std::string GetNetMapRelated() const { return m_objName; }
    void SetNetMapRelated(const std::string& name) { m_objName = name; }
};
