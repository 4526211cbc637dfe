#pragma once
// The replaceable user-interaction services. Each has a stock implementation over Qt dialogs; a test (or a
// headless run) installs its own. Installed services are borrowed; installing null restores the stock one.

namespace vexa::ui {

class MessageBoxService;
class FileDialogService;
class PopupMenuService;
class PrintDialogService;
class FontDialogService;
class UrlOpenService;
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
    static ClipboardService& Clipboard();
    static DialogRunner& Dialogs();

    static void Set(MessageBoxService* s);
    static void Set(FileDialogService* s);
    static void Set(PopupMenuService* s);
    static void Set(PrintDialogService* s);
    static void Set(FontDialogService* s);
    static void Set(UrlOpenService* s);
    static void Set(ClipboardService* s);
    static void Set(DialogRunner* s);
};

} // namespace vexa::ui
