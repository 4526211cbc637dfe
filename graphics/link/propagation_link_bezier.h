#pragma once
// The overlay of one propagation result (type 64): a composite bezier link with one sub path per
// destination reached, each branch labelled at its end with its destination text. SetHop adds a branch and
// its text together.
//
// Records, after the composite's: line text "<object> <result>", the destination count and one '!' line per
// destination, "[END]"; XML ObjectGuid, ResultRef and, with destinations, Destinations (Value ...).

#include "graphics/comp/kest_object_ref.h"
#include "graphics/kinds.h"
#include "graphics/link/composite_link_bezier.h"

#include <string>
#include <vector>

class CPropagationLinkBezier : public CCompositeLinkBezier, public KestObjectResultRef {
public:
    static constexpr int16_t kType = Code(CompType::PropagationLink);

    CPropagationLinkBezier();

    bool Load(CRWFileEx& file) override;
    bool LoadXml(CMarkup& xml) override;
    // The composite copy, then the reference and the destinations.
    int CopyObject(const CDrawObject* source, bool copyId) override;
    // Nothing without sub paths; else the curves and each branch's label.
    void OnDraw(vexa::ui::CDC* dc, double zoom, short mode) override;
    // The bezier's bounds grown by 40 left and right and 15 above and below for the labels.
    void RecalcBounds() override;
    using CCompositeLinkBezier::OnDraw;

    // The devices on the link as a new branch with its destination text (null: empty); false, nothing
    // added, when none of them is on the link.
    bool SetHop(CCompDevice* const* devices, int count, const char* text);
    const std::vector<std::string>& GetDestinations() const { return m_destinations; }

protected:
    void DoSave(std::ostream& out) override;
    void DoSaveXml(CMarkup& xml) override;

private:
    std::vector<std::string> m_destinations;
};
