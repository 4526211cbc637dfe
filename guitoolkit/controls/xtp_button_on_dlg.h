#pragma once
// A toolkit button for dialog templates that give it an owner-drawn slot: it ignores owner-draw requests
// and keeps painting itself.

#include "platform/ui/toolkit/xtp_button.h"

class CXTPButtonOnDlg : public vexa::ui::CXTPButton {
    DECLARE_DYNCREATE(CXTPButtonOnDlg)

public:
    void DrawItem(vexa::ui::DRAWITEMSTRUCT* /*dis*/) override {}
};
