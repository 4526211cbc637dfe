// The hyperlink icon profile and the symbol library file.

#include "graphics/symbol/file_store.h"
#include "graphics/symbol/symbol.h"
#include "platform/ui/testing/scripted_services.h"
#include "symbol_test_tree.h"

#include <gtest/gtest.h>

using namespace symbol_test;

namespace {

// Replaces the whole profile in the tree. It has to run before Init, which is what reads the file.
void WriteProfile(const std::string& icons) {
    vexa::test::WriteFile(SymbolRoot() + "Icon/IconProfile.xml", "<Icons>" + icons + "</Icons>");
}

std::string IconXml(const char* type, const char* name, const char* stencil) {
    return std::string("<Icon Type=\"") + type + "\"><IconName>" + name + "</IconName><StencilName>" + stencil +
           "</StencilName></Icon>";
}

} // namespace

TEST(SymbolIcons, ProfileRulesAndTheTypeZeroFallback) {
    Reset reset;
    Put("red30.emf", SymbolRoot() + "Icon/one.emf");
    // Each entry tries one rule. The second entry for type 1 loses to the first, an empty icon
    // name takes default.emf, "x7" is read as type 0, and type 5 names a file that is not there.
    WriteProfile(IconXml("1", "one.emf", "One") + IconXml("1", "default.emf", "Second") +
                 IconXml("2", "", "Given") + IconXml("x7", "one.emf", "Zero") + IconXml("5", "gone.emf", "Gone"));
    CIconManage* icons = CIconManage::Instance();
    ASSERT_TRUE(icons->Init());
    std::map<int, _ICON_INFO*> map = icons->GetMapIconInfo();
    ASSERT_EQ(map.size(), 3u); // 0, 1 and 2; the missing file drops type 5
    EXPECT_EQ(map[1]->stencilName, "One");
    EXPECT_EQ(map[2]->iconName, "default.emf");
    // The default picture brings its own stencil name, so the "Given" from the profile is dropped.
    EXPECT_EQ(map[2]->stencilName, "Earth");
    EXPECT_EQ(map[0]->stencilName, "Zero");

    // Type 9 is not in the profile, so the icon is built from the entry for type 0, yet it reports
    // the type that was asked for.
    std::unique_ptr<CIcon> icon = icons->CerateNewIconObject(9);
    ASSERT_NE(icon, nullptr);
    EXPECT_EQ(icon->GetType(), 9);
    EXPECT_EQ(icon->GetStencilName(), "Zero");
    // The pointers are equal: the icon uses the image held by the manager, not a copy.
    EXPECT_EQ(icon->GetImage(), icons->GetIconImageObject(0));
    // The plain image lookup takes no fallback to type 0, unlike the creation of an icon.
    EXPECT_EQ(icons->GetIconImageObject(9), nullptr);
    // One of the calls above has added an entry for type 9, so the map may now hold more types
    // than the profile gave. Destroy and a new Init bring it back to three.
    EXPECT_EQ(icons->GetMapIconInfo().count(9), 1u);

    icons->Destroy();
    EXPECT_TRUE(icons->GetMapIconInfo().empty());
    EXPECT_TRUE(icons->Init());
    EXPECT_EQ(icons->GetMapIconInfo().size(), 3u);
}

TEST(SymbolIcons, WithoutTypeZeroAnUnlistedTypeHasNoIcon) {
    Reset reset;
    Put("red30.emf", SymbolRoot() + "Icon/one.emf");
    WriteProfile(IconXml("1", "one.emf", "One"));
    // Init does not insist on an entry for type 0; without one there is merely nothing to fall
    // back to.
    ASSERT_TRUE(CIconManage::Instance()->Init());
    EXPECT_EQ(CIconManage::Instance()->CerateNewIconObject(4), nullptr);
}

