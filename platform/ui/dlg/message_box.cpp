/*
 * Turns a packed type value into a modal Qt message box, and the pressed button back into a
 * numeric answer. MessageBox fills a request, supplies a caption where none is given and passes it
 * to the message box service that UiServices currently holds; AfxMessageBox takes the same path
 * without caption or parent. StockMessageBox::Show is the stock end of that path: it decodes icon,
 * buttons and default button from the type, runs the box and maps the result.
 */
#include "platform/ui/dlg/message_box.h"

#include "platform/ui/dlg/stock_services.h"
#include "platform/ui/dlg/ui_services.h"
#include "platform/ui/wnd/wnd.h"

#include <QGuiApplication>
#include <QMessageBox>
#include <QPushButton>

namespace vexa::ui {

int StockMessageBox::Show(const MessageBoxRequest& request) {
    QMessageBox box(request.parent ? request.parent->GetWidget() : nullptr);
    box.setText(QString::fromStdString(request.text));
    box.setWindowTitle(QString::fromStdString(request.caption));
    switch (request.Icon()) {
    case MB_ICONERROR:
        box.setIcon(QMessageBox::Critical);
        break;
    case MB_ICONQUESTION:
        box.setIcon(QMessageBox::Question);
        break;
    case MB_ICONWARNING:
        box.setIcon(QMessageBox::Warning);
        break;
    case MB_ICONINFORMATION:
        box.setIcon(QMessageBox::Information);
        break;
    default:
        box.setIcon(QMessageBox::NoIcon);
        break;
    }
    struct Choice {
        QMessageBox::StandardButton button;
        int answer;
    };
    // The order decides what MB_DEFBUTTON2 means, as it picks index 1: MB_YESNO with that flag
    // (0x104) starts on No.
    std::vector<Choice> choices;
    switch (request.Buttons()) {
    case MB_OKCANCEL:
        choices = {{QMessageBox::Ok, IDOK}, {QMessageBox::Cancel, IDCANCEL}};
        break;
    case MB_YESNOCANCEL:
        choices = {{QMessageBox::Yes, IDYES}, {QMessageBox::No, IDNO}, {QMessageBox::Cancel, IDCANCEL}};
        break;
    case MB_YESNO:
        choices = {{QMessageBox::Yes, IDYES}, {QMessageBox::No, IDNO}};
        break;
    case MB_RETRYCANCEL:
        choices = {{QMessageBox::Retry, IDRETRY}, {QMessageBox::Cancel, IDCANCEL}};
        break;
    // MB_OK and a value without a case of its own, such as 0x02, get a single OK button.
    default:
        choices = {{QMessageBox::Ok, IDOK}};
        break;
    }
    QMessageBox::StandardButtons buttons;
    for (const Choice& c : choices)
        buttons |= c.button;
    box.setStandardButtons(buttons);
    // With one button the flag is ignored, which keeps the index inside choices.
    const size_t def = (request.type & MB_DEFBUTTON2) && choices.size() > 1 ? 1 : 0;
    box.setDefaultButton(choices[def].button);
    const auto pressed = static_cast<QMessageBox::StandardButton>(box.exec());
    for (const Choice& c : choices)
        if (c.button == pressed)
            return c.answer;
    // Closed by the window's close button: the answer of Cancel, or of the only/No button.
    return request.Buttons() == MB_YESNO ? IDNO : (request.Buttons() == MB_OK ? IDOK : IDCANCEL);
}

int MessageBox(const std::string& text, const std::string& caption, uint32_t type, CWnd* parent) {
    MessageBoxRequest req;
    req.text = text;
    req.caption = caption;
    // Without a GUI application object the cast gives null and the caption stays empty.
    if (req.caption.empty() && qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        req.caption = QGuiApplication::applicationDisplayName().toStdString();
    req.type = type;
    req.parent = parent;
    return UiServices::MessageBox().Show(req);
}

int AfxMessageBox(const std::string& text, uint32_t type) {
    return MessageBox(text, {}, type, nullptr);
}

} // namespace vexa::ui
