/*
 * Keeps one replaceable slot for each kind of user-interaction service and answers requests from
 * it. An accessor returns the installed service, or else a stock one created on first need; Set
 * swaps the installed pointer and returns the previous one. The macro generates both for each
 * service, so that they share the same slot.
 */
#include "platform/ui/dlg/ui_services.h"

#include "platform/ui/dlg/dialog.h"
#include "platform/ui/dlg/file_dialog.h"
#include "platform/ui/dlg/font_dialog.h"
#include "platform/ui/dlg/menu.h"
#include "platform/ui/dlg/message_box.h"
#include "platform/ui/dlg/print_dialog.h"
#include "platform/ui/dlg/shell_services.h"
#include "platform/ui/dlg/stock_services.h"

#include <utility>

namespace vexa::ui {
namespace {

// The service installed last, or the process's stock one when none is.
template <class Service, class Stock> struct Slot {
    // Borrowed: the object must stay alive until another pointer is set.
    Service* installed = nullptr;
    Service& Get() {
        if (installed)
            return *installed;
        // Built only when asked for with nothing installed, so a run that installs its services
        // first never creates this stock one.
        static Stock* stock = new Stock; // shared by the whole process, never torn down mid-run
        return *stock;
    }
};

// Each Service and Stock pair has its own static slot, so an accessor and its setter must name the
// same pair to meet in it.
template <class Service, class Stock> Slot<Service, Stock>& SlotOf() {
    static Slot<Service, Stock> slot;
    return slot;
}

} // namespace

// One row a service: its accessor, its setter and the stock implementation behind them.
#define VEXA_UI_SERVICE(Service, Stock, Accessor)                                                            \
    Service& UiServices::Accessor() {                                                                        \
        return SlotOf<Service, Stock>().Get();                                                               \
    }                                                                                                        \
    Service* UiServices::Set(Service* s) {                                                                   \
        return std::exchange(SlotOf<Service, Stock>().installed, s);                                         \
    }

// The Set overloads differ only in pointer type, so restoring a stock service needs a typed null;
// a bare nullptr would be ambiguous.
VEXA_UI_SERVICE(MessageBoxService, StockMessageBox, MessageBox)
VEXA_UI_SERVICE(FileDialogService, StockFileDialog, FileDialog)
VEXA_UI_SERVICE(PopupMenuService, StockPopupMenu, PopupMenu)
VEXA_UI_SERVICE(PrintDialogService, StockPrintDialog, PrintDialog)
VEXA_UI_SERVICE(FontDialogService, StockFontDialog, FontDialog)
VEXA_UI_SERVICE(UrlOpenService, StockUrlOpen, UrlOpen)
VEXA_UI_SERVICE(MailService, StockMail, Mail)
VEXA_UI_SERVICE(ClipboardService, StockClipboard, Clipboard)
VEXA_UI_SERVICE(DialogRunner, StockDialogRunner, Dialogs)

#undef VEXA_UI_SERVICE

} // namespace vexa::ui
