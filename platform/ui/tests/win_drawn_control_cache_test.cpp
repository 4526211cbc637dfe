// Kept control drawings give the pixels that drawing in place gives, and are kept only where that holds.

#include "platform/ui/app/drawn_control_cache.h"
#include "platform/ui/app/standard_icon_cache.h"
#include "platform/ui/testing/ui_test_fixture.h"

#include <gtest/gtest.h>

#include <QLayout>
#include <QLinearGradient>
#include <QMainWindow>
#include <QPainter>
#include <QPropertyAnimation>
#include <QProxyStyle>
#include <QScrollBar>
#include <QStyleOption>
#include <QToolBar>

#include <functional>

using namespace vexa::ui;

namespace {

using DrawnControls = vexa::ui::testing::AppTest;

// A control's look: a gradient over its whole rectangle, then translucent lines on it.
void OpaqueControl(QPainter* p, const QRect& r) {
    QLinearGradient g(r.topLeft(), r.topRight());
    g.setColorAt(0, QColor(250, 250, 245));
    g.setColorAt(1, QColor(200, 205, 210));
    p->fillRect(r, g);
    p->setPen(QColor(0, 0, 0, 60));
    p->drawLine(r.topRight(), r.bottomRight());
    p->setPen(QColor(255, 255, 255, 90));
    p->drawLine(r.topLeft(), r.bottomLeft());
}

// One that leaves the corners to what is underneath.
void RoundControl(QPainter* p, const QRect& r) {
    p->setRenderHint(QPainter::Antialiasing);
    p->setBrush(QColor(30, 90, 160, 200));
    p->setPen(QColor(0, 0, 0, 120));
    p->drawEllipse(r.adjusted(1, 1, -2, -2));
}

QImage Background(const QSize& size) {
    QImage image(size, QImage::Format_RGB32);
    QPainter p(&image);
    for (int y = 0; y < size.height(); y += 8)
        p.fillRect(0, y, size.width(), 8, (y / 8) % 2 ? QColor(180, 60, 60) : QColor(60, 180, 60));
    return image;
}

// Paints through `paint` on a patterned window image with a painter set up by `setup`.
QImage Painted(const std::function<void(QPainter*)>& setup, const std::function<void(QPainter*)>& paint) {
    QImage image = Background(QSize(160, 260));
    QPainter p(&image);
    setup(&p);
    paint(&p);
    return image;
}

} // namespace

TEST_F(DrawnControls, KeptDrawingsMatchDrawingInPlace) {
    const QRect rect(10, 20, 60, 200);
    struct Case {
        const char* name;
        void (*draw)(QPainter*, const QRect&);
        std::function<void(QPainter*)> setup;
        bool kept;
    };
    const Case cases[] = {
        {"opaque", OpaqueControl, [](QPainter*) {}, true},
        {"opaque, shifted", OpaqueControl, [](QPainter* p) { p->translate(7, -3); }, true},
        {"uncovered corners", RoundControl, [](QPainter*) {}, false},
        {"half a pixel off", OpaqueControl, [](QPainter* p) { p->translate(0.5, 0); }, false},
        {"scaled", OpaqueControl, [](QPainter* p) { p->scale(1.5, 1); }, false},
        {"translucent painter", OpaqueControl, [](QPainter* p) { p->setOpacity(0.5); }, false},
        {"other composition", OpaqueControl,
         [](QPainter* p) { p->setCompositionMode(QPainter::CompositionMode_Multiply); }, false},
    };
    for (const Case& c : cases) {
        DrawnControlCache cache;
        int draws = 0;
        const auto draw = [&](QPainter* p) {
            ++draws;
            c.draw(p, rect);
        };
        const QImage direct = Painted(c.setup, [&](QPainter* p) { c.draw(p, rect); });
        for (int round = 0; round < 2; ++round)
            EXPECT_EQ(Painted(c.setup, [&](QPainter* p) { cache.Draw("control", rect, p, draw); }), direct)
                << c.name << " round " << round;
        if (c.kept) {
            EXPECT_EQ(draws, 1) << c.name;
            EXPECT_EQ(cache.size(), 1u) << c.name;
        } else {
            // Uncovered pixels are tried once and then always drawn in place; an unfit painter never keeps.
            EXPECT_GE(draws, 2) << c.name;
        }
    }
}

