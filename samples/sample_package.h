#pragma once
// The sample map package shipped with the viewer, written with the libraries' own writers: three pages whose
// identifiers run against their file order (so the tabs come in another order than the files), one of them
// a layer-2 page, with devices of several types under their name labels, notes, device and interface property
// files, stored device data with a text link into it, a stored path over the core page and an attachment.

#include <string>

namespace vexa::samples {

// The pages: file name in "VexaMaps/" and page identifier.
struct SamplePage {
    const char* file;
    long long id;
};
inline constexpr SamplePage kSamplePages[] = {
    {"Access.l2map", 3},
    {"Branch.vexa", 2},
    {"Core.vexa", 1},
};

// Writes the pages and their companion folders below scratch (which must exist and be empty), then packs
// scratch into the package at packagePath ("OV" headers, the configured package password). Needs the
// graphics library started, a GUI application object and the installation's symbol catalogue. False when any file could not be written.
bool WriteSamplePackage(const std::string& scratch, const std::string& packagePath);

} // namespace vexa::samples
