#pragma once
// The document of a diagram drawing window: no data of its own, the path name is the drawing file, which the
// view's viewer control reads. Opening a file that is not there says so and fails. Closing never asks.

#include "platform/ui/app/document.h"

#include <string>

class CVisioBrowserDoc : public vexa::ui::CDocument {
public:
    bool OnOpenDocument(const std::string& path) override;
    bool SaveModified() override { return true; }
    bool CanCloseFrame(vexa::ui::CFrameWnd* /*frame*/) override { return true; }
};
