/*
 * Scales bytes to a percentage by integer division; in the second of two phases, 50 of 200 bytes
 * gives 30 + 17 = 47.
 */
#include "mapwidget/archive/progress_info.h"

#include "mapwidget/progress/dlg_progress_ex.h"

int CProgressInfo::SetPos(int64_t pos) {
    int64_t percent;
    if (!twoPhase)
        percent = total > 0 ? pos * 100 / total : 100;
    else if (inPhaseOne)
        percent = phaseOneTotal > 0 ? pos * 30 / phaseOneTotal : 30;
    else
        percent = total > 0 ? 30 + pos * 70 / total : 100;
    if (dialog)
        dialog->SetPos(static_cast<int>(percent));
    return static_cast<int>(percent);
}
