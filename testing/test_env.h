#pragma once

#include <string>

namespace vexa::test {

// The staged installation tree of the build (read-only for tests).
const std::string& StageDir();

// The private installation tree of the running test, a copy of the staged conf/ and Resource/
// folders; VEXA_ROOT points here. Ends without a separator.
const std::string& RootDir();

// A private scratch folder of the running test, removed when the test ends.
const std::string& TempDir();

} // namespace vexa::test
