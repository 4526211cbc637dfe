/*
 * Draws radio-button image strips in memory and registers them, with the layouts of three dialogs,
 * in the shared resource registry. RegisterListResources is the way in: RadioStrip paints one
 * 16-pixel cell per state through DrawRadio, and the results are stored under numeric ids.
 * CRadioButtonListCtrl later asks the same registry for a strip by id, so registration has to come
 * before such a list is made. A list that gets a null strip back adds no images.
 */
#include "guitoolkit/lists/list_resources.h"

#include "guitoolkit/find/find_dlg.h"
#include "guitoolkit/find/find_str_dlg.h"
#include "platform/ui/app/resources.h"

#include <QPainter>
#include <QPixmap>

namespace {

// A radio button in a 16-pixel cell on white (the key colour): a ring, filled when checked, greyed for the
// third state.
void DrawRadio(QPainter& p, int x, bool checked, bool grey) {
    // Smoothing stays off because blended edge pixels would no longer equal the white key colour
    // and would show as a pale fringe once the list masks the strip.
    p.setRenderHint(QPainter::Antialiasing, false);
    p.setPen(QColor(grey ? 160 : 64, grey ? 160 : 64, grey ? 160 : 64));
    // The plain fill is 250 rather than 255, so it differs from the white mask and the inside of
    // the ring stays opaque.
    p.setBrush(QColor(grey ? 224 : 250, grey ? 224 : 250, grey ? 224 : 250));
    p.drawEllipse(QRect(x + 2, 2, 11, 11));
    if (checked) {
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(grey ? 128 : 0, grey ? 128 : 0, grey ? 128 : 0));
        p.drawEllipse(QRect(x + 5, 5, 6, 6));
    }
}

// The cell order is fixed by the list's state numbers, which start at 1: cell 0 is state 1
// (unchecked), cell 1 is state 2 (checked). RadioStrip(3) adds the grey cell at x = 32.
QPixmap RadioStrip(int images) {
    QPixmap strip(16 * images, 16);
    // A new QPixmap has undefined contents, so the background must be filled before painting.
    strip.fill(Qt::white);
    QPainter p(&strip);
    for (int i = 0; i < images; ++i)
        DrawRadio(p, 16 * i, i == 1, i == 2);
    return strip;
}

} // namespace

// Needs a QGuiApplication to exist already, since the strips are QPixmap objects.
void RegisterListResources() {
    using vexa::ui::CRect;
    using vexa::ui::CSize;
    using vexa::ui::DialogControl;
    using vexa::ui::DialogTemplate;
    using vexa::ui::ResourceKind;
    using K = vexa::ui::DialogControlKind;
    vexa::ui::Resources& res = vexa::ui::Resources::Instance();
    res.AddImage(ResourceKind::Bitmap, kRadioThreeStateBitmap, RadioStrip(3));
    res.AddImage(ResourceKind::Bitmap, kRadioBitmap, RadioStrip(2));

    // Fills one control entry and leaves its other fields at their defaults. The rectangle is
    // left, top, right, bottom: (10, 14, 80, 32) is 70 wide and 18 high.
    auto control = [](K kind, uint32_t id, const char* text, CRect rect) {
        DialogControl c;
        c.kind = kind;
        c.id = id;
        c.text = text;
        c.rect = rect;
        return c;
    };
    // The etched vertical lines of the grid boxes are empty statics.
    res.AddDialog(
        IDD_GRID_FIND,
        DialogTemplate{
            "Find",
            true,
            CSize(360, 80),
            {control(K::Static, 0, "Find what:", CRect(10, 14, 80, 32)),
             control(K::Edit, IDC_FIND_TEXT, "", CRect(84, 10, 260, 32)),
             control(K::CheckBox, IDC_FIND_ONLY_COLUMN, "Only current column", CRect(10, 44, 260, 64)),
             control(K::Static, 0, "", CRect(270, 8, 272, 72)),
             control(K::Button, IDC_FIND_BUTTON, "&Find", CRect(280, 10, 350, 34)),
             control(K::Button, vexa::ui::IDCANCEL, "&Close", CRect(280, 42, 350, 66))}});
    // The column check box and the find button have the same ids as in the layout above, so
    // changing either id affects both dialogs.
    res.AddDialog(
        IDD_GRID_REPLACE,
        DialogTemplate{
            "Find and replace",
            true,
            CSize(380, 110),
            {control(K::Static, 0, "Find what:", CRect(10, 14, 90, 32)),
             control(K::Edit, IDC_REPLACE_FIND_TEXT, "", CRect(94, 10, 280, 32)),
             control(K::Static, 0, "Replace with:", CRect(10, 44, 90, 62)),
             control(K::Edit, IDC_REPLACE_WITH_TEXT, "", CRect(94, 40, 280, 62)),
             control(K::CheckBox, IDC_FIND_ONLY_COLUMN, "Only the current column", CRect(10, 76, 280, 96)),
             control(K::Static, 0, "", CRect(288, 8, 290, 100)),
             control(K::Button, IDC_FIND_BUTTON, "&Find Next", CRect(298, 10, 370, 34)),
             control(K::Button, IDC_REPLACE_BUTTON, "&Replace", CRect(298, 42, 370, 66))}});
    // Find Next is the default button and carries IDOK, where the grid dialogs use
    // IDC_FIND_BUTTON.
    res.AddDialog(
        IDD_FIND_STR,
        DialogTemplate{"Find",
                       true,
                       CSize(360, 110),
                       {control(K::Static, 0, "Find what:", CRect(10, 14, 80, 32)),
                        control(K::Edit, IDC_FIND_STR_TEXT, "", CRect(84, 10, 260, 32)),
                        control(K::CheckBox, IDC_FIND_STR_MATCH_CASE, "Match case", CRect(10, 70, 110, 90)),
                        control(K::Group, 0, "Direction", CRect(120, 44, 260, 100)),
                        control(K::Radio, IDC_FIND_STR_UP, "Up", CRect(130, 66, 190, 86)),
                        control(K::Radio, IDC_FIND_STR_DOWN, "Down", CRect(194, 66, 254, 86)),
                        control(K::DefButton, vexa::ui::IDOK, "Find Next", CRect(270, 10, 350, 34)),
                        control(K::Button, vexa::ui::IDCANCEL, "Cancel", CRect(270, 42, 350, 66))}});
}
