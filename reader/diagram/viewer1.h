#pragma once
// The view's drawing viewer control window (control id 6919).

#include "platform/ui/visio/visio_viewer.h"

class CViewer1 : public vexa::ui::CVisioViewer {
public:
    static constexpr uint32_t kControlId = 6919;
};
