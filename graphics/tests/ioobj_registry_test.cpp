/*
 * Exercises the registry that maps a tag string to a creator function, and the reading of tagged
 * objects built on it. Reading takes two steps: IOObj::ReadFromFile consumes the tag line and
 * returns a new empty object, then the object's own Load consumes its lines up to the end flag,
 * which leaves the file at the next tag. An unregistered tag or the end of the file gives null and
 * so ends a reading loop. The registry is one shared instance, so each test has to take out what
 * it put in. The last test does the same with the library's own tags through InitGraphics and
 * ExitGraphics.
 */
#include "graphics/ioobj/io_obj.h"
#include "graphics/ioobj/io_obj_create_entries.h"
#include "graphics/module/graphics_module.h"
#include "graphics/storage/map_storage_helper.h"
#include "graphics/storage/rw_file_ex.h"
#include "platform/markup/markup.h"
#include "testing/file_helpers.h"

#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>

namespace {

constexpr const char* kTag = "OV-OBJ-TAG-TEST-COUNTER";

// A tagged object holding one number.
class CTestCounter : public IOObj {
public:
    int value = 0;

    // Has the signature the registry stores. The object returned belongs to the caller.
    static IOObj* CreateIOObj() { return new CTestCounter; }

    // Starts after the tag line, which ReadFromFile has already consumed. The first line has to
    // hold the number; if the block ends before it or the text is no number, the load fails.
    bool Load(CRWFileEx& file) override {
        std::istringstream line;
        bool endFound = false;
        if (!MapStorageHelper::ReadLine(file, line, endFound) || !(line >> value))
            return false;
        // Skips further lines up to the end flag. ReadLine returns false both there and at the end
        // of the file, and endFound tells the two apart, so a block without its end flag is
        // rejected.
        while (MapStorageHelper::ReadLine(file, line, endFound)) {
        }
        return endFound;
    }
    bool LoadXml(CMarkup& xml) override { return xml.GetData("Value", value); }
    bool Save(std::ostream& out) override {
        // The base class writes the tag line, which has to come first because ReadFromFile looks
        // for it before anything else.
        if (!IOObj::Save(out))
            return false;
        out << value << "\n";
        MapStorageHelper::AddEndFlag(out);
        return true;
    }
    bool SaveXml(CMarkup& xml) override { return IOObj::SaveXml(xml) && xml.AddElem("Value", value); }
    const char* ObjectTag() override { return kTag; }
};

// Serves as a second creator with a different address. The tests compare the pointer and do not
// call it.
IOObj* CreateOther() {
    return nullptr;
}

// Registers the test class for the test's duration.
class IOObjRegistryTest : public ::testing::Test {
protected:
    // Registers on construction and unregisters on destruction. The test framework builds a new
    // fixture for each test, so the tag is present at the start of each one.
    IOObjAutoRegister reg{kTag, &CTestCounter::CreateIOObj};
    IOObjCreateEntries* registry = IOObjCreateEntries::Instance();

