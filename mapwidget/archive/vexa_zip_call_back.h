#pragma once

#include "mapwidget/archive/progress_info.h"
#include "platform/zip/zip_entry.h"

#include <cstdint>

// Forwards the zip layer's per-step byte counts to a progress record: the position shown is the
// finished entries plus the current entry's bytes so far. Never cancels.
class VexaZipCallBack {
public:
    explicit VexaZipCallBack(CProgressInfo* progress = nullptr) : m_pProgress(progress) {}

    bool Callback(uint64_t bytes) {
        if (m_pProgress)
            m_pProgress->SetPos(static_cast<uint32_t>(static_cast<uint32_t>(m_pProgress->done) +
                                                      static_cast<uint32_t>(bytes)));
        return true;
    }
    vexa::zip::ProgressFn AsProgressFn() {
        return [this](uint64_t bytes) { return Callback(bytes); };
    }

    CProgressInfo* m_pProgress;
};
