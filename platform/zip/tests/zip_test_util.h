#pragma once

#include <string>

// Archive fixtures of the zip tests; file helpers come from testing/file_helpers.h.
namespace vexa::zip::test {

// A small tree with XML, noise, a tiny file, an empty file, nested and empty folders.
void MakeSampleTree(const std::string& root);

} // namespace vexa::zip::test

namespace vexa::zip {
class ZipReader;
}

namespace vexa::zip::test {
// Extracts every entry into folder; false at the first failure.
bool ExtractAll(ZipReader& reader, const std::string& folder);
} // namespace vexa::zip::test
