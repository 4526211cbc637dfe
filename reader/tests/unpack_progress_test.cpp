// The progress window of a large package as the user sees it: the viewer started on the package, and at
// every step of the unpacking the picture the window system holds of the window (on the offscreen platform,
// what the window last handed over; nothing before its first paint reached the screen).

#include "mapwidget/progress/dlg_progress_ex.h"
#include "mapwidget/progress/text_progress_ctrl.h"
#include "platform/ui/gdi/gdi_objects.h"
#include "platform/ui/gdi/types.h"
#include "reader/tests/reader_test_support.h"
#include "testing/file_helpers.h"

#include <QApplication>
#include <QEvent>
#include <QImage>
#include <QPixmap>
#include <QScreen>
#include <QWidget>

#include <filesystem>
#include <random>
#include <set>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace reader_test {
namespace {

// A package of one page whose data folder holds an incompressible file of the size.
std::string WriteLargePackage(const std::string& folder, size_t bytes) {
    const std::string root = folder + "/large";
    WritePage(root + "/VexaMaps/Large.vexa", 1);
    std::mt19937 random(7);
    std::string data(bytes, '\0');
    for (char& c : data)
        c = static_cast<char>(random());
    vexa::test::WriteFile(root + "/VexaMaps/Large_Folders/DataFolders/R0/show_run.txt", data);
    return ZipPackage(root, folder + "/large.vexa");
}

// At each step of the bar (its text turns to the new percentage) keeps what the screen shows of the window.
class ScreenSpy : public QObject {
public:
    struct Shot {
        QImage window;
        QRect bar; // in the window's picture
    };
    ScreenSpy() { qApp->installEventFilter(this); }
    ~ScreenSpy() override { qApp->removeEventFilter(this); }

    std::vector<Shot> shots;
    int steps = 0;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        auto* widget = qobject_cast<QWidget*>(watched);
        if (!widget || event->type() != QEvent::WindowTitleChange ||
            !dynamic_cast<CTextProgressCtrl*>(vexa::ui::CWnd::FromWidget(widget)))
            return false;
        ++steps;
        QWidget* window = widget->window();
        const QPixmap seen = window->screen()->grabWindow(window->winId());
        if (!seen.isNull())
            shots.push_back({seen.toImage(), QRect(widget->mapTo(window, QPoint(0, 0)), widget->size())});
        return false;
    }
};

QRgb Rgb(vexa::ui::COLORREF c) {
    return qRgb(vexa::ui::GetRValue(c), vexa::ui::GetGValue(c), vexa::ui::GetBValue(c));
}

class UnpackProgressTest : public ReaderTest {};

TEST_F(UnpackProgressTest, TheWindowShowsItsPercentageAndABarThatGrowsWhileALargePackageUnpacks) {
    const std::string package = WriteLargePackage(work, 3 << 20);
    ASSERT_GT(fs::file_size(package), 3u << 20);
    ScreenSpy spy;
    ASSERT_EQ(Start({package}), 1);
    ASSERT_EQ(TabNames(), std::vector<std::string>{"Large"});
    ASSERT_GT(spy.steps, 10);
    // Every step but the first finds the picture the step before it painted.
    ASSERT_GE(spy.shots.size(), size_t(spy.steps - 1));

    const QRgb bar = Rgb(vexa::ui::GetSysColor(vexa::ui::COLOR_HIGHLIGHT));
    const QRgb rest = Rgb(vexa::ui::GetSysColor(vexa::ui::COLOR_WINDOW));
    const QRgb back = Rgb(CDlgProgressEx::kBackColor);
    std::vector<int> filled;
    for (const ScreenSpy::Shot& shot : spy.shots) {
        const QImage& img = shot.window;
        ASSERT_GT(shot.bar.width(), 100);
        EXPECT_EQ(img.pixel(2, 2) | 0xFF000000, back) << "the window's own colour, not black";
        // The filled part runs from the bar's left end along a row clear of the text.
        const int y = shot.bar.top() + 1;
        int width = 0;
        while (width < shot.bar.width() && (img.pixel(shot.bar.left() + width, y) | 0xFF000000) == bar)
            ++width;
        for (int x = shot.bar.left() + width; x <= shot.bar.right(); ++x)
            ASSERT_EQ(img.pixel(x, y) | 0xFF000000, rest) << x;
        filled.push_back(width);
        // The percentage written across the bar's middle: colours of neither part where its letters lie.
        std::set<QRgb> colours;
        for (int x = shot.bar.left(); x <= shot.bar.right(); ++x)
            colours.insert(img.pixel(x, shot.bar.center().y()) | 0xFF000000);
        EXPECT_GT(colours.size(), 2u) << "the percentage is drawn";
    }
    for (size_t i = 1; i < filled.size(); ++i)
        EXPECT_GE(filled[i], filled[i - 1]) << i;
    EXPECT_LT(filled.front(), filled.back() / 4);
    EXPECT_GT(filled.back(), spy.shots.back().bar.width() * 3 / 4);
}

} // namespace
} // namespace reader_test
