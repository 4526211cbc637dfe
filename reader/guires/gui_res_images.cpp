#include "reader/guires/gui_res_images.h"

#include "platform/ui/app/resources.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

#include <functional>
#include <map>
#include <memory>
#include <vector>

namespace guires {

namespace {

using Painter = std::function<void(QPainter&)>;

QPixmap Draw(int w, int h, const QColor& background, const Painter& paint) {
    QImage image(w, h, QImage::Format_ARGB32);
    image.fill(background);
    QPainter p(&image);
    paint(p);
    p.end();
    return QPixmap::fromImage(image);
}

// A sheet of paper with text lines; the base of several images.
void Page(QPainter& p, int x, int y) {
    p.setPen(QColor(96, 96, 96));
    p.setBrush(Qt::white);
    p.drawRect(x + 2, y + 1, 10, 13);
    p.setPen(QColor(64, 96, 160));
    for (int line = 4; line <= 11; line += 2)
        p.drawLine(x + 4, y + line, x + 10, y + line);
}

void Folder(QPainter& p, int x, int y, const QColor& colour) {
    p.setPen(colour.darker(160));
    p.setBrush(colour);
    p.drawRect(x + 1, y + 4, 13, 9);
    p.drawRect(x + 1, y + 2, 5, 2);
}

void Window(QPainter& p, int x, int y) {
    p.setPen(QColor(40, 40, 40));
    p.setBrush(Qt::white);
    p.drawRect(x + 1, y + 2, 13, 11);
    p.fillRect(x + 2, y + 3, 12, 3, QColor(40, 80, 200));
}

// The icons of the data trees and the browser, by id.
const std::map<uint32_t, Painter>& IconPainters() {
    static const std::map<uint32_t, Painter> painters = {
        // A paper clip on a note.
        {593,
         [](QPainter& p) {
             p.setPen(QColor(150, 130, 40));
             p.setBrush(QColor(255, 240, 150));
             p.drawRect(2, 3, 11, 11);
             p.setPen(QPen(QColor(90, 90, 90), 1.2));
             p.setBrush(Qt::NoBrush);
             p.drawRoundedRect(6, 0, 4, 9, 2, 2);
         }},
        {6334, [](QPainter& p) { Folder(p, 0, 0, QColor(120, 200, 120)); }},
        {6335, [](QPainter& p) { Folder(p, 0, 0, QColor(200, 120, 120)); }},
        {498,
         [](QPainter& p) {
             p.setPen(QColor(30, 60, 120));
             p.setBrush(QColor(120, 160, 230));
             p.drawEllipse(2, 2, 11, 11);
         }},
        {6332,
         [](QPainter& p) {
             Page(p, 0, 0);
             p.fillRect(9, 9, 6, 6, QColor(220, 60, 60));
         }},
        {319,
         [](QPainter& p) {
             p.setPen(QColor(60, 60, 60));
             p.setBrush(QColor(200, 200, 200));
             p.drawRect(1, 4, 14, 8);
             p.fillRect(3, 7, 3, 2, QColor(40, 200, 40));
         }},
        // A yellow folder.
        {1547, [](QPainter& p) { Folder(p, 0, 0, QColor(250, 210, 80)); }},
        // A blue pyramid.
        {3507,
         [](QPainter& p) {
             QPainterPath path;
             path.moveTo(8, 1);
             path.lineTo(15, 14);
             path.lineTo(1, 14);
             path.closeSubpath();
             p.setRenderHint(QPainter::Antialiasing);
             p.setPen(QColor(20, 40, 120));
             p.setBrush(QColor(60, 110, 220));
             p.drawPath(path);
             p.drawLine(8, 1, 8, 14);
         }},
        // A text page.
        {501, [](QPainter& p) { Page(p, 0, 0); }},
    };
    return painters;
}

// The browser's window icon: a page before a window, at 32 x 32.
QPixmap BrowserIcon() {
    return Draw(32, 32, Qt::transparent, [](QPainter& p) {
        p.scale(2, 2);
        Window(p, 0, 0);
        Page(p, 4, 2);
    });
}

QPixmap TreeStrip() {
    const QColor key(0, 255, 0);
    return Draw(144, 16, key, [](QPainter& p) {
        Window(p, 0, 0);                          // 0: a document window
        Page(p, 16, 0);                           // 1
        Folder(p, 32, 0, QColor(250, 210, 80));   // 2
        Folder(p, 48, 0, QColor(230, 190, 60));   // 3
        Page(p, 64, 0);                           // 4
        Folder(p, 80, 0, QColor(200, 170, 90));   // 5: a closed folder
        Window(p, 96, 0);                         // 6
        Page(p, 112, 0);                          // 7
        Folder(p, 128, 0, QColor(160, 160, 200)); // 8
    });
}

const QColor kZoomKey(255, 0, 255);

// A rounded button of the zoom bar with a plus or a minus on it.
// No antialiasing on the key colour: a blended edge would show as a pink fringe.
void ZoomButton(QPainter& p, const QRect& r, bool plus) {
    p.setPen(QColor(70, 90, 130));
    QLinearGradient fill(r.topLeft(), r.bottomLeft());
    fill.setColorAt(0, QColor(250, 252, 255));
    fill.setColorAt(1, QColor(190, 205, 230));
    p.setBrush(fill);
    p.drawRoundedRect(r.adjusted(0, 0, -1, -1), 4, 4);
    p.setPen(QPen(QColor(30, 50, 90), 2));
    const QPoint c = r.center();
    p.drawLine(c.x() - 4, c.y(), c.x() + 4, c.y());
    if (plus)
        p.drawLine(c.x(), c.y() - 4, c.x(), c.y() + 4);
}

// Parts at the places the page view gives them: plus (1, 2, 20, 20), track (2, 22, 20, 121), minus
// (1, 121, 20, 139).
QPixmap ZoomBar() {
    return Draw(22, 141, kZoomKey, [](QPainter& p) {
        ZoomButton(p, QRect(1, 2, 19, 18), true);
        ZoomButton(p, QRect(1, 121, 19, 18), false);
        p.fillRect(9, 23, 4, 97, QColor(120, 135, 160));
        p.fillRect(10, 24, 2, 95, QColor(225, 230, 240));
        p.setPen(QColor(90, 100, 120));
        for (int y = 26; y <= 116; y += 10)
            p.drawLine(5, y, 7, y);
        // The normal zoom sits at the middle of the track.
        p.drawLine(3, 71, 7, 71);
    });
}

// The thumb spans the track's width; its rounded corners leave the key colour at its top-left pixel.
QPixmap ZoomThumb() {
    return Draw(18, 8, kZoomKey, [](QPainter& p) {
        p.setPen(QColor(40, 60, 110));
        p.setBrush(QColor(90, 130, 210));
        p.drawRoundedRect(1, 0, 15, 7, 3, 3);
        p.setPen(QColor(200, 215, 245));
        p.drawLine(4, 3, 13, 3);
    });
}

// A raised grip with an arrow: pointing to the view when collapsed (it opens), back to the panes when open.
QPixmap PaneHandle(bool open) {
    return Draw(7, 50, QColor(212, 220, 234), [open](QPainter& p) {
        p.setPen(QColor(255, 255, 255));
        p.drawLine(0, 0, 0, 49);
        p.setPen(QColor(120, 135, 160));
        p.drawLine(6, 0, 6, 49);
        p.drawLine(0, 49, 6, 49);
        QPainterPath arrow;
        if (open) {
            arrow.moveTo(4.5, 20);
            arrow.lineTo(1.5, 25);
            arrow.lineTo(4.5, 30);
        } else {
            arrow.moveTo(1.5, 20);
            arrow.lineTo(4.5, 25);
            arrow.lineTo(1.5, 30);
        }
        arrow.closeSubpath();
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(30, 50, 90));
        p.drawPath(arrow);
    });
}

// A magnifier over the 32 x 32 cell, its sign (+, - or 1) inside the lens.
void Magnifier(QPainter& p, char sign) {
    p.setPen(QPen(QColor(70, 70, 70), 3, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(20, 20, 29, 29);
    p.setPen(QPen(QColor(40, 60, 110), 2));
    p.setBrush(QColor(210, 230, 250));
    p.drawEllipse(QPointF(13, 13), 10, 10);
    p.setPen(QPen(QColor(20, 40, 90), 2.5));
    if (sign == '1') {
        p.drawLine(QPointF(13, 7), QPointF(13, 19));
        p.drawLine(QPointF(10, 10), QPointF(13, 7));
        return;
    }
    p.drawLine(QPointF(8, 13), QPointF(18, 13));
    if (sign == '+')
        p.drawLine(QPointF(13, 8), QPointF(13, 18));
}

// The standard tool bar's buttons, 32 x 32 each, in the bar's order: open, print, zoom in, zoom out, zoom to
// 100 %, data browser, edit with the designer, about.
QPixmap StandardBarStrip() {
    const std::vector<Painter> cells = {
        [](QPainter& p) {
            p.scale(2, 2);
            Folder(p, 0, 0, QColor(250, 210, 80));
            p.setPen(QPen(QColor(30, 120, 40), 1.5));
            p.drawLine(QPointF(9, 9), QPointF(14, 4));
            p.drawLine(QPointF(11, 4), QPointF(14, 4));
            p.drawLine(QPointF(14, 4), QPointF(14, 7));
        },
        [](QPainter& p) {
            p.setPen(QColor(60, 60, 60));
            p.setBrush(Qt::white);
            p.drawRect(9, 3, 14, 10);
            p.setBrush(QColor(170, 170, 180));
            p.drawRoundedRect(3, 12, 26, 12, 3, 3);
            p.setBrush(Qt::white);
            p.drawRect(9, 20, 14, 9);
            p.fillRect(24, 15, 3, 2, QColor(40, 200, 40));
        },
        [](QPainter& p) { Magnifier(p, '+'); },
        [](QPainter& p) { Magnifier(p, '-'); },
        [](QPainter& p) { Magnifier(p, '1'); },
        [](QPainter& p) {
            p.setPen(QColor(50, 70, 120));
            p.setBrush(Qt::white);
            p.drawRect(3, 5, 26, 22);
            p.fillRect(4, 6, 25, 5, QColor(90, 130, 210));
            for (int y = 16; y < 27; y += 5)
                p.drawLine(3, y, 29, y);
            p.drawLine(12, 11, 12, 27);
        },
        [](QPainter& p) {
            p.scale(2, 2);
            Page(p, 0, 0);
            p.setRenderHint(QPainter::Antialiasing);
            p.setPen(QPen(QColor(150, 80, 20), 2));
            p.drawLine(QPointF(7, 14), QPointF(15, 6));
        },
        [](QPainter& p) {
            p.setRenderHint(QPainter::Antialiasing);
            p.setPen(QColor(20, 60, 140));
            p.setBrush(QColor(60, 120, 220));
            p.drawEllipse(3, 3, 26, 26);
            p.setPen(Qt::NoPen);
            p.setBrush(Qt::white);
            p.drawEllipse(14, 8, 4, 4);
            p.drawRect(14, 14, 4, 11);
        },
    };
    return Draw(32 * static_cast<int>(cells.size()), 32, Qt::transparent, [&cells](QPainter& p) {
        for (size_t i = 0; i < cells.size(); ++i) {
            p.save();
            p.translate(32 * static_cast<int>(i), 0);
            p.setClipRect(0, 0, 32, 32);
            cells[i](p);
            p.restore();
        }
    });
}

} // namespace

std::vector<uint32_t> IconIds() {
    std::vector<uint32_t> ids;
    for (const auto& entry : IconPainters())
        ids.push_back(entry.first);
    ids.push_back(3490);
    return ids;
}

namespace {

// An image drawer that draws once per process: each start registers its images again (a shutdown may
// clear the resources), and a start after the first reuses what the first one drew.
std::function<QPixmap()> Kept(std::function<QPixmap()> draw) {
    return [draw = std::move(draw), kept = std::make_shared<QPixmap>()] {
        if (kept->isNull())
            *kept = draw();
        return *kept;
    };
}

struct Drawer {
    vexa::ui::ResourceKind kind;
    uint32_t id;
    std::function<QPixmap()> draw;
};

const std::vector<Drawer>& Drawers() {
    using vexa::ui::ResourceKind;
    static const std::vector<Drawer> drawers = [] {
        std::vector<Drawer> list;
        for (const auto& entry : IconPainters()) {
            const Painter* paint = &entry.second;
            list.push_back({ResourceKind::Icon, entry.first, Kept([paint] { return Draw(16, 16, Qt::transparent, *paint); })});
        }
        list.push_back({ResourceKind::Icon, 3490, Kept(BrowserIcon)});
        list.push_back({ResourceKind::Bitmap, kTreeStripId, Kept(TreeStrip)});
        list.push_back({ResourceKind::Bitmap, kStandardBarStripId, Kept(StandardBarStrip)});
        list.push_back({ResourceKind::Bitmap, kZoomBarId, Kept(ZoomBar)});
        list.push_back({ResourceKind::Bitmap, kZoomThumbId, Kept(ZoomThumb)});
        list.push_back({ResourceKind::Bitmap, kPaneHandleCollapsedId, Kept([] { return PaneHandle(false); })});
        list.push_back({ResourceKind::Bitmap, kPaneHandleOpenId, Kept([] { return PaneHandle(true); })});
        return list;
    }();
    return drawers;
}

} // namespace

void InitGuiResImages() {
    // Each image is drawn when it is first loaded: most are not needed before the first page is shown.
    vexa::ui::Resources& res = vexa::ui::Resources::Instance();
    for (const Drawer& drawer : Drawers())
        res.AddImageDrawer(drawer.kind, drawer.id, drawer.draw);
}

} // namespace guires
