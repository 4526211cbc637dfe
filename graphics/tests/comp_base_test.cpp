/*
 * Checks how the base fields of a component travel: through line text, through XML, and through a
 * copy from one object to another. Line text is written to a temporary file and read back by Load,
 * which expects the header line to be consumed already; XML stays in memory as a CMarkup document.
 * CreateComp works one level up, looking for the next usable header in an open file and building
 * the component for its type. Successive calls on one file carry on where the last one stopped,
 * and the component types have to be registered before the first.
 */
#include "graphics/comp/comp_base.h"
#include "graphics/storage/rw_file_ex.h"
#include "map_test_components.h"
#include "platform/markup/markup.h"
#include "testing/file_helpers.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

using vexa::test::TempPath;
using vexa::test::WriteFile;

namespace {

// A line-text file holding text, open for reading.
struct TextFile {
    // Each instance writes to the same file name, so finish reading one before making the next.
    explicit TextFile(const std::string& text) {
        const std::string path = TempPath("comp.txt");
        WriteFile(path, text);
        file.Open(path, CRWFileEx::modeRead);
    }
    CRWFileEx file;
};

// The first block of a record without its OBJ line: object ID 4, the rectangle, four more values
// and the closing [END]. The cases append the second block to it.
constexpr const char* kRoot = "4\n1 2 3 4\n0\n1\n0\n1\n[END]\n";

} // namespace

TEST(CompBaseRecord, LineTextBlocks) {
    struct Case {
        const char* block;
        bool ok;
        uint32_t layer;
        int autoDelete;
        const char* url;
    };
    // The second block holds the layer and the optional delete flag on one line, then the URL
    // behind a "!". An empty block is valid and leaves the defaults, and extra lines before [END]
    // are skipped. A failed load keeps what it had read by then: without the "!" the layer is
    // still 7, and without the last [END] the URL is still "u".
    const Case cases[] = {
        {"[END]\n", true, 0, 0, ""},
        {"7 1\n!http://a b\n[END]\n", true, 7, 1, "http://a b"},
        {"7\n!\n[END]\n", true, 7, 0, ""},
        {"7 0\n!u\nextra line\n[END]\n", true, 7, 0, "u"},
        {"7 0\nno prefix\n[END]\n", false, 7, 0, ""},
        {"x 0\n!u\n[END]\n", false, 0, 0, ""},
        {"7 0\n!u\n", false, 7, 0, "u"},
    };
    for (const Case& c : cases) {
        TextFile f(std::string(kRoot) + c.block);
        CCompBase comp(52);
        EXPECT_EQ(comp.Load(f.file), c.ok) << c.block;
        EXPECT_EQ(comp.GetLayerID(), c.layer) << c.block;
        EXPECT_EQ(comp.GetAutoDeleteFlag(), c.autoDelete) << c.block;
        EXPECT_EQ(comp.GetURL(), c.url) << c.block;
    }
}

