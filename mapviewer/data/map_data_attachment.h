#pragma once
// Opening a file attached to a map page. Attachments come with packages from anywhere, so they open only
// as documents: the file must be a regular file inside the page's attachment folder (links resolved), must
// not be executable nor a desktop launcher, and the user confirms first. A ".net" file opens in the
// desktop's plain-text application, started with an argument vector; anything else goes to the desktop's
// opener for its type.

#include <string>
#include <vector>

namespace map_data {

// Opens the attachment `name` of the page; shows the reason in a "Vexa Reader" box when it cannot be
// opened. True when it was handed on; false when refused, declined or failed.
bool OpenAttachment(const std::string& mapFullName, const std::string& name);

// The program and arguments that open a plain-text file in the desktop's text application.
std::vector<std::string> PlainTextOpenCommand(const std::string& path);

} // namespace map_data
