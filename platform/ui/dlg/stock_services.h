#pragma once
// The stock services over Qt's dialogs, used unless a test or a headless run installs others.

#include "platform/ui/dlg/dialog.h"
#include "platform/ui/dlg/file_dialog.h"
#include "platform/ui/dlg/font_dialog.h"
#include "platform/ui/dlg/menu.h"
#include "platform/ui/dlg/message_box.h"
#include "platform/ui/dlg/print_dialog.h"
#include "platform/ui/dlg/shell_services.h"

namespace vexa::ui {

class StockMessageBox : public MessageBoxService {
public:
    int Show(const MessageBoxRequest& request) override;
};
class StockFileDialog : public FileDialogService {
public:
    FileDialogResult Run(const FileDialogRequest& request) override;
};
class StockPopupMenu : public PopupMenuService {
public:
    uint32_t Track(const PopupMenuRequest& request) override;
};
class StockPrintDialog : public PrintDialogService {
public:
    PrintDialogResult Run(const PrintDialogRequest& request) override;
};
class StockFontDialog : public FontDialogService {
public:
    FontDialogResult Run(const FontDialogRequest& request) override;
};
class StockUrlOpen : public UrlOpenService {
public:
    bool Open(const std::string& url) override;
};
// Runs "xdg-email --utf8 --attach <file>" from an argument vector, without a shell.
class StockMail : public MailService {
public:
    bool SendAttachment(const std::string& path) override;
};
class StockClipboard : public ClipboardService {
public:
    void SetText(const std::string& text) override;
    std::string GetText() override;
    bool HasText() override;
};
class StockDialogRunner : public DialogRunner {
public:
    int Run(CDialog& dlg) override;
};

} // namespace vexa::ui
