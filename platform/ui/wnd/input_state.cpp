/*
 * Keeps the buttons, modifiers and screen position of the latest input events and answers state
 * queries from them. The event bridge calls the Note functions before it sends the matching
 * message, so the order there decides what GetKeyState and GetMessagePos return inside a handler.
 * Cursor position and screen size are instead asked of Qt at the time of the call.
 * PumpMessagesUntil runs a nested event loop until a condition holds or time runs out.
 */
#include "platform/ui/wnd/input_state.h"

#include "platform/ui/wnd/messages.h"

#include <QCoreApplication>
#include <QCursor>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QScreen>
#include <QTimer>

namespace vexa::ui {
namespace {

// Kept from the input events themselves, so the state matches the message being handled even when the
// platform (offscreen, synthesized events) cannot be asked.
Qt::MouseButtons g_buttons;
Qt::KeyboardModifiers g_mods;
CPoint g_messagePos;

} // namespace

void NoteInputState(Qt::MouseButtons buttons, Qt::KeyboardModifiers mods) {
    g_buttons = buttons;
    g_mods = mods;
}

// Key events carry no mouse buttons, so the buttons keep the state the last mouse event left.
void NoteModifiers(Qt::KeyboardModifiers mods) {
    g_mods = mods;
}

void NoteMousePos(const QPoint& screen) {
    g_messagePos = CPoint(screen.x(), screen.y());
}

int16_t GetKeyState(uint32_t vk) {
    bool down = false;
    switch (vk) {
    case VK_SHIFT:
        down = g_mods & Qt::ShiftModifier;
        break;
    case VK_CONTROL:
        down = g_mods & Qt::ControlModifier;
        break;
    case VK_MENU:
        down = g_mods & Qt::AltModifier;
        break;
    case VK_LBUTTON:
        down = g_buttons & Qt::LeftButton;
        break;
    case VK_RBUTTON:
        down = g_buttons & Qt::RightButton;
        break;
    case VK_MBUTTON:
        down = g_buttons & Qt::MiddleButton;
        break;
    default:
        break;
    }
    // As a signed 16-bit value 0x8000 is -32768, so callers can test for a result below 0.
    return down ? static_cast<int16_t>(0x8000) : 0;
}

CPoint GetMessagePos() {
    return g_messagePos;
}

// Reads the cursor as it is now, which may already differ from GetMessagePos while a message is
// being handled.
CPoint GetCursorPos() {
    const QPoint p = QCursor::pos();
    return CPoint(p.x(), p.y());
}

bool SetCursorPos(CPoint screen) {
    if (!QGuiApplication::primaryScreen())
        return false;
    QCursor::setPos(screen.x, screen.y);
    return true;
}

int GetSystemMetrics(int index) {
    switch (index) {
    case SM_CXVSCROLL:
    case SM_CYHSCROLL:
    case SM_CYVSCROLL:
    case SM_CXHSCROLL:
        return 17;
    default:
        break;
    }
    // The bar sizes were answered above, so they hold even without a screen.
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen)
        return 0;
    switch (index) {
    case SM_CXSCREEN:
        return screen->geometry().width();
    case SM_CYSCREEN:
        return screen->geometry().height();
    default:
        return 0;
    }
}

bool PumpMessagesUntil(const std::function<bool()>& done, int timeoutMs) {
    QElapsedTimer clock;
    clock.start();
    // Wakes the blocking wait when the time is up even if no other event comes.
    QTimer wake;
    wake.setSingleShot(true);
    if (timeoutMs >= 0)
        wake.start(timeoutMs);
    while (!done()) {
        // The condition gets a last look at the deadline. A timeout of 0 therefore tests it twice
        // and dispatches nothing.
        if (timeoutMs >= 0 && clock.elapsed() >= timeoutMs)
            return done();
        // Waits for an event instead of spinning; done() is tested again after each round of
        // events.
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
    }
    return true;
}

} // namespace vexa::ui