TEST(SymbolIcons, AnIconIsReadWhenFirstAskedForAndOnlyOnce) {
    Reset reset;
    Put("red30.emf", SymbolRoot() + "Icon/one.emf");
    Put("red30.emf", SymbolRoot() + "Icon/two.emf");
    WriteProfile(IconXml("0", "one.emf", "Zero") + IconXml("1", "two.emf", "One"));
    CIconManage* icons = CIconManage::Instance();
    ASSERT_TRUE(icons->Init());
    // Init drops entries whose file is missing but reads no picture, so each entry starts with a
    // null image.
    for (const auto& [type, info] : icons->GetMapIconInfo())
        EXPECT_EQ(info->image, nullptr) << "read at start: " << type;

    vexa::ui::Image* zero = icons->GetIconImageObject(0);
    ASSERT_NE(zero, nullptr);
    EXPECT_GT(zero->GetWidth(), 0u);
    EXPECT_EQ(icons->GetIconImageObject(0), zero) << "kept";
    EXPECT_EQ(icons->GetMapIconInfo()[1]->image, nullptr) << "only the icon asked for";

    // A file gone after start-up leaves its type without an image, and no fallback is taken for it.
    std::filesystem::remove(SymbolRoot() + "Icon/two.emf");
    // Type 1 passed Init while its file was still there, so it remains listed. A listed type that
    // cannot be read gives null, and only an unlisted one, such as 7 below, is served by type 0.
    EXPECT_EQ(icons->GetIconImageObject(1), nullptr);
    EXPECT_EQ(icons->CerateNewIconObject(1), nullptr);
    std::unique_ptr<CIcon> fallback = icons->CerateNewIconObject(7);
    ASSERT_NE(fallback, nullptr);
    EXPECT_EQ(fallback->GetImage(), zero);
}

TEST(SymbolLibraryFile, CountRoundTripsAndBadFilesAreRefused) {
    std::string folder = vexa::test::TempPath("lib/");
    CSymbol a(0), b(0), c(0);
    std::vector<CSymbol*> three{&a, &b, &c};
    vexa::test::WriteFile(folder + "keep.txt", "");
    EXPECT_EQ(CFileStore::SaveSymbolLibrary(three, folder), 1);
    // Only the number of symbols is written and nothing of their contents, so reading the file
    // back gives three symbols that carry no data from a, b or c.
    EXPECT_EQ(vexa::test::ReadFile(folder + "SymbolLib.txt"),
              "#-#-#-#-#-#-#-#-#-#-#-#-#-#-#-#-#-#-#-#-#-#-#-#-#-#-#-#-#-#-#-#-#-#-#-#-#-#\n"
              "# save device symbol library, the number of symbol in this library is:\n  3\n");
    std::vector<std::unique_ptr<CSymbol>> read;
    EXPECT_EQ(CFileStore::ReadSymbolLibrary(read, folder), 1);
    EXPECT_EQ(read.size(), 3u);
    // An empty library is valid: it saves over the earlier file with success, a .bak stands beside
    // it afterwards, and it reads back as success with no symbols.
    EXPECT_EQ(CFileStore::SaveSymbolLibrary({}, folder), 1);
    EXPECT_TRUE(vexa::test::Exists(folder + "SymbolLib.txt.bak"));
    read.clear();
    EXPECT_EQ(CFileStore::ReadSymbolLibrary(read, folder), 1);
    EXPECT_TRUE(read.empty());

    // Comments without a count fail. A word in place of the count passes as an empty library, and
    // text after the number is ignored. Counts that are too large are refused with nothing
    // created, both 99999999 and a 24-digit number that no 64-bit integer can hold.
    struct Case {
        const char* text;
        int result;
        size_t count;
    } cases[] = {{"# only\n# comments\n", 0, 0}, {"# c\n  none\n", 1, 0}, {"  99999999\n", 0, 0},
                 {"  999999999999999999999999\n", 0, 0}, {"  2 extra\n", 1, 2}};
    for (const Case& c : cases) {
        vexa::test::WriteFile(folder + "SymbolLib.txt", c.text);
        read.clear();
        EXPECT_EQ(CFileStore::ReadSymbolLibrary(read, folder), c.result) << c.text;
        EXPECT_EQ(read.size(), c.count) << c.text;
    }
}

TEST(SymbolLibraryFile, MissingFileShowsTheMessageOnce) {
    vexa::ui::testing::ScriptedServices services;
    // The answer is queued before the call, because the read itself opens the message box when the
    // file is missing.
    services.messageBox.answers.push_back(vexa::ui::IDOK);
    std::vector<std::unique_ptr<CSymbol>> read;
    EXPECT_EQ(CFileStore::ReadSymbolLibrary(read, vexa::test::TempPath("none/")), 0);
    EXPECT_TRUE(read.empty());
    ASSERT_EQ(services.messageBox.asked.size(), 1u);
    EXPECT_EQ(services.messageBox.asked[0].text, "Unexpected error: cannot find the device symbol library!");
    EXPECT_EQ(services.messageBox.asked[0].type, vexa::ui::MB_OK);
}
