#include "platform/ui/dlg/ui_services.h"

#include "platform/ui/dlg/dialog.h"
#include "platform/ui/dlg/file_dialog.h"
#include "platform/ui/dlg/font_dialog.h"
#include "platform/ui/dlg/menu.h"
#include "platform/ui/dlg/message_box.h"
#include "platform/ui/dlg/print_dialog.h"
#include "platform/ui/dlg/shell_services.h"
#include "platform/ui/dlg/stock_services.h"

namespace vexa::ui {
namespace {

template <class Service, class Stock> struct Slot {
    Service* installed = nullptr;
    Service& Get() {
        if (installed)
            return *installed;
        static Stock* stock = new Stock; // shared by the whole process, never torn down mid-run
        return *stock;
    }
};

Slot<MessageBoxService, StockMessageBox> g_messageBox;
Slot<FileDialogService, StockFileDialog> g_fileDialog;
Slot<PopupMenuService, StockPopupMenu> g_popupMenu;
Slot<PrintDialogService, StockPrintDialog> g_printDialog;
Slot<FontDialogService, StockFontDialog> g_fontDialog;
Slot<UrlOpenService, StockUrlOpen> g_urlOpen;
Slot<ClipboardService, StockClipboard> g_clipboard;
Slot<DialogRunner, StockDialogRunner> g_dialogs;

} // namespace

MessageBoxService& UiServices::MessageBox() {
    return g_messageBox.Get();
}
FileDialogService& UiServices::FileDialog() {
    return g_fileDialog.Get();
}
PopupMenuService& UiServices::PopupMenu() {
    return g_popupMenu.Get();
}
PrintDialogService& UiServices::PrintDialog() {
    return g_printDialog.Get();
}
FontDialogService& UiServices::FontDialog() {
    return g_fontDialog.Get();
}
UrlOpenService& UiServices::UrlOpen() {
    return g_urlOpen.Get();
}
ClipboardService& UiServices::Clipboard() {
    return g_clipboard.Get();
}
DialogRunner& UiServices::Dialogs() {
    return g_dialogs.Get();
}

void UiServices::Set(MessageBoxService* s) {
    g_messageBox.installed = s;
}
void UiServices::Set(FileDialogService* s) {
    g_fileDialog.installed = s;
}
void UiServices::Set(PopupMenuService* s) {
    g_popupMenu.installed = s;
}
void UiServices::Set(PrintDialogService* s) {
    g_printDialog.installed = s;
}
void UiServices::Set(FontDialogService* s) {
    g_fontDialog.installed = s;
}
void UiServices::Set(UrlOpenService* s) {
    g_urlOpen.installed = s;
}
void UiServices::Set(ClipboardService* s) {
    g_clipboard.installed = s;
}
void UiServices::Set(DialogRunner* s) {
    g_dialogs.installed = s;
}

} // namespace vexa::ui
