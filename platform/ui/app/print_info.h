#pragma once
// State of one print job, passed through the print steps of a view.

#include "platform/ui/dlg/print_dialog.h"
#include "platform/ui/gdi/types.h"

#include <cstdint>

namespace vexa::ui {

struct CPrintInfo {
    PrinterSettings settings;
    uint32_t m_nCurPage = 1;
    uint32_t minPage = 1;
    uint32_t maxPage = 0xFFFF;
    bool m_bContinuePrinting = true;
    bool m_bPreview = false;
    bool m_bDirect = false; // no print dialog
    CRect m_rectDraw;       // printable area of the sheet in device units

    void SetMinPage(uint32_t n) { minPage = n; }
    void SetMaxPage(uint32_t n) { maxPage = n; }
    uint32_t GetMinPage() const { return minPage; }
    uint32_t GetMaxPage() const { return maxPage; }
    uint32_t GetFromPage() const {
        return settings.pageRange ? static_cast<uint32_t>(settings.fromPage) : minPage;
    }
    uint32_t GetToPage() const {
        return settings.pageRange ? static_cast<uint32_t>(settings.toPage) : maxPage;
    }
};

} // namespace vexa::ui
