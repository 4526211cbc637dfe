// The images of one type folder: which files make image sets, the settings file, and image changes.

#include "graphics/symbol/image_controller.h"
#include "platform/markup/markup.h"
#include "symbol_test_tree.h"

#include <gtest/gtest.h>

#include <filesystem>

#include <unistd.h>

using namespace symbol_test;
namespace fs = std::filesystem;

namespace {

// copy_file is used without an overwrite option and throws if the target exists, so a test can
// call this once per type and must add its own pictures afterwards.
void CopyStates(const std::string& type) {
    fs::create_directories(TypeFolder(type));
    for (const auto& entry : fs::directory_iterator(Data("states")))
        fs::copy_file(entry.path(), TypeFolder(type) + entry.path().filename().string());
}

std::string Setting(const std::string& type) {
    return vexa::test::ReadFile(TypeFolder(type) + "Setting.xml");
}

} // namespace

TEST(SymbolImages, StateFilesMakeOneNameAndNamesHoldingASuffixAreNoImage) {
    Reset reset;
    CopyStates("Lab");
    CImageController controller;
    ASSERT_TRUE(controller.Init("Lab"));
    SymbolImageSets all = controller.GetAllImages();
    ASSERT_EQ(all.size(), 1u); // Core_Uplink holds "_Up"; Edge.png is no metafile
    // The outer key is the image name and the inner one the state flag: Router.emf is 1,
    // Router_Active.emf is 2 and Router_Down.emf is 512.
    const SymbolImageSet& set = all.at("router"); // names compare without case
    std::vector<int> flags;
    for (const auto& [flag, image] : set) {
        flags.push_back(flag);
        EXPECT_EQ(image->GetLastStatus(), vexa::ui::Ok);
    }
    EXPECT_EQ(flags, (std::vector<int>{1, 2, 512}));
    EXPECT_FALSE(controller.HasImage("Core_Uplink"));
    EXPECT_FALSE(controller.HasImage("MySettings"));
}

TEST(SymbolImages, FirstUseWritesTheDefaultSettings) {
    Reset reset;
    CopyStates("Lab");
    CImageController controller;
    controller.Init("Lab");
    EXPECT_FALSE(controller.IsLoaded());
    EXPECT_FALSE(fs::exists(TypeFolder("Lab") + "Setting.xml")) << "written on first use, not at Init";
    // This question is the first use: it loads the settings and, as there is no file yet, writes
    // one.
    EXPECT_EQ(controller.GetCurrentImageName(), "Lab");
    EXPECT_TRUE(controller.IsLoaded());
    CMarkup xml;
    ASSERT_TRUE(xml.SetDoc(Setting("Lab")));
    ASSERT_TRUE(xml.FindElem("Root"));
    xml.IntoElem();
    ASSERT_TRUE(xml.FindElem("Default"));
    EXPECT_EQ(xml.GetData(), "Lab");
    ASSERT_TRUE(xml.FindElem("Current"));
    // Current holds a key and not an image name. The Mapping below leads from that key to the
    // image, here from CurrentImage to Lab.
    EXPECT_EQ(xml.GetData(), "CurrentImage");
    ASSERT_TRUE(xml.FindElem("Mapping"));
    xml.IntoElem();
    ASSERT_TRUE(xml.FindElem("KeyName"));
    EXPECT_EQ(xml.GetData(), "CurrentImage");
    EXPECT_EQ(xml.GetAttrib("ImageName"), "Lab");
    EXPECT_FALSE(xml.FindElem("KeyName"));
}

TEST(SymbolImages, StateFilesAreFoundWhateverTheirCase) {
    Reset reset;
    CopyStates("Lab");
    // Name, suffix and extension all change case, and differently in the two files, yet they must
    // still join Router.emf in a single set.
    fs::rename(TypeFolder("Lab") + "Router_Active.emf", TypeFolder("Lab") + "ROUTER_active.EMF");
    fs::rename(TypeFolder("Lab") + "Router_Down.emf", TypeFolder("Lab") + "router_down.emf");
    CImageController controller;
    controller.Init("Lab");
    SymbolImageSet set;
    ASSERT_TRUE(controller.GetImages("Router", set));
    std::vector<int> flags;
    for (const auto& [flag, image] : set)
        flags.push_back(flag);
    EXPECT_EQ(flags, (std::vector<int>{1, 2, 512}));
}

TEST(SymbolImages, CleanupBeforeFirstUseAnswersAsAfterAnImmediateRead) {
    Reset reset;
    CopyStates("Lab");
    const std::string text = "<Root><Default>Router</Default><Current>Key2</Current></Root>";
    vexa::test::WriteFile(TypeFolder("Lab") + "Setting.xml", text);
    CImageController controller;
    controller.Init("Lab");
    // Nothing has read the settings at this point. The images are dropped, but the default name
    // and the current key must still answer from the file, as they would had Init read it at once.
    controller.CleanupData();
    EXPECT_FALSE(controller.HasImage("Router"));
    EXPECT_EQ(controller.GetDefaultImageName(), "Router");
    EXPECT_EQ(controller.GetCurrentKey(), "Key2");
    EXPECT_TRUE(controller.GetKeyMapping().empty());
    // A new Init reads the folder again.
    controller.Init("Lab");
    EXPECT_TRUE(controller.HasImage("Router"));
}

