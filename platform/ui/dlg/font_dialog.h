#pragma once
// The font dialog as a replaceable service, exchanging the font record and the text colour.

#include "platform/ui/gdi/types.h"

class QFont;

namespace vexa::ui {

class CWnd;

struct FontDialogRequest {
    LOGFONT font;
    COLORREF color = 0;
    bool effects = true; // underline, strike-out and colour offered
    // The colour list is shown but cannot be changed. Qt's font dialog has no colour list, so only a
    // scripted dialog sees the difference.
    bool colorListDisabled = false;
    CWnd* parent = nullptr;
};

struct FontDialogResult {
    int code = 2; // IDOK or IDCANCEL
    LOGFONT font;
    COLORREF color = 0;
};

class FontDialogService {
public:
    virtual ~FontDialogService() = default;
    virtual FontDialogResult Run(const FontDialogRequest& request) = 0;
};

// Conversions used by the stock dialog: a negative height is the em height in pixels at 96 dpi.
QFont FontFromLogFont(const LOGFONT& lf);
LOGFONT LogFontFromFont(const QFont& font);

} // namespace vexa::ui
