/*
 * Starts brell icons in state 2; a probe given a null symbol keeps its earlier m_symbolID.
 */
#include "graphics/comp/comp_analysis_icons.h"

#include "graphics/symbol/symbol.h"

CCompBrell::CCompBrell(int16_t type) : CCompSymbolIcon(type, 7, true, AdjustRule::DivideAll) {
    SetState(2);
}

void CCompProbe::SetSymbol(CSymbol* symbol) {
    m_symbol = symbol;
    if (symbol)
        m_symbolID = symbol->GetObjectID();
}
