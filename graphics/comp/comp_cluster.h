#pragma once
// A routing cluster: the catalogue symbol named "Cluster" (a plain rectangle without it) with the cluster's
// name in the middle. It keeps its page size when zoomed in and is held at its zoom-0.1 size below that;
// it is neither resized nor turned, and has no glue points: links end at its centre.

#include "graphics/comp/comp_link_obj.h"

class CCompCluster : public CCompLinkObj {
public:
    explicit CCompCluster(const vexa::ui::CRect& rect = vexa::ui::CRect());
    CCompCluster(const CCompCluster&) = default;
    CCompCluster& operator=(const CCompCluster&) = default;
    ~CCompCluster() override = default;

    vexa::ui::CRect GetNormalRect(double zoom, bool printing = false) const override;
    bool IsKeepSizeIfZoomIn() override { return true; }
    std::string GetTipName() override { return "routing cluster"; }
    void OnDraw(vexa::ui::CDC* dc, double zoom, short mode) override;
    // The normal rectangle without margin.
    bool IsPointIn(vexa::ui::CPoint point, double zoom) override;
    using CCompLinkObj::IsPointIn;
    bool IsAllowAdjustRect() override { return false; }

    std::string GetClusterName() const { return m_objName; }
    void SetClusterName(const std::string& name) { m_objName = name; }
    // The catalogue's "Cluster" symbol id, 0 without one (the stored id stays behind the virtual form).
#if defined(__clang__)
#pragma clang diagnostic push
#pragma clang diagnostic ignored "-Woverloaded-virtual" // the stored id's virtual form is meant to stay apart
#endif
    int GetSymbolID() const;
#if defined(__clang__)
#pragma clang diagnostic pop
#endif
    // The name's screen area widened by 30 on both sides; empty below zoom 0.3.
    vexa::ui::CRect GetNameInfoRect(vexa::ui::CDC* dc, double zoom);
};
