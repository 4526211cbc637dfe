#pragma once
// Opening a file attached to a map page. Attachments come with packages from anywhere, so they open only
// as documents: the file must be a regular file inside the page's attachment folder (links resolved), must
// not be executable nor a desktop launcher, its content must be a document, picture or text type of a
// fixed list (IsOpenableDocument), and the user confirms first. A ".net" file opens in the desktop's
// plain-text application, started with an argument vector; anything else goes to the desktop's opener for
// its type.

#include <string>
#include <vector>

namespace map_data {

// Opens the attachment `name` of the page; shows the reason in a "Vexa Reader" box when it cannot be
// opened. True when it was handed on; false when refused, declined or failed.
bool OpenAttachment(const std::string& mapFullName, const std::string& name);

// True when the file's content, as shared-mime-info recognises it, is a document, picture or text type of
// the allow-list, and its name does not claim a type outside that list. The content decides: a program or
// a script is refused whatever it is called. An office document recognised only as a zip container by its
// content passes when its name says which document it is.
bool IsOpenableDocument(const std::string& path);

// The message shown for a file that is no document, picture or text.
std::string NotADocumentText(const std::string& name);

// The program and arguments that open a plain-text file in the desktop's text application.
std::vector<std::string> PlainTextOpenCommand(const std::string& path);

} // namespace map_data
