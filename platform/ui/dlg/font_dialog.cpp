/*
 * Shows Qt's font dialog for a LOGFONT request, converting the font record on the way in and, once
 * accepted, on the way out. The request's colour is handed back unchanged, as the dialog offers no
 * choice of it.
 */
#include "platform/ui/dlg/font_dialog.h"

#include "platform/ui/dlg/message_box.h"
#include "platform/ui/dlg/stock_services.h"
#include "platform/ui/wnd/wnd.h"

#include <QFont>
#include <QFontDialog>

#include <cmath>

namespace vexa::ui {

QFont FontFromLogFont(const LOGFONT& lf) {
    QFont f(QString::fromStdString(lf.FaceName()));
    // Negative: em height in pixels; positive: cell height, taken as the pixel size here.
    const int px = lf.lfHeight < 0 ? -lf.lfHeight : lf.lfHeight;
    // Height 0 keeps Qt's default size, since setPixelSize takes only sizes above zero.
    if (px > 0)
        f.setPixelSize(px);
    if (lf.lfWeight > 0)
        f.setWeight(static_cast<QFont::Weight>(std::clamp(lf.lfWeight, 1, 1000)));
    f.setItalic(lf.lfItalic != 0);
    f.setUnderline(lf.lfUnderline != 0);
    f.setStrikeOut(lf.lfStrikeOut != 0);
    return f;
}

LOGFONT LogFontFromFont(const QFont& font) {
    LOGFONT lf;
    lf.SetFaceName(font.family().toStdString());
    // A font sized in points reports pixel size -1, so its height is worked out at 96 dpi: 12 pt
    // gives 12 * 96 / 72 = 16, stored as -16.
    if (font.pixelSize() > 0)
        lf.lfHeight = -font.pixelSize();
    else
        lf.lfHeight = -static_cast<int32_t>(std::lround(font.pointSizeF() * 96.0 / 72.0));
    lf.lfWeight = static_cast<int32_t>(font.weight());
    lf.lfItalic = font.italic() ? 1 : 0;
    lf.lfUnderline = font.underline() ? 1 : 0;
    lf.lfStrikeOut = font.strikeOut() ? 1 : 0;
    lf.lfCharSet = DEFAULT_CHARSET;
    return lf;
}

FontDialogResult StockFontDialog::Run(const FontDialogRequest& request) {
    QFontDialog dlg(FontFromLogFont(request.font), request.parent ? request.parent->GetWidget() : nullptr);
    FontDialogResult res;
    // Filled before exec so that cancelling returns the caller's own font.
    res.font = request.font;
    res.color = request.color;
    if (dlg.exec() != QDialog::Accepted)
        return res;
    res.code = IDOK;
    res.font = LogFontFromFont(dlg.selectedFont());
    return res;
}

} // namespace vexa::ui
