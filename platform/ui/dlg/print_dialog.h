#pragma once
// The print dialog and the printer it sets up, as a replaceable service. The chosen settings stay with the
// application (Print Setup) and make the QPrinter of later print jobs.

#include <memory>
#include <string>

class QPrinter;

namespace vexa::ui {

class CWnd;

struct PrinterSettings {
    std::string printerName; // empty: the default printer
    std::string outputFile;  // non-empty: print to this PDF file
    bool landscape = false;
    int paperId = 0; // QPageSize::PageSizeId value; 0 is A4
    int copies = 1;
    bool pageRange = false; // print only fromPage..toPage
    int fromPage = 1;
    int toPage = 1;
    bool operator==(const PrinterSettings&) const = default;
};

struct PrintDialogRequest {
    bool setupOnly = false; // the print set-up dialog: no page range
    PrinterSettings current;
    int minPage = 1;
    int maxPage = 1;
    CWnd* parent = nullptr;
};

struct PrintDialogResult {
    int code = 2; // IDOK or IDCANCEL
    PrinterSettings settings;
};

class PrintDialogService {
public:
    virtual ~PrintDialogService() = default;
    virtual PrintDialogResult Run(const PrintDialogRequest& request) = 0;
};

// A printer configured from the settings (high resolution, 96 dpi is the drawing's logical resolution).
std::unique_ptr<QPrinter> CreatePrinter(const PrinterSettings& settings);

} // namespace vexa::ui
