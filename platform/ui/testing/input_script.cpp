/*
 * Plays mouse and key input by queueing one step per event in Qt's event loop. Each call captures
 * the target, modifiers and held buttons of that moment, so a later To or Modifiers affects just
 * the steps after it. Queue counts the steps in m_pending, and Run pumps events until that count
 * reaches zero or its round limit is hit.
 */
#include "platform/ui/testing/input_script.h"

#include "platform/ui/testing/ui_harness.h"
#include "platform/ui/wnd/wnd.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QMouseEvent>

namespace vexa::ui::testing {
namespace {

// The text a key types when the script gives none: letters by Shift and Control as a keyboard makes them,
// digits and the space as themselves, nothing for the other keys.
QString DefaultKeyText(Qt::Key key, Qt::KeyboardModifiers mods) {
    if (key >= Qt::Key_A && key <= Qt::Key_Z) {
        const int index = key - Qt::Key_A;
        // Control wins over Shift and gives the control character: Control with C is index 2, so
        // character 3.
        if (mods & Qt::ControlModifier)
            return QString(QChar(index + 1));
        return QString(QChar((mods & Qt::ShiftModifier ? 'A' : 'a') + index));
    }
    if ((key >= Qt::Key_0 && key <= Qt::Key_9) || key == Qt::Key_Space)
        return QString(QChar(static_cast<char16_t>(key)));
    return {};
}

// The key that types a character: letters and digits by their key, other printable ASCII characters by
// Qt's key of the same code, anything else with no key of its own.
Qt::Key KeyForChar(char32_t cp) {
    // Both cases of a letter share one key; capitals already have the code of theirs and pass
    // through the next test.
    if (cp >= 'a' && cp <= 'z')
        return static_cast<Qt::Key>(Qt::Key_A + (cp - 'a'));
    if (cp >= 0x20 && cp < 0x7F)
        return static_cast<Qt::Key>(cp);
    return Qt::Key_unknown;
}

} // namespace

InputScript::InputScript(CWnd& target) : InputScript(target.GetWidget()) {}

// The count is shared with the queued steps, which may run after the script is gone.
InputScript::InputScript(QWidget* target) : m_target(target), m_pending(std::make_shared<int>(0)) {}

InputScript& InputScript::To(CWnd& target) {
    m_target = target.GetWidget();
    return *this;
}

InputScript& InputScript::Modifiers(Qt::KeyboardModifiers mods) {
    m_mods = mods;
    return *this;
}

InputScript& InputScript::Buttons(Qt::MouseButtons buttons) {
    m_buttons = buttons;
    return *this;
}

void InputScript::Queue(std::function<void(QWidget*)> step) {
    ++*m_pending;
    // Becomes null if the widget is destroyed first; the step is then skipped but still counted
    // down.
    QPointer<QWidget> target = m_target;
    std::shared_ptr<int> pending = m_pending;
    // Made and sent at its turn: events made ahead would share their point data.
    QMetaObject::invokeMethod(
        QCoreApplication::instance(),
        [target, pending, step = std::move(step)] {
            --*pending;
            if (target)
                step(target.data());
        },
        Qt::QueuedConnection);
}

void InputScript::Mouse(int type, CPoint at, Qt::MouseButton button) {
    const Qt::MouseButtons held = m_buttons;
    const Qt::KeyboardModifiers mods = m_mods;
    Queue([type, at, button, held, mods](QWidget* w) {
        const QPointF local(at.x, at.y);
        QMouseEvent e(static_cast<QEvent::Type>(type), local, w->mapToGlobal(local), button, held, mods);
        QCoreApplication::sendEvent(w, &e);
    });
}

InputScript& InputScript::Press(CPoint at, Qt::MouseButton button) {
    // Qt lists a button as held in its own press event but not in its release, so the set changes
    // before the event is queued.
    m_buttons |= button;
    Mouse(QEvent::MouseButtonPress, at, button);
    return *this;
}

InputScript& InputScript::Release(CPoint at, Qt::MouseButton button) {
    m_buttons &= ~Qt::MouseButtons(button);
    Mouse(QEvent::MouseButtonRelease, at, button);
    return *this;
}

InputScript& InputScript::Move(CPoint at) {
    Mouse(QEvent::MouseMove, at, Qt::NoButton);
    return *this;
}

InputScript& InputScript::Click(CPoint at, Qt::MouseButton button) {
    return Press(at, button).Release(at, button);
}

// The double-click event takes the place of the second press: press, release, double click,
// release.
InputScript& InputScript::DoubleClick(CPoint at, Qt::MouseButton button) {
    Click(at, button);
    m_buttons |= button;
    Mouse(QEvent::MouseButtonDblClick, at, button);
    return Release(at, button);
}

InputScript& InputScript::KeyPress(Qt::Key key, const QString& text) {
    const Qt::KeyboardModifiers mods = m_mods;
    const QString typed = text.isEmpty() ? DefaultKeyText(key, mods) : text;
    Queue([key, mods, typed](QWidget* w) {
        QKeyEvent e(QEvent::KeyPress, key, mods, typed);
        QCoreApplication::sendEvent(w, &e);
    });
    return *this;
}

InputScript& InputScript::KeyRelease(Qt::Key key) {
    const Qt::KeyboardModifiers mods = m_mods;
    Queue([key, mods](QWidget* w) {
        QKeyEvent e(QEvent::KeyRelease, key, mods);
        QCoreApplication::sendEvent(w, &e);
    });
    return *this;
}

InputScript& InputScript::Key(Qt::Key key, const QString& text) {
    return KeyPress(key, text).KeyRelease(key);
}

InputScript& InputScript::Type(const std::string& text) {
    // Whole code points keep a character past U+FFFF as one key press instead of two surrogates.
    // Modifiers are not adjusted, so a capital arrives as text without Shift.
    for (const char32_t cp : QString::fromStdString(text).toUcs4())
        Key(KeyForChar(cp), QString::fromUcs4(&cp, 1));
    return *this;
}

void InputScript::Run() {
    // The limit ends the loop if steps keep queueing others; Pending then tells what is left.
    for (int round = 0; round < 100 && *m_pending > 0; ++round)
        PumpEvents();
}

int InputScript::Pending() const {
    return *m_pending;
}

} // namespace vexa::ui::testing