TEST(CompBaseRecord, SavedRecordsReadBack) {
    CCompBase comp(52);
    comp.SetObjectID(12);
    comp.SetLayerID(3);
    comp.SetAutoDeleteFlag(1);
    comp.SetURL("file:///x y");
    comp.SetNormalRect({1, 2, 3, 4});
    const std::string text = comp.GetSave();
    EXPECT_EQ(text, "OBJ 52\n12\n1 2 3 4\n0\n1\n0\n1\n[END]\n3 1\n!file:///x y\n[END]\n");

    TextFile f(text);
    std::string header;
    // Takes the "OBJ 52" line off the file, because Load begins at the object ID.
    f.file.ReadValidLine(header);
    CCompBase back(52);
    ASSERT_TRUE(back.Load(f.file));
    EXPECT_EQ(back.GetObjectID(), 12u);
    EXPECT_EQ(back.GetURL(), "file:///x y");
    EXPECT_EQ(back.GetAutoDeleteFlag(), 1);

    CMarkup xml;
    xml.AddElem("Component");
    xml.IntoElem();
    comp.SaveXml(xml);
    const std::string doc = xml.GetDoc();
    for (const char* name : {"LayerID", "AutoDeleteFlag", "URL"})
        EXPECT_NE(doc.find(name), std::string::npos) << name;
    // The document less one element, read into a fresh component.
    auto readWithout = [&doc](const std::string& element, CCompBase& comp) {
        std::string text = doc;
        // The element must match the saved text letter for letter, tags and value included. If it
        // is not found, erase throws std::out_of_range, so a change in the written form shows up
        // here.
        if (!element.empty())
            text.erase(text.find(element), element.size());
        CMarkup in(text);
        in.FindElem("Component");
        // LoadXml looks for its elements at the current level, so the reader has to stand inside
        // Component first.
        in.IntoElem();
        return comp.LoadXml(in);
    };
    CCompBase fromXml(52);
    ASSERT_TRUE(readWithout("", fromXml));
    EXPECT_EQ(fromXml.GetLayerID(), 3u);
    EXPECT_EQ(fromXml.GetURL(), "file:///x y");

    // AutoDeleteFlag is optional, LayerID and URL are not.
    CCompBase withoutFlag(52);
    EXPECT_TRUE(readWithout("<AutoDeleteFlag>1</AutoDeleteFlag>", withoutFlag));
    EXPECT_EQ(withoutFlag.GetAutoDeleteFlag(), 0);
    CCompBase withoutUrl(52);
    EXPECT_FALSE(readWithout("<URL>file:///x y</URL>", withoutUrl));
    CCompBase withoutLayer(52);
    EXPECT_FALSE(readWithout("<LayerID>3</LayerID>", withoutLayer));
}

TEST(CompBaseRecord, CopyObjectTakesBaseFields) {
    CCompBase from(1000), to(1000);
    from.SetObjectID(8);
    from.SetLayerID(4);
    from.SetAutoDeleteFlag(1);
    from.SetURL("u");
    from.SetFill(1);
    to.CopyObject(&from, false);
    EXPECT_EQ(to.GetLayerID(), 4u);
    EXPECT_EQ(to.GetAutoDeleteFlag(), 1);
    EXPECT_EQ(to.GetURL(), "u");
    // The fill was set on the source but is not among the fields copied. The object ID follows
    // only when the second argument is true.
    EXPECT_EQ(to.IsFill(), 0);
    EXPECT_EQ(to.GetObjectID(), 0u);
    to.CopyObject(&from, true);
    EXPECT_EQ(to.GetObjectID(), 8u);
}

TEST(CompBaseRecord, CreateCompHeaders) {
    maptest::RegisterTestComponents();
    // Only two headers here lead to a component. The first call passes the junk line, types 1005,
    // 68 and 10 and the OBJ without a number to reach the first "OBJ 52"; the second passes the
    // separator line; the third finds the end and returns null.
    TextFile f("junk line\nOBJ 1005\n9\n[END]\nOBJ 68\nOBJ 10\nOBJ\n[END]\nOBJ 52\n"
               "OV-OBJ-CATEGORY-SEPARATOR\nOBJ 52\n");
    std::unique_ptr<CCompBase> a(CCompBase::CreateComp(f.file, 0));
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->GetType(), 52);
    std::unique_ptr<CCompBase> b(CCompBase::CreateComp(f.file, 0));
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->GetType(), 52);
    EXPECT_EQ(CCompBase::CreateComp(f.file, 0), nullptr);

    // With 1 as the second argument SUB headers count instead of OBJ ones, so the "OBJ 52" after
    // the link yields null.
    TextFile nested("SUB 59\n[END]\nOBJ 52\n");
    std::unique_ptr<CCompBase> link(CCompBase::CreateComp(nested.file, 1));
    ASSERT_NE(link, nullptr);
    EXPECT_EQ(link->GetType(), 59);
    EXPECT_EQ(CCompBase::CreateComp(nested.file, 1), nullptr);
    // The registration is not tied to an object of this test, so it is cleared for the tests that
    // follow.
    maptest::ClearTestComponents();
}
