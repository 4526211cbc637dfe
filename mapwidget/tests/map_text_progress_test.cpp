#include "mapwidget/progress/text_progress_ctrl.h"
#include "platform/ui/gdi/gdi_objects.h"
#include "platform/ui/testing/ui_test_fixture.h"
#include "platform/ui/wnd/messages.h"

#include <QImage>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

namespace ui = vexa::ui;

namespace {

QRgb Rgb(ui::COLORREF c) {
    return qRgb(ui::GetRValue(c), ui::GetGValue(c), ui::GetBValue(c));
}

int Distance(QRgb a, QRgb b) {
    return std::abs(qRed(a) - qRed(b)) + std::abs(qGreen(a) - qGreen(b)) + std::abs(qBlue(a) - qBlue(b));
}

// Pixels of a column range of the image, sorted by which of two colours they are nearer.
struct Ink {
    int exactA = 0, exactB = 0; // exactly one colour or the other
    int nearA = 0, nearB = 0;   // anything else (anti-aliased text), by the nearer colour
    int left = INT32_MAX, right = -1;
};

Ink Classify(const QImage& img, int x0, int x1, QRgb a, QRgb b) {
    Ink ink;
    for (int y = 0; y < img.height(); ++y)
        for (int x = x0; x < x1; ++x) {
            const QRgb p = img.pixel(x, y) | 0xFF000000;
            if (p == a) {
                ++ink.exactA;
                continue;
            }
            if (p == b) {
                ++ink.exactB;
                continue;
            }
            (Distance(p, a) < Distance(p, b) ? ink.nearA : ink.nearB)++;
        }
    return ink;
}

// The columns holding a pixel other than the part's own colour.
void InkColumns(const QImage& img, int x0, int x1, QRgb own, Ink& ink) {
    for (int y = 0; y < img.height(); ++y)
        for (int x = x0; x < x1; ++x)
            if ((img.pixel(x, y) | 0xFF000000) != own) {
                ink.left = std::min(ink.left, x);
                ink.right = std::max(ink.right, x);
            }
}

std::string WindowText(ui::CWnd& wnd) {
    char buf[64] = {};
    const auto n = wnd.SendMessage(ui::WM_GETTEXT, sizeof buf - 1, reinterpret_cast<ui::LPARAM>(buf));
    return std::string(buf, static_cast<size_t>(n));
}

class TextBar : public CTextProgressCtrl {
public:
    int paints = 0;

protected:
    void OnPaint() override {
        ++paints;
        CTextProgressCtrl::OnPaint();
    }
};

class MapTextProgress : public ui::testing::UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        ASSERT_TRUE(host.Create(nullptr, ui::CRect(100, 100, 400, 300), 0, ui::WS_POPUP | ui::WS_VISIBLE));
        ASSERT_TRUE(bar.Create(ui::WS_VISIBLE, ui::CRect(0, 0, 200, 20), &host, 3770));
    }
    ui::CWnd host;
    TextBar bar;
    const QRgb barColor = Rgb(ui::GetSysColor(ui::COLOR_HIGHLIGHT));
    const QRgb bgColor = Rgb(ui::GetSysColor(ui::COLOR_WINDOW));
};

TEST_F(MapTextProgress, AQuarterFillsTheLeftQuarterWithTheTextCentredInTheBarColour) {
    bar.SetRange32(0, 100);
    EXPECT_EQ(bar.SetPos(25), 0);
    EXPECT_EQ(WindowText(bar), "25.00 %");
    EXPECT_EQ(bar.GetWindowText(), "25.00 %");

    const QImage img = ui::testing::RenderWindow(bar);
    // The left 50 pixels are the bar; the text, about 45 pixels wide round the middle, stays clear of it.
    const Ink left = Classify(img, 0, 50, barColor, bgColor);
    EXPECT_EQ(left.exactA, 50 * 20);
    const Ink right = Classify(img, 50, 200, barColor, bgColor);
    EXPECT_GT(right.exactB, 0);
    EXPECT_EQ(right.nearB + right.exactB + right.nearA + right.exactA, 150 * 20);
    EXPECT_GT(right.nearA + right.exactA, 0) << "text in the bar colour";
    Ink text;
    InkColumns(img, 50, 200, bgColor, text);
    EXPECT_NEAR((text.left + text.right) / 2.0, 100.0, 2.0);
    EXPECT_GT(text.right - text.left, 30);
}

TEST_F(MapTextProgress, TheTextTakesTheOtherColourWhereTheBarPassesUnderIt) {
    bar.SetBarColor(ui::RGB(200, 0, 0));
    bar.SetBgColor(ui::RGB(0, 0, 160));
    const QRgb red = qRgb(200, 0, 0), blue = qRgb(0, 0, 160);
    bar.SetPos(50);
    const QImage img = ui::testing::RenderWindow(bar);
    // "50.00 %" straddles the edge at x = 100: drawn blue over the red bar, red over the blue rest.
    const Ink done = Classify(img, 0, 100, red, blue);
    const Ink rest = Classify(img, 100, 200, red, blue);
    EXPECT_GT(done.exactB + done.nearB, 0);
    EXPECT_GT(rest.exactA + rest.nearA, 0);
    // Nothing else: every pixel is one of the two colours or a blend of them.
    EXPECT_EQ(done.exactA + done.exactB + done.nearA + done.nearB, 100 * 20);
    Ink doneInk, restInk;
    InkColumns(img, 0, 100, red, doneInk);
    InkColumns(img, 100, 200, blue, restInk);
    EXPECT_GE(doneInk.right, 95) << "the text runs up to the edge on the done side";
    EXPECT_LE(restInk.left, 104) << "and carries on from it on the other";
}

