#pragma once
// A crowded page for label placement: short link lines in random directions, each with a port label at
// both ends, so that labels compete for places and some searches fail. The same seed gives the same page.

#include "graphics/link/link_line.h"
#include "graphics/label/comp_label.h"
#include "graphics/label/label_pass_list.h"
#include "graphics/map/net_map.h"

#include <cmath>
#include <memory>
#include <random>
#include <string>

namespace vexa::test {

struct PortLabelPageShape {
    int links = 30;
    int side = 220;      // link starts lie in [0, side] on both axes
    int minLength = 60;  // link lengths lie in [minLength, maxLength]
    int maxLength = 160;
    unsigned seed = 11;
};

// Labels made are also added to labels when it is given.
inline std::unique_ptr<CNetMap> MakePortLabelPage(const PortLabelPageShape& shape, CLabelPassList* labels = nullptr) {
    using vexa::ui::CPoint;
    using vexa::ui::CRect;
    auto map = std::make_unique<CNetMap>();
    map->SetIntelligentZoom(1);
    std::mt19937 random(shape.seed);
    std::uniform_int_distribution<int> coord(0, shape.side), length(shape.minLength, shape.maxLength);
    std::uniform_real_distribution<double> turn(0, 6.2831853);
    uint32_t id = 1;
    for (int i = 0; i < shape.links; ++i) {
        auto* link = new CLinkLine(0);
        const CPoint a(coord(random), coord(random));
        const double angle = turn(random);
        const int l = length(random);
        const CPoint pts[2] = {a, CPoint(a.x + static_cast<int>(l * std::cos(angle)),
                                         a.y + static_cast<int>(l * std::sin(angle)))};
        link->SetTwoPoint(pts);
        link->SetObjectID(id++);
        const std::string dev[2] = {"R" + std::to_string(i), "S" + std::to_string(i)};
        for (int end = 0; end < 2; ++end) {
            link->SetDevName(end, dev[end].c_str());
            link->SetPortName(end, ("Gi0/" + std::to_string(end)).c_str());
        }
        map->AddCreatedComponent(link, false, true);
        for (int end = 0; end < 2; ++end) {
            auto* label = new CCompLabel(CRect(0, 0, 40, 12));
            label->SetObjectID(id++);
            label->SetValueType(6);
            label->SetValueString("Gi0/" + std::to_string(end));
            label->SetDeviceName(dev[end]);
            label->SetPortName("Gi0/" + std::to_string(end));
            label->SetParentCompID(static_cast<int>(link->GetObjectID()));
            map->AddCreatedComponent(label, false, true);
            if (labels)
                labels->Add(label);
        }
    }
    return map;
}

} // namespace vexa::test
