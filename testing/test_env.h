#pragma once

#include <string>

namespace vexa::test {

// The staged installation tree of the build (read-only for tests).
const std::string& StageDir();

// The private installation tree of the running test, a copy of the staged conf/ and Resource/
// folders; VEXA_ROOT points here. Ends without a separator.
const std::string& RootDir();

// A folder of the source tree, given relative to its root. Test programs name their data folder
// through VEXA_TEST_DATA_DIR, which calls this: no compile command carries the source tree's
// location, so a clone in another folder reuses the compiler cache.
std::string SourcePath(const char* relative);

// A private scratch folder of the running test, removed when the test ends.
const std::string& TempDir();

} // namespace vexa::test
