#pragma once

#include "platform/zip/zip_writer.h"

#include <string>

// The package writer's archive: local and central file headers carry "OV" in place of "PK".
class COVZipArchive : public vexa::zip::ZipWriter {
public:
    bool Create(const std::string& path) { return ZipWriter::Create(path, vexa::zip::HeaderForm::OV); }
};
