#include "platform/ui/app/gui_session.h"
#include "platform/ui/gdi/gdi_objects.h"
#include "platform/ui/testing/ui_test_fixture.h"
#include "platform/ui/wnd/progress_ctrl.h"

#include <QCoreApplication>
#include <QImage>

#include <unistd.h>

#include <string>

namespace vexa::ui {
namespace {

using WinProgressCtrlTest = testing::UiTest;

QRgb Rgb(COLORREF c) {
    return qRgb(GetRValue(c), GetGValue(c), GetBValue(c));
}

TEST_F(WinProgressCtrlTest, PositionsStayInsideTheRange) {
    struct Case {
        int32_t lower, upper, pos;
        int32_t expectPos;
        double expectFraction;
    };
    const Case cases[] = {
        {0, 100, 25, 25, 0.25},
        {0, 100, 150, 100, 1.0},           // beyond the upper bound
        {0, 100, -5, 0, 0.0},              // below the lower bound
        {-100, -20, -60, -60, 0.5},        // a negative range
        {-100, -20, 0, -20, 1.0},          //
        {7, 7, 9, 7, 0.0},                 // an empty range holds one position and shows nothing done
        {50, 0, 20, 20, 0.0},              // inverted bounds keep the position between them
        {INT32_MIN, INT32_MAX, 0, 0, 0.5}, // the whole 32-bit range without overflow
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.lower) + ".." + std::to_string(c.upper) + " at " +
                     std::to_string(c.pos));
        CProgressCtrl bar;
        bar.SetRange32(c.lower, c.upper);
        bar.SetPos(c.pos);
        EXPECT_EQ(bar.GetPos(), c.expectPos);
        EXPECT_NEAR(bar.Fraction(), c.expectFraction, 1e-9);
        int32_t lower = 0, upper = 0;
        bar.GetRange(lower, upper);
        EXPECT_EQ(lower, c.lower);
        EXPECT_EQ(upper, c.upper);
    }
}

TEST_F(WinProgressCtrlTest, OperationsAnswerThePreviousValues) {
    CProgressCtrl bar;
    int32_t lower = -1, upper = -1;
    bar.GetRange(lower, upper);
    EXPECT_EQ(lower, 0);
    EXPECT_EQ(upper, 100);

    EXPECT_EQ(bar.SetPos(40), 0);
    EXPECT_EQ(bar.OffsetPos(30), 40);
    EXPECT_EQ(bar.GetPos(), 70);
    EXPECT_EQ(bar.OffsetPos(1000), 70);
    EXPECT_EQ(bar.GetPos(), 100);

    // A narrower range pulls the position in.
    bar.SetRange(10, 60);
    EXPECT_EQ(bar.GetPos(), 60);

    EXPECT_EQ(bar.SetStep(20), 10);
    bar.SetPos(30);
    EXPECT_EQ(bar.StepIt(), 30);
    EXPECT_EQ(bar.GetPos(), 50);
    // 50 + 20 = 70 runs past 60 and starts over from the lower bound: 10 + (60 % 50).
    EXPECT_EQ(bar.StepIt(), 50);
    EXPECT_EQ(bar.GetPos(), 20);
    // Backwards past the lower bound wraps round to the end.
    bar.SetStep(-15);
    EXPECT_EQ(bar.StepIt(), 20);
    EXPECT_EQ(bar.GetPos(), 55);
}

// A derived bar chooses its own position rule and look through the two virtuals.
class FreeBar : public CProgressCtrl {
public:
    int paints = 0;
    int32_t SetPos(int32_t pos) override {
        const int32_t previous = GetPos();
        StorePos(pos);
        return previous;
    }

protected:
    void OnPaint() override {
        ++paints;
        CProgressCtrl::OnPaint();
    }
};

TEST_F(WinProgressCtrlTest, DerivedBarsOverrideThePositionRuleAndThePainting) {
    CWnd host;
    ASSERT_TRUE(host.Create(nullptr, CRect(0, 0, 300, 100), 0, WS_POPUP | WS_VISIBLE));
    FreeBar bar;
    ASSERT_TRUE(bar.Create(WS_VISIBLE, CRect(10, 10, 210, 30), &host, 465));
    EXPECT_EQ(host.GetDlgItem(465), &bar);
    CProgressCtrl& base = bar;
    base.SetPos(500);
    EXPECT_EQ(bar.GetPos(), 500);
    testing::RenderWindow(bar);
    EXPECT_GT(bar.paints, 0);
}

TEST_F(WinProgressCtrlTest, TheStockBarFillsTheDonePart) {
    CWnd host;
    ASSERT_TRUE(host.Create(nullptr, CRect(0, 0, 300, 300), 0, WS_POPUP | WS_VISIBLE));
    const QRgb done = Rgb(GetSysColor(COLOR_HIGHLIGHT)), face = Rgb(GetSysColor(COLOR_3DFACE));

    CProgressCtrl horizontal;
    ASSERT_TRUE(horizontal.Create(WS_VISIBLE | PBS_SMOOTH, CRect(0, 0, 200, 20), &host, 1));
    horizontal.SetPos(25);
    QImage img = testing::RenderWindow(horizontal);
    for (int y : {0, 10, 19}) {
        EXPECT_EQ(img.pixel(0, y), done);
        EXPECT_EQ(img.pixel(49, y), done);
        EXPECT_EQ(img.pixel(50, y), face);
        EXPECT_EQ(img.pixel(199, y), face);
    }

    CProgressCtrl vertical;
    ASSERT_TRUE(vertical.Create(WS_VISIBLE | PBS_VERTICAL, CRect(0, 50, 20, 250), &host, 2));
    EXPECT_TRUE(vertical.IsVertical());
    vertical.SetPos(25);
    img = testing::RenderWindow(vertical);
    EXPECT_EQ(img.pixel(10, 199), done);
    EXPECT_EQ(img.pixel(10, 150), done);
    EXPECT_EQ(img.pixel(10, 149), face);
    EXPECT_EQ(img.pixel(10, 0), face);
}

// Answers CanShowWindows as the exit code from under an application without widgets.
[[noreturn]] void ExitWithCoreApplicationOnly() {
    int argc = 1;
    char name[] = "core-only";
    char* argv[] = {name, nullptr};
    QCoreApplication app(argc, argv);
    _exit(CanShowWindows() ? 1 : 0);
}

TEST(GuiSession, WindowsNeedAWidgetApplication) {
    // Each check runs in a freshly started copy of this program, where no application exists yet.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(_exit(CanShowWindows() ? 1 : 0), ::testing::ExitedWithCode(0), "");
    EXPECT_EXIT(ExitWithCoreApplicationOnly(), ::testing::ExitedWithCode(0), "");
    testing::EnsureApplication();
    EXPECT_TRUE(CanShowWindows());
}

} // namespace
} // namespace vexa::ui
