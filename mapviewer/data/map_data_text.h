#pragma once
// The stored text of a device data file: the bytes up to the first separator are the data, the bytes after
// it the note the user wrote. Files come from other machines, so the reading is defensive: any line end
// becomes CR LF, and bytes that are not UTF-8 are taken as the legacy code page.

#include <string>
#include <string_view>

namespace map_data {

// The separator between data and note inside a stored file.
inline constexpr std::string_view kNoteSeparator = "\r\n\r\n-- 0x#0x$0xa0xb0x$0x# --\r\n\r\n";

// Every line ends in CR LF: a lone LF gets a CR before it, a lone CR an LF after it, and a CR directly
// followed by another CR is dropped.
std::string NormaliseLineEnds(std::string_view bytes);

// The bytes converted to UTF-8 when they are not UTF-8 already (UTF-16 when a byte order mark says so, a
// UTF-8 mark dropped), then with their line ends normalised.
std::string DataFileTextFromBytes(std::string_view bytes);
// The same from a file read whole; empty for a file that is missing, empty or unreadable.
std::string ReadDataFileText(const std::string& path);

// Splits at the first separator; without one the whole text is data and the note is empty.
void SplitDataText(const std::string& text, std::string& data, std::string& note);

} // namespace map_data
