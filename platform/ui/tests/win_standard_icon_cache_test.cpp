// The application's style keeps the standard icons it hands out; what they show stays the base style's.

#include "platform/ui/app/standard_icon_cache.h"
#include "platform/ui/app/win_app.h"
#include "platform/ui/testing/ui_test_fixture.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QIcon>
#include <QProxyStyle>
#include <QStyleOption>

using namespace vexa::ui;

namespace {

using StandardIconCache = vexa::ui::testing::AppTest;

// QIcon has no equality operator, so icons are compared by what they draw at one fixed size.
QImage Pixels(const QIcon& icon) {
    return icon.pixmap(QSize(16, 16)).toImage();
}

// The layout direction belongs to the whole application. The destructor puts the earlier value
// back, so that a right-to-left block does not affect the checks or tests after it.
class DirectionGuard {
public:
    explicit DirectionGuard(Qt::LayoutDirection d) : m_was(QGuiApplication::layoutDirection()) {
        QGuiApplication::setLayoutDirection(d);
    }
    ~DirectionGuard() { QGuiApplication::setLayoutDirection(m_was); }

private:
    Qt::LayoutDirection m_was;
};

} // namespace

TEST_F(StandardIconCache, TheApplicationObjectPutsItInFrontOnce) {
    CWinApp app("icons");
    QStyle* keeping = StandardIconCacheStyle();
    ASSERT_NE(keeping, nullptr);
    // Neither this explicit call nor a second application object may wrap the style again, so the
    // pointer must stay the same throughout.
    CacheStandardIcons();
    CWinApp again("icons");
    EXPECT_EQ(QApplication::style(), keeping);
    // Its base is the style that was there before, not another keeping style.
    QStyle* base = static_cast<QProxyStyle*>(keeping)->baseStyle();
    ASSERT_NE(base, nullptr);
    // A null result from the cast proves the base is no proxy; a caching style wrapped around
    // another one would show up here.
    EXPECT_EQ(dynamic_cast<QProxyStyle*>(base), nullptr);
}

TEST_F(StandardIconCache, IconsAreKeptPerDirectionAndShowWhatTheBaseStyleDraws) {
    CacheStandardIcons();
    QStyle* keeping = StandardIconCacheStyle();
    ASSERT_NE(keeping, nullptr);
    QStyle* base = static_cast<QProxyStyle*>(keeping)->baseStyle();
    const QStyle::StandardPixmap icons[] = {QStyle::SP_ToolBarHorizontalExtensionButton,
                                            QStyle::SP_ToolBarVerticalExtensionButton,
                                            QStyle::SP_TitleBarCloseButton,
                                            QStyle::SP_TitleBarMinButton,
                                            QStyle::SP_TitleBarNormalButton,
                                            QStyle::SP_TitleBarMenuButton,
                                            QStyle::SP_ArrowBack};
    for (const Qt::LayoutDirection direction : {Qt::LeftToRight, Qt::RightToLeft}) {
        DirectionGuard guard(direction);
        for (const QStyle::StandardPixmap sp : icons) {
            // Two separately built icons have different cache keys, so equal keys mean the second
            // request was served from the kept icon.
            const QIcon first = keeping->standardIcon(sp);
            const QIcon second = keeping->standardIcon(sp);
            EXPECT_EQ(first.cacheKey(), second.cacheKey()) << sp << " " << direction;
            // The base style may build a new icon on each request, so this comparison is by pixels
            // and not by key.
            EXPECT_EQ(Pixels(first), Pixels(base->standardIcon(sp))) << sp << " " << direction;
        }
    }
    // The back arrow turns with the direction: each direction has an icon of its own.
    QImage ltr, rtl;
    {
        DirectionGuard guard(Qt::LeftToRight);
        ltr = Pixels(keeping->standardIcon(QStyle::SP_ArrowBack));
    }
    {
        DirectionGuard guard(Qt::RightToLeft);
        rtl = Pixels(keeping->standardIcon(QStyle::SP_ArrowBack));
    }
    // A cache keyed by the icon alone would hand out the left-to-right arrow in both directions,
    // and the two images would be equal.
    EXPECT_NE(ltr, rtl);
    // Widgets ask with an option made from themselves: its direction wins over the application's.
    QStyleOption option;
    // Both guards are gone by now, so the application is back in its starting direction and only
    // the option asks for right to left.
    option.direction = Qt::RightToLeft;
    EXPECT_EQ(Pixels(keeping->standardIcon(QStyle::SP_ArrowBack, &option)), rtl);
    {
        // Application and option now disagree on purpose. A lookup that used the application's
        // direction would return the `rtl` image.
        DirectionGuard guard(Qt::RightToLeft);
        option.direction = Qt::LeftToRight;
        EXPECT_EQ(Pixels(keeping->standardIcon(QStyle::SP_ArrowBack, &option)), ltr);
    }
}