TEST_F(DrawnControls, SmallOrPrintedControlsAreDrawnInPlace) {
    DrawnControlCache cache;
    int draws = 0;
    const QRect small(0, 0, 40, 40);
    for (int round = 0; round < 2; ++round)
        Painted([](QPainter*) {},
                [&](QPainter* p) {
                    cache.Draw("small", small, p, [&](QPainter* q) {
                        ++draws;
                        OpaqueControl(q, small);
                    });
                });
    EXPECT_EQ(draws, 2);
    EXPECT_EQ(cache.size(), 0u);
    EXPECT_FALSE(DrawnControlCache::Accepts(nullptr, QRect(0, 0, 100, 100)));
}

TEST_F(DrawnControls, KeysAndSizesKeepApartAndTheOldestGoes) {
    DrawnControlCache cache(2);
    int draws = 0;
    const auto paint = [&](const std::string& key, const QRect& r) {
        Painted([](QPainter*) {},
                [&](QPainter* p) {
                    cache.Draw(key, r, p, [&](QPainter* q) {
                        ++draws;
                        OpaqueControl(q, r);
                    });
                });
    };
    paint("a", QRect(0, 0, 60, 100));
    paint("a", QRect(5, 5, 60, 100)); // same size elsewhere: kept
    EXPECT_EQ(draws, 1);
    paint("a", QRect(0, 0, 60, 120)); // another size: drawn anew
    EXPECT_EQ(draws, 2);
    paint("b", QRect(0, 0, 60, 100));
    EXPECT_EQ(draws, 3);
    EXPECT_EQ(cache.size(), 2u);
    paint("a", QRect(0, 0, 60, 120)); // still kept
    EXPECT_EQ(draws, 3);
    paint("a", QRect(0, 0, 60, 100)); // pushed out by "b"
    EXPECT_EQ(draws, 4);
    cache.Clear();
    EXPECT_EQ(cache.size(), 0u);
}

// The application style draws bars and scroll bars through kept images: what widgets show stays the base
// style's, for each state the keys tell apart.
TEST_F(DrawnControls, BarsAndScrollBarsShowWhatTheBaseStyleDraws) {
    CacheStandardIcons();
    QStyle* keeping = StandardIconCacheStyle();
    ASSERT_NE(keeping, nullptr);
    QStyle* base = static_cast<QProxyStyle*>(keeping)->baseStyle();

    QMainWindow frame;
    frame.resize(300, 400);
    auto* left = new QToolBar("left");
    left->addAction("Notes");
    frame.addToolBar(Qt::LeftToolBarArea, left);
    auto* top = new QToolBar("top");
    top->addAction("Open");
    frame.addToolBar(Qt::TopToolBarArea, top);
    auto* scroll = new QScrollBar(Qt::Vertical, &frame);
    scroll->setGeometry(250, 40, 16, 300);
    scroll->setRange(0, 1000);
    scroll->setPageStep(300);
    frame.show();

    const auto grabs = [&](QWidget* w) {
        w->setStyle(base);
        const QImage expected = w->grab().toImage();
        w->setStyle(keeping);
        EXPECT_EQ(w->grab().toImage(), expected);
        EXPECT_EQ(w->grab().toImage(), expected); // kept
    };
    grabs(left);
    grabs(top);
    for (const int value : {0, 350, 700}) {
        scroll->setValue(value);
        grabs(scroll);
    }
    scroll->setEnabled(false);
    grabs(scroll);
    scroll->setEnabled(true);
    scroll->setPalette(QPalette(QColor(40, 40, 60)));
    grabs(scroll);
    // A bar that is not a main window's has no bevel; it keeps its own look.
    QWidget plain;
    plain.resize(100, 300);
    auto* loose = new QToolBar(&plain);
    loose->setOrientation(Qt::Vertical);
    loose->setGeometry(0, 0, 80, 300);
    plain.show();
    grabs(loose);
}

// Without widget animations a main window lays its bars out at once: no animation object per bar, and the
// bars have their places before any event runs.
TEST_F(DrawnControls, MainWindowBarsTakeTheirPlacesAtOnce) {
    CacheStandardIcons();
    QStyle* keeping = StandardIconCacheStyle();
    ASSERT_NE(keeping, nullptr);
    EXPECT_EQ(keeping->styleHint(QStyle::SH_Widget_Animation_Duration), 0);

    QMainWindow frame;
    frame.resize(400, 300);
    auto* top = new QToolBar("top");
    top->addAction("Open");
    frame.addToolBar(Qt::TopToolBarArea, top);
    frame.show();
    auto* left = new QToolBar("left");
    left->addAction("Notes");
    frame.addToolBar(Qt::LeftToolBarArea, left);
    left->show();
    frame.layout()->activate();
    EXPECT_TRUE(frame.findChildren<QPropertyAnimation*>().isEmpty());
    EXPECT_EQ(left->geometry().top(), top->geometry().bottom() + 1);
    EXPECT_GT(left->height(), 200);
}
