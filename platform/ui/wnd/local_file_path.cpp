#include "platform/ui/wnd/local_file_path.h"

#include <QByteArray>
#include <QUrl>

namespace vexa::ui {

std::string LocalFilePath(const QUrl& url) {
    if (!url.isLocalFile())
        return {};
    // A file on another host keeps the form the toolkit gives it.
    if (!url.host().isEmpty())
        return url.toLocalFile().toStdString();
    return QByteArray::fromPercentEncoding(url.path(QUrl::FullyEncoded).toLatin1()).toStdString();
}

} // namespace vexa::ui
