#include "platform/os/install_root.h"
#include "testing/test_env.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

TEST(InstallRoot, FollowsTheEnvironmentOverride) {
    EXPECT_EQ(vexa::os::InstallRoot(), vexa::test::RootDir() + "/");
    setenv("VEXA_ROOT", "/opt/vexa/", 1);
    EXPECT_EQ(vexa::os::InstallRoot(), "/opt/vexa/");
}

TEST(InstallRoot, WithoutOverrideIsTheParentOfTheModuleFolder) {
    unsetenv("VEXA_ROOT");
    std::string module = vexa::os::ModuleFolder();
    std::string root = vexa::os::InstallRoot();
    ASSERT_EQ(root.back(), '/');
    EXPECT_EQ(module.rfind(root, 0), 0u);
    EXPECT_EQ(module.find('/', root.size()), module.size() - 1);
}

} // namespace
