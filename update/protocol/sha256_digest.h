#pragma once

#include <string>

// The SHA-256 digest of a file as 64 lower-case hex digits; empty when the file cannot be read.
std::string Sha256OfFile(const std::string& path);

// Whether a file matches a published hex digest (case ignored, blanks around it trimmed). A missing
// or empty digest never matches.
bool MatchesSha256(const std::string& path, const std::string& expectedHex);
