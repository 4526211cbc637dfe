/*
 * Converts between plain PrinterSettings and a configured QPrinter, and lets the user change the
 * settings in Qt's print dialog. StockPrintDialog::Run builds a printer from the current settings,
 * lets the dialog edit that printer in place, and reads it back into settings when the user
 * accepts. CreatePrinter also serves callers that need a printer without a dialog.
 */
#include "platform/ui/dlg/print_dialog.h"

#include "platform/ui/dlg/message_box.h"
#include "platform/ui/dlg/stock_services.h"
#include "platform/ui/wnd/wnd.h"

#include <QPageLayout>
#include <QPageSize>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>

namespace vexa::ui {
namespace {

PrinterSettings SettingsOf(const QPrinter& printer) {
    PrinterSettings s;
    s.printerName = printer.printerName().toStdString();
    s.outputFile = printer.outputFileName().toStdString();
    s.landscape = printer.pageLayout().orientation() == QPageLayout::Landscape;
    s.paperId = static_cast<int>(printer.pageLayout().pageSize().id());
    s.copies = printer.copyCount();
    s.pageRange = printer.printRange() == QPrinter::PageRange;
    s.fromPage = printer.fromPage();
    s.toPage = printer.toPage();
    return s;
}

} // namespace

std::unique_ptr<QPrinter> CreatePrinter(const PrinterSettings& settings) {
    auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    // An output file wins over a printer name; with neither set, the printer Qt chose at
    // construction stays.
    if (!settings.outputFile.empty()) {
        printer->setOutputFormat(QPrinter::PdfFormat);
        printer->setOutputFileName(QString::fromStdString(settings.outputFile));
    } else if (!settings.printerName.empty()) {
        printer->setPrinterName(QString::fromStdString(settings.printerName));
    }
    printer->setPageSize(QPageSize(static_cast<QPageSize::PageSizeId>(settings.paperId)));
    printer->setPageOrientation(settings.landscape ? QPageLayout::Landscape : QPageLayout::Portrait);
    // A copy count below 1, such as 0, is raised to 1.
    printer->setCopyCount(std::max(1, settings.copies));
    if (settings.pageRange) {
        printer->setPrintRange(QPrinter::PageRange);
        printer->setFromTo(settings.fromPage, settings.toPage);
    }
    return printer;
}

PrintDialogResult StockPrintDialog::Run(const PrintDialogRequest& request) {
    // Declared before the dialog, which only borrows it, so that the printer is destroyed after
    // the dialog.
    std::unique_ptr<QPrinter> printer = CreatePrinter(request.current);
    QPrintDialog dlg(printer.get(), request.parent ? request.parent->GetWidget() : nullptr);
    if (request.setupOnly) {
        dlg.setOption(QAbstractPrintDialog::PrintPageRange, false);
    } else {
        dlg.setMinMax(request.minPage, request.maxPage);
        dlg.setOption(QAbstractPrintDialog::PrintPageRange, true);
    }
    // On cancel this goes back untouched, with code 2 (IDCANCEL) and default settings rather than
    // the request's, so callers must check the code before keeping the settings.
    PrintDialogResult res;
    if (dlg.exec() != QDialog::Accepted)
        return res;
    res.code = IDOK;
    res.settings = SettingsOf(*printer);
    return res;
}

} // namespace vexa::ui
