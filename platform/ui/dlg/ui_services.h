#pragma once
// The replaceable user-interaction services. Each has a stock implementation over Qt dialogs; a test (or a
// headless run) installs its own. Installed services are borrowed; installing null restores the stock one.
// Set returns the service installed before (null for the stock one), so a scope can put it back.

namespace vexa::ui {

class MessageBoxService;
class FileDialogService;
class PopupMenuService;
class PrintDialogService;
class FontDialogService;
class UrlOpenService;
class MailService;
class ClipboardService;
class DialogRunner;

class UiServices {
public:
    static MessageBoxService& MessageBox();
    static FileDialogService& FileDialog();
    static PopupMenuService& PopupMenu();
    static PrintDialogService& PrintDialog();
    static FontDialogService& FontDialog();
    static UrlOpenService& UrlOpen();
    static MailService& Mail();
    static ClipboardService& Clipboard();
    static DialogRunner& Dialogs();

    static MessageBoxService* Set(MessageBoxService* s);
    static FileDialogService* Set(FileDialogService* s);
    static PopupMenuService* Set(PopupMenuService* s);
    static PrintDialogService* Set(PrintDialogService* s);
    static FontDialogService* Set(FontDialogService* s);
    static UrlOpenService* Set(UrlOpenService* s);
    static MailService* Set(MailService* s);
    static ClipboardService* Set(ClipboardService* s);
    static DialogRunner* Set(DialogRunner* s);
};

} // namespace vexa::ui