TEST_F(MapTextProgress, BeforeAnyPositionTheBarShowsZeroPercent) {
    EXPECT_EQ(WindowText(bar), "");
    const QImage img = ui::testing::RenderWindow(bar);
    Ink text;
    InkColumns(img, 0, 200, bgColor, text);
    ASSERT_GE(text.right, 0) << "a text is drawn";
    EXPECT_NEAR((text.left + text.right) / 2.0, 100.0, 2.0);
    // "0%" is narrower than any "0.00 %".
    EXPECT_LT(text.right - text.left, 25);
}

TEST_F(MapTextProgress, OnlyANewBarExtentRedrawsAtOnce) {
    bar.SetRange32(0, 1000);
    ui::testing::PumpEvents();
    int paints = bar.paints;
    bar.SetPos(100); // 20 pixels: a new extent
    EXPECT_GT(bar.paints, paints);
    paints = bar.paints;
    bar.SetPos(102); // 20.4 pixels: the same extent, a new text
    EXPECT_EQ(bar.paints, paints);
    EXPECT_EQ(WindowText(bar), "10.20 %");
    ui::testing::PumpEvents();
    EXPECT_GT(bar.paints, paints) << "the new text is painted with the next turn of the event loop";
    // After a resize the extent is worked out afresh, so the same position redraws at once.
    bar.MoveWindow(ui::CRect(0, 0, 200, 21));
    paints = bar.paints;
    bar.SetPos(102);
    EXPECT_GT(bar.paints, paints);
}

TEST_F(MapTextProgress, AVerticalBarFillsFromTheBottomWithoutText) {
    TextBar vertical;
    ASSERT_TRUE(vertical.Create(ui::WS_VISIBLE | ui::PBS_VERTICAL, ui::CRect(250, 0, 270, 200), &host, 1));
    vertical.SetPos(25);
    const QImage img = ui::testing::RenderWindow(vertical);
    EXPECT_EQ(Classify(img, 0, 20, barColor, bgColor).exactA, 20 * 50);
    EXPECT_EQ(Classify(img, 0, 20, barColor, bgColor).exactB, 20 * 150);
    EXPECT_EQ(img.pixel(10, 199) | 0xFF000000, barColor);
    EXPECT_EQ(img.pixel(10, 149) | 0xFF000000, bgColor);
}

// Range and position edge cases: the text the bar takes and the pixels of its top row (above the text).
TEST_F(MapTextProgress, RangesAndPositionsAtTheEdges) {
    struct Case {
        int32_t lower, upper, pos;
        const char* text;
        int filled; // bar pixels in the top row; -1: nothing painted
    };
    const Case cases[] = {
        {0, 100, 25, "25.00 %", 50},
        {0, 100, 150, "150.00 %", 200},  // beyond the upper bound: a full bar, the text says how far
        {0, 100, -10, "-10.00 %", 0},    // below the lower bound: an empty bar
        {-100, -20, -60, "0.00 %", 100}, // no positive upper bound to take a percentage of
        {-50, 50, 0, "0.00 %", 100},
        {0, 3, 1, "33.33 %", 66},
        {10, 10, 10, "100.00 %", -1}, // empty range: the text is kept, nothing is painted
        {50, 0, 20, "0.00 %", -1},    // inverted bounds
    };
    bar.SetBarColor(ui::RGB(200, 0, 0));
    bar.SetBgColor(ui::RGB(0, 0, 160));
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.lower) + ".." + std::to_string(c.upper) + " at " +
                     std::to_string(c.pos));
        bar.SetRange32(c.lower, c.upper);
        bar.SetPos(c.pos);
        EXPECT_EQ(bar.GetPos(), c.pos) << "kept as given";
        EXPECT_EQ(WindowText(bar), c.text);
        const QImage img = ui::testing::RenderWindow(bar);
        int red = 0, blue = 0;
        for (int x = 0; x < 200; ++x) {
            const QRgb p = img.pixel(x, 0) | 0xFF000000;
            red += p == qRgb(200, 0, 0);
            blue += p == qRgb(0, 0, 160);
        }
        if (c.filled < 0) {
            // Only the window's own background, which the bar leaves alone: one colour, no bar, no text.
            Ink ink;
            InkColumns(img, 0, 200, img.pixel(0, 0) | 0xFF000000, ink);
            EXPECT_EQ(ink.right, -1);
            EXPECT_EQ(red + blue, 0);
        } else {
            EXPECT_EQ(red, c.filled);
            EXPECT_EQ(blue, 200 - c.filled);
        }
    }
}

TEST_F(MapTextProgress, TextMessagesFollowTheStoredText) {
    bar.SetPos(25);
    char buf[16];
    std::memset(buf, 'x', sizeof buf);
    // A short buffer takes what fits, unterminated, and the answer is its size.
    EXPECT_EQ(bar.SendMessage(ui::WM_GETTEXT, 3, reinterpret_cast<ui::LPARAM>(buf)), 3);
    EXPECT_EQ(std::string(buf, 4), "25.x");
    EXPECT_EQ(bar.SendMessage(ui::WM_GETTEXT, 3, 0), 0);

    // A text of its own replaces the percentage until the next SetPos; null clears it.
    bar.SendMessage(ui::WM_SETTEXT, 0, reinterpret_cast<ui::LPARAM>("Packing"));
    EXPECT_EQ(WindowText(bar), "Packing");
    bar.SendMessage(ui::WM_SETTEXT, 0, 0);
    EXPECT_EQ(WindowText(bar), "");

    TextBar unmade;
    EXPECT_EQ(unmade.SetPos(5), -1);
    EXPECT_EQ(unmade.GetPos(), 0);
}

} // namespace
