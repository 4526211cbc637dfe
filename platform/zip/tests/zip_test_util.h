#pragma once

#include "testing/file_helpers.h"

#include <string>

namespace vexa::zip::test {

using vexa::test::NoiseBytes;
using vexa::test::ReadBytes;
using vexa::test::ReadFile;
using vexa::test::RunTool;
using vexa::test::Snapshot;
using vexa::test::WriteFile;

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
