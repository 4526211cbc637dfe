#pragma once
// The icons of brell objects, monitoring probes and applications: built like the general icon directly on
// the symbol component, never smaller than a tenth of their page size when zoomed out. Brell icons start in
// the active state and cannot be resized; brell and application icons map every coordinate back on a
// resize; application icons do not keep their page size when zoomed in; probes take a null symbol as well.

#include "graphics/comp/comp_symbol_icon.h"

#include <cstdint>

class CCompBrell : public CCompSymbolIcon {
public:
    explicit CCompBrell(int16_t type);
    std::string GetTipName() override { return "BRELL component"; }
    bool IsAllowAdjustRect() override { return false; }
};

class CCompProbe : public CCompSymbolIcon {
public:
    explicit CCompProbe(int16_t type) : CCompSymbolIcon(type, 8, true, AdjustRule::KeepSizeAboveOne) {}
    std::string GetTipName() override { return "probe component"; }
    // The symbol becomes the one given, null included.
    void SetSymbol(CSymbol* symbol) override;
};

class CCompApplication : public CCompSymbolIcon {
public:
    explicit CCompApplication(int16_t type) : CCompSymbolIcon(type, 14, true, AdjustRule::DivideAll) {}
    std::string GetTipName() override { return "APPLICATION component"; }
    bool IsKeepSizeIfZoomIn() override { return false; }
};