    // Uses the same file name on each call, so a later page replaces an earlier one. A reader
    // should be finished with one page before the next is written.
    std::string Page(const std::string& content) {
        const std::string path = vexa::test::TempPath("page.txt");
        vexa::test::WriteFile(path, content);
        return path;
    }
};

TEST_F(IOObjRegistryTest, FirstRegistrationStaysUntilRemoved) {
    EXPECT_EQ(registry->GetEntry(kTag), &CTestCounter::CreateIOObj);
    registry->Register(kTag, &CreateOther);
    EXPECT_EQ(registry->GetEntry(kTag), &CTestCounter::CreateIOObj);
    {
        // A dropped duplicate takes nothing with it when it goes.
        IOObjAutoRegister duplicate(kTag, &CreateOther);
    }
    EXPECT_EQ(registry->GetEntry(kTag), &CTestCounter::CreateIOObj);

    registry->UnRegister(kTag);
    EXPECT_EQ(registry->GetEntry(kTag), nullptr);
    registry->UnRegister(kTag); // absent: nothing happens
    registry->Register(kTag, &CreateOther);
    EXPECT_EQ(registry->GetEntry(kTag), &CreateOther);
    // Leaves the tag absent, so the foreign creator cannot leak into the next test and the
    // fixture's guard finds nothing left to remove.
    registry->UnRegister(kTag);
}

TEST_F(IOObjRegistryTest, AutoRegisterLeavesWithItsObject) {
    const char* tag = "OV-OBJ-TAG-TEST-SCOPED";
    {
        IOObjAutoRegister scoped(tag, &CTestCounter::CreateIOObj);
        EXPECT_NE(registry->GetEntry(tag), nullptr);
    }
    EXPECT_EQ(registry->GetEntry(tag), nullptr);
}

// The body after each tag line is valid, so null can only come from the tag comparison, which
// neither trims blanks nor ignores case.
TEST_F(IOObjRegistryTest, ReadFromFileFindsOnlyTheExactTag) {
    const std::string cases[] = {
        "ov-obj-tag-test-counter", // letter case differs
        std::string(kTag) + " ",   // trailing blank
        std::string(" ") + kTag,   // leading blank
        "OV-OBJ-TAG-TEST-COUNTE",  // prefix only
    };
    for (const std::string& tagLine : cases) {
        CRWFileEx file(Page(tagLine + "\n5\n[END]\n"), CRWFileEx::modeRead);
        EXPECT_EQ(IOObj::ReadFromFile(file), nullptr) << "'" << tagLine << "'";
    }
}

TEST_F(IOObjRegistryTest, LineTextObjectsReadUntilAnUnknownTag) {
    CTestCounter a, b;
    a.value = 7;
    b.value = -3;
    std::ostringstream out;
    // A comment line and an empty line in front of the first tag have to be skipped by the reader.
    out << "# tagged objects\n\n";
    ASSERT_TRUE(a.Save(out));
    ASSERT_TRUE(b.Save(out));
    out << "OV-OBJ-TAG-UNKNOWN\n";
    CRWFileEx file(Page(out.str()), CRWFileEx::modeRead);

    std::vector<int> values;
    // Each pass owns a new object and deletes it at the end of the pass. Load has to succeed
    // before the next read, otherwise the reader would meet the object's data where it expects a
    // tag.
    while (std::unique_ptr<IOObj> obj{IOObj::ReadFromFile(file)}) {
        ASSERT_TRUE(obj->Load(file));
        values.push_back(static_cast<CTestCounter&>(*obj).value);
    }
    EXPECT_EQ(values, (std::vector<int>{7, -3}));
    EXPECT_EQ(IOObj::ReadFromFile(file), nullptr); // end of the file
}

TEST_F(IOObjRegistryTest, CrlfPagesReadAlike) {
    CRWFileEx file(Page(std::string(kTag) + "\r\n12\r\n[END]\r\n"), CRWFileEx::modeRead);
    std::unique_ptr<IOObj> obj{IOObj::ReadFromFile(file)};
    ASSERT_NE(obj, nullptr);
    EXPECT_TRUE(obj->Load(file));
    EXPECT_EQ(static_cast<CTestCounter&>(*obj).value, 12);
}

TEST_F(IOObjRegistryTest, XmlObjectStartsWithItsTag) {
    CTestCounter a;
    a.value = 9;
    CMarkup xml;
    xml.AddElem("Ioobj");
    xml.SetAttrib("Tag", a.ObjectTag());
    xml.IntoElem();
    ASSERT_TRUE(a.SaveXml(xml));

    CMarkup in(xml.GetDoc());
    ASSERT_TRUE(in.FindElem("Ioobj"));
    IOObjCreateEntries::Creator create = registry->GetEntry(in.GetAttrib("Tag").c_str());
    ASSERT_NE(create, nullptr);
    std::unique_ptr<IOObj> obj{create()};
    in.IntoElem();
    ASSERT_TRUE(in.FindElem());
    EXPECT_EQ(in.GetTagName(), "Tag");
    EXPECT_EQ(in.GetData(), kTag);
    // FindElem moved the position onto the Tag child, so the walk starts over and LoadXml begins
    // from the top of the Ioobj element.
    in.ResetPos();
    in.FindElem("Ioobj");
    in.IntoElem();
    ASSERT_TRUE(obj->LoadXml(in));
    EXPECT_EQ(static_cast<CTestCounter&>(*obj).value, 9);
}

// One ExitGraphics undoes two InitGraphics calls, so the calls are not counted. The second round
// shows that the library can be started again after an exit, and the extra exit at the end of a
// round has to be harmless.
TEST(GraphicsModuleTest, InitRegistersTheLibrarysTagsAndExitRemovesThem) {
    IOObjCreateEntries* registry = IOObjCreateEntries::Instance();
    for (int round = 0; round < 2; ++round) {
        InitGraphics();
        InitGraphics(); // a second call changes nothing
        for (const IOObjTagEntry& entry : GraphicsTagEntries())
            EXPECT_EQ(registry->GetEntry(entry.tag), entry.creator) << entry.tag;
        ExitGraphics();
        for (const IOObjTagEntry& entry : GraphicsTagEntries())
            EXPECT_EQ(registry->GetEntry(entry.tag), nullptr) << entry.tag;
        ExitGraphics();
    }
}

} // namespace
