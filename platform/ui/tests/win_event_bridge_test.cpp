/*
 * Sends synthetic Qt events to the widgets behind CWnd objects and checks which window messages
 * and handler calls come out. The key cases compare whole character lists, and the paint cases
 * read pixels back from a rendered image. The last two tests end the window from within one of its
 * own handlers: one deletes the C++ object, the other only destroys the window. The Qt event is
 * still being delivered at that moment, so what would follow from the same event must be held
 * back.
 */
#include "platform/ui/app/resources.h"
#include "platform/ui/dlg/dialog.h"
#include "platform/ui/gdi/dc.h"
#include "platform/ui/testing/ui_test_fixture.h"
#include "platform/ui/wnd/wnd.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QFrame>
#include <QImage>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPointer>
#include <QPushButton>
#include <QResizeEvent>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace vexa::ui {
namespace {

using WinEventBridgeTest = testing::UiTest;

class CharWnd : public CWnd {
public:
    // Holds code points, not UTF-16 units, so a character above 0xFFFF takes one entry instead of
    // a surrogate pair.
    std::vector<uint32_t> chars;

protected:
    void OnChar(uint32_t ch, uint32_t, uint32_t) override { chars.push_back(ch); }
};

TEST_F(WinEventBridgeTest, KeysBecomeWholeCharacters) {
    struct Case {
        const char* name;
        Qt::Key key;
        QString text;
        std::vector<uint32_t> chars;
        Qt::KeyboardModifiers mods = {};
    };
    // Enter, Tab and Escape follow from the key even when the text is empty, while control text
    // without Ctrl gives nothing. With Ctrl a letter gives its place in the alphabet: V is 0x56,
    // less 0x40 is 22, and Z gives 26. Adding Alt turns that off.
    const std::vector<Case> cases = {
        {"Enter", Qt::Key_Return, "\r", {13}},
        {"keypad Enter without text", Qt::Key_Enter, "", {13}},
        {"Backspace", Qt::Key_Backspace, "\b", {8}},
        {"Tab", Qt::Key_Tab, "\t", {9}},
        {"Shift+Tab", Qt::Key_Backtab, "", {9}},
        {"Escape", Qt::Key_Escape, "\x1b", {27}},
        {"letter", Qt::Key_A, "a", {'a'}},
        {"outside the basic plane", Qt::Key_unknown, QString::fromUcs4(U"\U0001F600"), {0x1F600}},
        {"two from an input method",
         Qt::Key_unknown,
         QString::fromUcs4(U"\u00e9\U00020000"),
         {0xE9, 0x20000}},
        {"control text alone makes none", Qt::Key_C, "\x03", {}},
        {"Ctrl+V makes its control character", Qt::Key_V, "\x16", {22}, Qt::ControlModifier},
        {"Ctrl+Z without text too", Qt::Key_Z, "", {26}, Qt::ControlModifier},
        {"Ctrl+Alt+V makes none", Qt::Key_V, "", {}, Qt::ControlModifier | Qt::AltModifier},
        {"arrow makes none", Qt::Key_Left, "", {}},
    };
    CharWnd wnd;
    ASSERT_TRUE(wnd.Create(nullptr, CRect(0, 0, 50, 50), 0, WS_VISIBLE));
    for (const Case& c : cases) {
        wnd.chars.clear();
        QKeyEvent press(QEvent::KeyPress, c.key, c.mods, c.text);
        QCoreApplication::sendEvent(wnd.GetWidget(), &press);
        // The release carries the same text as the press, so characters made on release as well
        // would double each list.
        QKeyEvent release(QEvent::KeyRelease, c.key, c.mods, c.text);
        QCoreApplication::sendEvent(wnd.GetWidget(), &release);
        EXPECT_EQ(wnd.chars, c.chars) << c.name;
    }
}

// Paints a red square and counts its paints.
template <class Base> class RedSquare : public Base {
public:
    using Base::Base;
    int paints = 0;

protected:
    void OnPaint() override {
        ++paints;
        // The base is a template parameter, so without this-> the compiler would not look for
        // GetWidget in it.
        CDC dc(this->GetWidget());
        dc.FillSolidRect(CRect(0, 0, 10, 10), RGB(255, 0, 0));
    }
};

class FramedWnd : public RedSquare<CWnd> {
protected:
    // QFrame has drawing of its own, so this checks that OnPaint is reached for a widget class
    // that would otherwise paint itself.
    QWidget* CreateWidget(QWidget* parent) override { return new QFrame(parent); }
};

class ButtonWnd : public CWnd {
protected:
    QWidget* CreateWidget(QWidget* parent) override { return new QPushButton("Press", parent); }
};

TEST_F(WinEventBridgeTest, OnPaintRunsWhateverWidgetTheWindowWraps) {
    const QColor red(255, 0, 0);
    RedSquare<CWnd> plain;
    ASSERT_TRUE(plain.Create(nullptr, CRect(0, 0, 40, 30), 0, WS_VISIBLE));
    EXPECT_EQ(testing::RenderWindow(plain).pixelColor(5, 5), red);
    // At least one paint, not exactly one, because showing the window may paint it before the
    // render does.
    EXPECT_GE(plain.paints, 1);

    FramedWnd framed;
    ASSERT_TRUE(framed.Create(nullptr, CRect(0, 0, 40, 30), 0, WS_VISIBLE));
    EXPECT_EQ(testing::RenderWindow(framed).pixelColor(5, 5), red);
    EXPECT_GE(framed.paints, 1);

    DialogTemplate tpl;
    tpl.caption = "Painted";
    tpl.size = CSize(80, 60);
    // The dialog names its template by number, so the template has to be registered under 4711
    // before the window is created.
    Resources::Instance().AddDialog(4711, tpl);
    RedSquare<CDialog> dlg(4711);
    ASSERT_TRUE(dlg.CreateDialogWindow());
    dlg.Invalidate(true);
    const QImage shot = testing::RenderWindow(dlg);
    EXPECT_GE(dlg.paints, 1);
    EXPECT_EQ(shot.pixelColor(5, 5), red);
    // The point (40, 40) lies outside the 10 by 10 square, so a shot that is red all over fails
    // here.
    EXPECT_NE(shot.pixelColor(40, 40), red);

    // Without an override the stock widget paints itself.
    ButtonWnd button;
    ASSERT_TRUE(button.Create(nullptr, CRect(0, 0, 80, 30), 0, WS_VISIBLE));
    button.Invalidate(true);
    const QImage face = testing::RenderWindow(button);
    bool drawn = false;
    // Looks along row 15, half way down the 30 pixel height, and stops at the first pixel that is
    // not white. How a button looks depends on the style, so no particular colour is expected.
    for (int x = 0; x < face.width() && !drawn; ++x)
        drawn = face.pixelColor(x, 15) != QColor(Qt::white);
    EXPECT_TRUE(drawn) << "the button drew nothing";
}

// Deletes itself inside the handler of the fatal message, once armed, as a window that owns its own life may.
class SelfDeletingWnd : public CWnd {
public:
    // Both references must outlive the window. The fatal message is noted before the reset, so it
    // is the last entry, and after the reset the handler returns a constant without reading a
    // member or a capture.
    SelfDeletingWnd(std::unique_ptr<SelfDeletingWnd>& owner, std::vector<uint32_t>& seen) {
        for (uint32_t msg : {WM_LBUTTONDOWN, WM_SETCURSOR, WM_MOUSEMOVE, WM_KEYDOWN, WM_CHAR, WM_SIZE,
                             WM_PAINT, WM_CLOSE, WM_SHOWWINDOW})
            OnMessage(msg, [this, msg, &owner, &seen](Message&) {
                seen.push_back(msg);
                if (msg == fatal)
                    owner.reset();
                return LRESULT(0);
            });
    }
    // Zero matches none of the registered messages, so until the test sets it they are noted and
    // nothing is deleted.
    uint32_t fatal = 0;
};

TEST_F(WinEventBridgeTest, WindowDeletedInsideItsOwnHandler) {
    struct Case {
        uint32_t fatal;
        std::function<void(QWidget*)> deliver;
        std::vector<uint32_t> seen; // messages up to and including the fatal one
    };
    const std::vector<Case> cases = {
        {WM_LBUTTONDOWN,
         [](QWidget* w) {
             QMouseEvent e(QEvent::MouseButtonPress, QPointF(3, 3), w->mapToGlobal(QPointF(3, 3)),
                           Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
             QCoreApplication::sendEvent(w, &e);
         },
         {WM_LBUTTONDOWN}},
        {WM_SETCURSOR,
         [](QWidget* w) {
             // A move asks for the cursor first, so WM_MOUSEMOVE must be missing from the list
             // once WM_SETCURSOR was fatal.
             QMouseEvent e(QEvent::MouseMove, QPointF(3, 3), w->mapToGlobal(QPointF(3, 3)), Qt::NoButton,
                           Qt::NoButton, Qt::NoModifier);
             QCoreApplication::sendEvent(w, &e);
         },
         {WM_SETCURSOR}},
        {WM_KEYDOWN,
         [](QWidget* w) {
             // The text would bring a WM_CHAR after the key message; the window is gone by then.
             QKeyEvent e(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, "a");
             QCoreApplication::sendEvent(w, &e);
         },
         {WM_KEYDOWN}},
        {WM_CHAR,
         [](QWidget* w) {
             // Two characters from one event: the window goes at the first, so the second must not
             // arrive and one WM_CHAR is noted.
             QKeyEvent e(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, "xy");
             QCoreApplication::sendEvent(w, &e);
         },
         {WM_CHAR}},
        {WM_SIZE,
         [](QWidget* w) {
             QResizeEvent e(QSize(20, 20), w->size());
             QCoreApplication::sendEvent(w, &e);
         },
         {WM_SIZE}},
        {WM_PAINT,
         [](QWidget* w) {
             QImage image(w->size(), QImage::Format_ARGB32);
             w->render(&image);
         },
         {WM_PAINT}},
        {WM_CLOSE,
         [](QWidget* w) {
             QCloseEvent e;
             QCoreApplication::sendEvent(w, &e);
         },
         {WM_CLOSE}},
    };
    for (const Case& c : cases) {
        // Declared before wnd and therefore destroyed after it, so messages sent while a window
        // goes still have a list to land in.
        std::vector<uint32_t> seen;
        std::unique_ptr<SelfDeletingWnd> wnd;
        // The constructor takes a reference to wnd while it is still empty; wnd owns the object
        // only once the assignment is done.
        wnd = std::make_unique<SelfDeletingWnd>(wnd, seen);
        ASSERT_TRUE(wnd->Create(nullptr, CRect(0, 0, 40, 40), 0, WS_VISIBLE));
        // Taken now, since the object cannot be asked for its handle after the delivery.
        const WndHandle handle = wnd->GetSafeHwnd();
        wnd->fatal = c.fatal;
        seen.clear();
        c.deliver(wnd->GetWidget());
        EXPECT_EQ(wnd, nullptr) << "message " << c.fatal;
        EXPECT_EQ(CWnd::FromHandle(handle), nullptr);
        EXPECT_EQ(seen, c.seen) << "nothing reaches a deleted window; message " << c.fatal;
        // Runs what the deleted window left in the queue before the next case begins.
        testing::PumpEvents();
    }
}

// Destroys its window (the object lives on) on a press and keeps count of what follows.
class DestroyOnPressWnd : public CWnd {
public:
    int destroys = 0;

protected:
    void OnLButtonDown(uint32_t, CPoint) override { DestroyWindow(); }
    void OnDestroy() override { ++destroys; }
};

TEST_F(WinEventBridgeTest, WindowDestroyedInsideItsOwnHandler) {
    CWnd parent;
    ASSERT_TRUE(parent.Create(nullptr, CRect(0, 0, 100, 100), 0, WS_VISIBLE));
    DestroyOnPressWnd child;
    ASSERT_TRUE(child.Create(&parent, CRect(0, 0, 40, 40), 1, WS_CHILD | WS_VISIBLE));
    // A QPointer turns null when its widget is deleted, which a plain pointer could not show.
    QPointer<QWidget> widget = child.GetWidget();
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(3, 3), widget->mapToGlobal(QPointF(3, 3)),
                      Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(widget, &press);
    EXPECT_FALSE(child.IsWindow());
    // One press must give one OnDestroy, and the child's number must no longer be found in the
    // parent.
    EXPECT_EQ(child.destroys, 1);
    EXPECT_EQ(parent.GetDlgItem(1), nullptr);
    testing::PumpEvents();
    EXPECT_TRUE(widget.isNull()) << "the widget goes once its event is delivered";
}

} // namespace
} // namespace vexa::ui
