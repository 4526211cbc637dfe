#pragma once
// A page for label-walk tests: devices with name labels, a free label, and a link between the first two
// devices with port labels at both ends.

#include "map_ops_support.h"

#include <string>
#include <vector>

struct LabelledPage {
    CNetMap page;
    std::vector<CCompDevice*> devices;
    std::vector<CCompLabel*> labels;

    explicit LabelledPage(int deviceCount) {
        for (int i = 0; i < deviceCount; ++i) {
            const std::string name = "R" + std::to_string(i);
            devices.push_back(mapops::AddDevice(page, name, vexa::ui::CRect(i * 100, 0, i * 100 + 40, 40)));
            labels.push_back(mapops::AddLabel(page, devices.back(), name, "", 1));
        }
        labels.push_back(mapops::AddLabel(page, nullptr, "FREE"));
        CCompLabel* ends[2];
        mapops::AddLinkWithPortLabels(page, devices[0], devices[1], "e0", "e1", ends);
        labels.insert(labels.end(), ends, ends + 2);
        page.BuildCompRelationship(nullptr);
    }
    // Every label placed, as a placement search of the page would leave it.
    void PlaceAll() {
        for (CCompLabel* label : labels) {
            page.NoteLabelPlacing(label);
            label->GetBoundRect().SetValidFlag(true);
        }
    }
    std::vector<bool> Placed() const {
        std::vector<bool> placed;
        for (CCompLabel* label : labels)
            placed.push_back(label->GetBoundRect().IsValid());
        return placed;
    }
};
