#pragma once
// The per-test installation tree as the symbol tests shape it: folders of the symbol image tree, fixture
// pictures copied into them, the fixture catalog, and the catalogues reset between tests.

#include "core/catalog/device_factory.h"
#include "core/settings/ov_environment.h"
#include "graphics/symbol/icon_manage.h"
#include "graphics/symbol/symbol_manager.h"
#include "testing/file_helpers.h"

#include <filesystem>
#include <string>

namespace symbol_test {

inline std::string Data(const std::string& rel) {
    return std::string(VEXA_TEST_DATA_DIR) + "/symbol/" + rel;
}

inline std::string SymbolRoot() {
    return vexa::test::RootDir() + "/Resource/SymbolImage/";
}

inline std::string TypeFolder(const std::string& type) {
    return SymbolRoot() + "Vectorgraph/" + type + "/";
}

// Copies a fixture picture to a file of the tree, creating its folders.
inline void Put(const std::string& picture, const std::string& target) {
    std::filesystem::create_directories(std::filesystem::path(target).parent_path());
    std::filesystem::copy_file(Data("pictures/" + picture), target,
                               std::filesystem::copy_options::overwrite_existing);
}

// Empties the catalogues and the catalog so that each test starts from the files alone.
struct Reset {
    Reset() { Clear(); }
    ~Reset() { Clear(); }
    static void Clear() {
        CSymbolManager::Destroy();
        CIconManage::Instance()->Destroy();
        OVDeviceFactory::Destory();
        OVEnvironment::Instance()->GetCurrentVersion().SetRunModel(OVVersion_Reader);
        OVEnvironment::Instance()->SetShareWorkspace(false);
    }
};

inline bool LoadFixtureCatalog() {
    return OVDeviceFactory::Instance()->ReloadDeviceTypes(Data("catalog/"), true);
}

} // namespace symbol_test