TEST(SymbolImages, SettingsWithCurrentBeforeDefaultStayUntouched) {
    Reset reset;
    CopyStates("Lab");
    // The elements are looked for in a fixed order, Default first and then Current, and the search
    // only moves forward. With the two swapped, Current already lies behind when it is wanted.
    const std::string text = "<Root><Current>Key2</Current><Default>Other</Default></Root>";
    vexa::test::WriteFile(TypeFolder("Lab") + "Setting.xml", text);
    CImageController controller;
    controller.Init("Lab");
    EXPECT_EQ(Setting("Lab"), text);
    // "Default" was read before the missing "Current" failed the load.
    EXPECT_EQ(controller.GetDefaultImageName(), "Other");
    EXPECT_EQ(controller.GetCurrentKey(), "CurrentImage");
    // The key falls back to the folder's own name, Lab, and not to the Other that was read as the
    // default.
    EXPECT_EQ(controller.GetImageName("CurrentImage"), "Lab");
}

TEST(SymbolImages, ChangeImageAndDeleteImageFollowTheirRules) {
    Reset reset;
    CopyStates("Lab");
    fs::copy_file(Data("states/Router.emf"), TypeFolder("Lab") + "Spare.emf");
    CImageController controller;
    controller.Init("Lab");
    EXPECT_TRUE(controller.ChangeImage("Key", "Spare", false));
    std::string saved = Setting("Lab");
    EXPECT_FALSE(controller.ChangeImage("Key", "Spare", false)); // same image: nothing written
    EXPECT_EQ(Setting("Lab"), saved);

    EXPECT_FALSE(controller.DeleteImage("Lab", "", true)); // the default image stays
    // Deleting an image removes its file and moves the keys that pointed to it back to the
    // default, so Key goes from Spare to Lab.
    EXPECT_TRUE(controller.DeleteImage("Spare", "", true));
    EXPECT_FALSE(fs::exists(TypeFolder("Lab") + "Spare.emf"));
    EXPECT_EQ(controller.GetImageName("Key"), "Lab");
    EXPECT_EQ(controller.GetDeletedImageNames(), (std::set<std::string>{"Spare"}));

    // A deleted name whose file comes back is deleted again by the next controller of the folder.
    fs::copy_file(Data("states/Router.emf"), TypeFolder("Lab") + "Spare.emf");
    // The second controller shares nothing with the first but the folder, so the list of deleted
    // names has to come from what was saved there.
    CImageController again;
    again.Init("Lab");
    EXPECT_FALSE(again.HasImage("Spare"));
    EXPECT_FALSE(fs::exists(TypeFolder("Lab") + "Spare.emf"));
    // Adding it takes it off the list; a flag outside the table is ignored.
    EXPECT_TRUE(again.AddImage("Spare", {{1, Data("states/Router.emf")}, {3, Data("states/Router.emf")}}));
    EXPECT_TRUE(again.HasImage("Spare"));
    EXPECT_TRUE(again.GetDeletedImageNames().empty());
    // A picture copied for the ignored flag 3 would raise this count.
    EXPECT_EQ(vexa::test::FolderNames(TypeFolder("Lab")).size(), 7u);
}

TEST(SymbolImages, IosSwitchKeepsItsL3ImageAndCurrentImagesFallBackToTheDefault) {
    Reset reset;
    CImageController controller;
    controller.Init("Cisco IOS Switch");
    // This type protects a second image besides the one that bears its name, and the comparison
    // ignores case.
    EXPECT_TRUE(controller.IsDefaultImage("l3 ios SWITCH"));
    EXPECT_FALSE(controller.DeleteImage("L3 IOS Switch", "", true));
    // An empty key stands for the current one. It now points to a name without files, so
    // GetCurrentImages has to turn to the default and report that name.
    controller.ChangeImage("", "Missing", false);
    SymbolImageSet set;
    std::string name;
    EXPECT_TRUE(controller.GetCurrentImages(set, name));
    EXPECT_EQ(name, "Cisco IOS Switch");
    // Neither the current nor the default image has a set: false, naming the default.
    CopyStates("Lab");
    CImageController lab;
    // Lab's pictures are all called something else, so the default image, named after the folder,
    // has no set either.
    lab.Init("Lab");
    lab.ChangeImage("", "Missing", false);
    EXPECT_FALSE(lab.GetCurrentImages(set, name));
    EXPECT_EQ(name, "Lab");
}

TEST(SymbolImages, ReadOnlyFolderFailsQuietly) {
    Reset reset;
    CopyStates("Lab");
    fs::permissions(TypeFolder("Lab"), fs::perms::owner_read | fs::perms::owner_exec);
    // Asked after the permissions have changed, so that it tells what this user can really do in
    // the folder.
    bool writable = ::access(TypeFolder("Lab").c_str(), W_OK) == 0; // root writes anyway
    CImageController controller;
    EXPECT_TRUE(controller.Init("Lab"));
    // Counts as a first use, so the settings would be written here. A folder that refuses the
    // write must not cost the answer.
    EXPECT_TRUE(controller.HasImage("Router"));
    EXPECT_EQ(fs::exists(TypeFolder("Lab") + "Setting.xml"), writable);
    // Gives the rights back, so the folder can be refilled or removed later. The checks above are
    // EXPECT and not ASSERT, so a failure still reaches this line.
    fs::permissions(TypeFolder("Lab"), fs::perms::owner_all);
}
