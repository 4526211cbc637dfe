#pragma once
// Scripted mouse and keyboard input for a window. Each step is queued on the main thread's event loop and
// made only when its turn comes, then sent to the target's widget, so input reaches handlers that wait in a
// nested loop (rubber-band tracking, modal menus) as well as the outer one. The script keeps the held mouse
// buttons and modifier keys across steps, so a move after a press carries the button, as a real drag does.
//
// A test queues steps and then either calls code that runs its own loop, which consumes them, or Run(),
// which pumps the loop until every queued step was delivered.

#include "platform/ui/gdi/types.h"

#include <QPointer>
#include <QString>
#include <QWidget>

#include <memory>
#include <string>

namespace vexa::ui {
class CWnd;
}

namespace vexa::ui::testing {

class InputScript {
public:
    explicit InputScript(CWnd& target);
    explicit InputScript(QWidget* target);

    // Later steps go to this window (steps already queued keep theirs).
    InputScript& To(CWnd& target);

    // ---- state carried by later steps ----
    // Modifier keys held from now on (Qt::ControlModifier, Qt::ShiftModifier, Qt::AltModifier).
    InputScript& Modifiers(Qt::KeyboardModifiers mods);
    // Mouse buttons held from now on, for input into a drag that started without a scripted press.
    InputScript& Buttons(Qt::MouseButtons buttons);

    // ---- mouse (client coordinates of the target) ----
    InputScript& Press(CPoint at, Qt::MouseButton button = Qt::LeftButton);
    InputScript& RightPress(CPoint at) { return Press(at, Qt::RightButton); }
    InputScript& Release(CPoint at, Qt::MouseButton button = Qt::LeftButton);
    InputScript& Move(CPoint at);
    // Press, release, double-click press and release, as the platform reports a double click.
    InputScript& DoubleClick(CPoint at, Qt::MouseButton button = Qt::LeftButton);
    InputScript& Click(CPoint at, Qt::MouseButton button = Qt::LeftButton);

    // ---- keyboard ----
    // A key press and release with the held modifiers; the text the key types defaults to what the
    // platform gives (a letter with Control types its control character).
    InputScript& Key(Qt::Key key, const QString& text = {});
    InputScript& KeyPress(Qt::Key key, const QString& text = {});
    InputScript& KeyRelease(Qt::Key key);
    // One key per character of UTF-8 text, each typing its character.
    InputScript& Type(const std::string& text);

    // Pumps the event loop until every step queued so far was delivered.
    void Run();
    // Steps queued and not yet delivered.
    int Pending() const;

private:
    void Queue(std::function<void(QWidget*)> step);
    void Mouse(int type, CPoint at, Qt::MouseButton button);

    QPointer<QWidget> m_target;
    Qt::KeyboardModifiers m_mods;
    Qt::MouseButtons m_buttons;
    std::shared_ptr<int> m_pending;
};

} // namespace vexa::ui::testing
