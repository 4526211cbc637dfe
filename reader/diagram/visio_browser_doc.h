#pragma once
// The document of a diagram drawing window: no data of its own, the path name is the drawing file, which the
// view's viewer control reads. Closing never asks.

#include "platform/ui/app/document.h"

class CVisioBrowserDoc : public vexa::ui::CDocument {
public:
    bool SaveModified() override { return true; }
    bool CanCloseFrame(vexa::ui::CFrameWnd* /*frame*/) override { return true; }
};
