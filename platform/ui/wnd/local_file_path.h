#pragma once
// The path a local file URL names, as the bytes the file system knows it by. The desktop percent-encodes a
// dropped file's name byte for byte; a name that is not UTF-8 (a legacy code page's) must not be read back
// as text, which would turn its letters into replacement characters.

#include <string>

class QUrl;

namespace vexa::ui {

// Empty when the URL is no local file.
std::string LocalFilePath(const QUrl& url);

} // namespace vexa::ui
