#pragma once

#include <string>

// Base64 with the standard alphabet and '=' fill.
std::string base64_encode(const unsigned char* data, unsigned int length);

// Decodes up to the end of the text or the first '=', whichever comes first. Characters outside
// the alphabet are not skipped: they count as the value 0 and keep their place in the group, so a
// text broken into lines decodes wrongly. A final lone character gives nothing.
std::string base64_decode(const std::string& text);
