#pragma once

#include <cstdint>

class CDlgProgressEx;

// Progress of a package operation, in bytes. A caller running a phase of its own first (two-phase
// mode) gives that phase 30 % of the bar and shows the progress itself.
struct CProgressInfo {
    int64_t total = 0;         // bytes the operation will process; operations add to it
    int64_t done = 0;          // bytes of the entries finished
    int64_t phaseOneTotal = 0; // bytes of the caller's preceding phase (two-phase mode)
    bool twoPhase = false;
    bool inPhaseOne = false;
    // The window showing the percentage while an operation that opened it runs; null otherwise.
    CDlgProgressEx* dialog = nullptr;

    // Converts a byte position to a percentage, shows it on the dialog (if any) and returns it.
    int SetPos(int64_t pos);
};
