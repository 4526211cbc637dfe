/*
 * Opens links and local files, hands attachments to the mail composer and moves text through the
 * clipboard. The free functions do the checking and then call the service UiServices holds; the
 * Stock classes carry the request out through Qt or a started process. The checks therefore apply
 * to installed services too, while a direct call to a service's Open skips them.
 */
#include "platform/ui/dlg/shell_services.h"

#include "platform/ui/dlg/stock_services.h"
#include "platform/ui/dlg/ui_services.h"

#include <QClipboard>
#include <QMimeData>
#include <QProcess>
#include <QDesktopServices>
#include <QGuiApplication>
#include <QUrl>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <system_error>

namespace vexa::ui {
namespace fs = std::filesystem;

bool StockUrlOpen::Open(const std::string& url) {
    return QDesktopServices::openUrl(QUrl(QString::fromStdString(url), QUrl::TolerantMode));
}

// ---- mail
bool StockMail::SendAttachment(const std::string& path) {
    // Qt hands arguments over as UTF-8; without "--utf8" the composer reads them in the locale's encoding
    // and, under a C locale, cuts a name at its first letter past ASCII.
    return QProcess::startDetached(
        QStringLiteral("xdg-email"),
        {QStringLiteral("--utf8"), QStringLiteral("--attach"), QString::fromStdString(path)});
}

bool MailAttachment(const std::string& path) {
    return UiServices::Mail().SendAttachment(path);
}
// ---- end mail

void StockClipboard::SetText(const std::string& text) {
    // Without a GUI application there is no clipboard, so the text is dropped; GetText then
    // returns an empty string and HasText false.
    if (auto* app = qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        app->clipboard()->setText(QString::fromStdString(text));
}

std::string StockClipboard::GetText() {
    if (auto* app = qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        return app->clipboard()->text().toStdString();
    return {};
}

bool StockClipboard::HasText() {
    if (auto* app = qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        if (const QMimeData* data = app->clipboard()->mimeData())
            return data->hasText();
    return false;
}

bool IsAllowedWebUrl(const std::string& url) {
    const size_t colon = url.find(':');
    if (colon == std::string::npos)
        return false;
    std::string scheme = url.substr(0, colon);
    // The character goes in as unsigned char because tolower is undefined for negative values
    // other than EOF.
    std::transform(scheme.begin(), scheme.end(), scheme.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    const std::string rest = url.substr(colon + 1);
    if (scheme == "mailto")
        return !rest.empty();
    if (scheme != "http" && scheme != "https")
        return false;
    // A host must follow "//".
    return rest.size() > 2 && rest.compare(0, 2, "//") == 0 && rest[2] != '/';
}

bool OpenUrl(const std::string& url) {
    if (!IsAllowedWebUrl(url))
        return false;
    return UiServices::UrlOpen().Open(url);
}

bool OpenFileInFolder(const std::string& path, const std::string& folder,
                      const std::function<bool(const std::string&)>& confirm) {
    // With an error code, a missing path makes canonical report failure instead of throwing.
    std::error_code ec;
    // Links and ".." are resolved before the comparison; otherwise a link inside the folder could
    // lead to a file outside it.
    const fs::path file = fs::canonical(fs::path(path), ec);
    if (ec || !fs::is_regular_file(file, ec))
        return false;
    const fs::path root = fs::canonical(fs::path(folder), ec);
    if (ec || !fs::is_directory(root, ec))
        return false;
    // Inside means: the resolved root is a leading run of whole components of the resolved file.
    auto r = root.begin();
    auto f = file.begin();
    // Comparing whole components keeps /a/bc/x out of the folder /a/b, which a plain text prefix
    // would let in. The end of the file path is tested before it is dereferenced.
    for (; r != root.end(); ++r, ++f)
        if (f == file.end() || *r != *f)
            return false;
    if (f == file.end())
        return false;
    // An empty confirm function counts as a refusal.
    if (!confirm || !confirm(file.string()))
        return false;
    // This goes straight to the service because OpenUrl would reject the file scheme.
    return UiServices::UrlOpen().Open(
        QUrl::fromLocalFile(QString::fromStdString(file.string())).toString().toStdString());
}

bool SetClipboardText(const std::string& text) {
    UiServices::Clipboard().SetText(text);
    // SetText reports no outcome, so true does not prove that the clipboard changed.
    return true;
}

std::string GetClipboardText() {
    return UiServices::Clipboard().GetText();
}

bool IsClipboardTextAvailable() {
    return UiServices::Clipboard().HasText();
}

} // namespace vexa::ui
