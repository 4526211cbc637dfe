/*
 * Exercises DeviceListData: its saving and loading as a file or as base64 text, and the adding,
 * deleting and finding of entries in its two lists. Round-trip tests fill a group, save it, load
 * it into a fresh object and compare the two field by field. Input that Save would not produce,
 * such as older versions and damaged data, is assembled byte by byte with Bytes and handed to Load
 * or LoadFromString. The list tests touch no files and check return codes, set contents and
 * recorded sizes.
 */
#include "networkmodel/tables/device_list_data.h"

#include "core/base/ov_guid2.h"
#include "core/codec/base64.h"
#include "testing/file_helpers.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using vexa::test::Exists;
using vexa::test::ReadFile;
using vexa::test::TempPath;
using vexa::test::WriteFile;

// Group file bytes written by hand: little-endian numbers and counted texts.
struct Bytes {
    // Calls append here in file order, so a chain has to name the items in the order the loader
    // reads them.
    std::string data;
    // Appends four bytes, lowest first: 300 is 0x12C and becomes 2C 01 00 00. The cast to unsigned
    // makes the shifts well defined for negative values, so -1 becomes four FF bytes.
    Bytes& Int(int32_t v) {
        for (int i = 0; i < 4; ++i)
            data += static_cast<char>((static_cast<uint32_t>(v) >> (8 * i)) & 0xFF);
        return *this;
    }
    // A tag is a number with a single bit set, written like any other number: Tag(31) gives 00 00
    // 00 80. The shift starts from 1u because bit 31 does not fit a signed 1.
    Bytes& Tag(int bit) { return Int(static_cast<int32_t>(1u << bit)); }
    // The count includes the closing NUL: "G" is written as the number 2, then 'G', then a zero
    // byte.
    Bytes& CText(const std::string& text) {
        return Int(static_cast<int32_t>(text.size() + 1)).Raw(text + '\0');
    }
    // Takes bytes as they are, with no count or NUL, so a case can pair a false length with
    // whatever data it likes.
    Bytes& Raw(const std::string& bytes) {
        data += bytes;
        return *this;
    }
    // Items 2 to 8: name, description, use-colour, colour, count, type, system-created.
    Bytes& Head(const std::string& name, int count) {
        // The count is only what the head claims; the caller adds the matching Entry calls, or
        // leaves them out to make a damaged file.
        return Tag(31)
            .CText(name)
            .Tag(30)
            .CText("about")
            .Tag(29)
            .Int(1)
            .Tag(28)
            .Int(0xFF00)
            .Tag(27)
            .Int(count)
            .Tag(26)
            .Int(5)
            .Tag(25)
            .Int(1);
    }
    Bytes& Entry(const std::string& name, int type) { return Tag(24).CText(name).Int(type); }
};

// Sets fields away from plain defaults so that one lost in a round trip shows up. R2 goes into
// both lists, so the main list holds R1 and R2 and the second holds R2 and SW9: both sizes are 2.
DeviceListData FullGroup() {
    DeviceListData g("Core", "core routers");
    g.SetUseColor(true);
    g.SetColor(0x00FF8040);
    g.SetType(4);
    g.SetIsSystemCreate(true);
    g.SetPublic(true);
    g.SetGroupIDInDB(77);
    g.AddDeviceEntry2(DeviceEntry("R1", 2001), DeviceListData::kMainList);
    g.AddDeviceEntry2(DeviceEntry("R2", 2002), DeviceListData::kBothLists);
    g.AddDeviceEntry2(DeviceEntry("SW9", 3001), DeviceListData::kSecondList);
    g.SetDyString("vendor = x");
    g.SetDyContainerType(3);
    g.SetDyContainerData({{2, "b"}, {1, "z"}, {1, "a"}});
    return g;
}

// Compares recorded sizes and actual set contents separately, because the two can differ, as after
// LoadHead. Type is compared explicitly since the lists match entries by name alone.
void ExpectSameGroup(DeviceListData& a, DeviceListData& b) {
    EXPECT_EQ(a.GetName(), b.GetName());
    EXPECT_EQ(a.GetDescription(), b.GetDescription());
    EXPECT_EQ(a.GetUseColor(), b.GetUseColor());
    EXPECT_EQ(a.GetColor(), b.GetColor());
    EXPECT_EQ(a.GetSize(), b.GetSize());
    EXPECT_EQ(a.GetSecondSize(), b.GetSecondSize());
    EXPECT_EQ(a.GetType(), b.GetType());
    EXPECT_EQ(a.IsSystemCreate(), b.IsSystemCreate());
    EXPECT_EQ(a.IsPublic(), b.IsPublic());
    EXPECT_EQ(a.GetGroupIDInDB(), b.GetGroupIDInDB());
    EXPECT_EQ(a.GetDyString(), b.GetDyString());
    EXPECT_EQ(a.GetDyContainerType(), b.GetDyContainerType());
    EXPECT_EQ(a.GetDyContainerData(), b.GetDyContainerData());
    for (int list : {DeviceListData::kMainList, DeviceListData::kSecondList}) {
        const DeviceListData::DeviceSet& x = a.GetDeviceList2(list);
        const DeviceListData::DeviceSet& y = b.GetDeviceList2(list);
        // Must come before the walk: the loop tests only i against its end, so a shorter y would
        // send j past its own. A failure here leaves this helper but not the calling test.
        ASSERT_EQ(x.size(), y.size());
        for (auto i = x.begin(), j = y.begin(); i != x.end(); ++i, ++j) {
            EXPECT_EQ(i->name, j->name);
            EXPECT_EQ(i->type, j->type);
        }
    }
}

TEST(GroupFile, SavedAndLoadedThroughFileAndText) {
    DeviceListData saved = FullGroup();
    OVGuid2 id;
    const std::string path = TempPath("group.dat");
    ASSERT_TRUE(saved.Save(path, id));
    DeviceListData fromFile;
    ASSERT_TRUE(fromFile.Load(path, id));
    ExpectSameGroup(saved, fromFile);

    std::string text;
    ASSERT_TRUE(saved.SaveToString(text, id));
    // The text form is the base64 of exactly the bytes that Save puts in the file, so both forms
    // share one layout.
    EXPECT_EQ(base64_decode(text), ReadFile(path));
    DeviceListData fromText;
    ASSERT_TRUE(fromText.LoadFromString(text, id));
    ExpectSameGroup(saved, fromText);

    EXPECT_FALSE(DeviceListData().LoadFromString("not a group at all", id));
    EXPECT_FALSE(DeviceListData().Load("", id));
    EXPECT_FALSE(DeviceListData().Load(TempPath("missing.dat"), id));
}

// LoadHead reads as far as the public flag and group id but fills neither list. GetSize then
// reports the count stored in the file, 2, while the main set is empty, so the size must not be
// used as a promise of entries.
TEST(GroupFile, LoadHeadGivesTheCountWithoutDevices) {
    DeviceListData saved = FullGroup();
    OVGuid2 id;
    const std::string path = TempPath("head.dat");
    ASSERT_TRUE(saved.Save(path, id));
    DeviceListData head;
    ASSERT_TRUE(head.LoadHead(path, id));
    EXPECT_EQ(head.GetName(), "Core");
    EXPECT_EQ(head.GetSize(), 2);
    EXPECT_EQ(head.GetGroupIDInDB(), 77);
    EXPECT_TRUE(head.IsPublic());
    EXPECT_TRUE(head.GetDeviceList2(DeviceListData::kMainList).empty());
    EXPECT_TRUE(head.GetDeviceList2(DeviceListData::kSecondList).empty());
}

// Older files: version 300 ends after the main list; a versionless one starts with the name's tag.
TEST(GroupFile, OlderVersionsLoad) {
    OVGuid2 id;
    // Filled beforehand so that a field the old file lacks can be told from one that was loaded:
    // the second list, the dynamic text and, where absent, the flag and id must survive the load.
    DeviceListData untouched;
    untouched.AddDeviceEntry2(DeviceEntry("KEEP", 1), DeviceListData::kSecondList);
    untouched.SetDyString("dyn");
    untouched.SetPublic(true);
    untouched.SetGroupIDInDB(9);

    struct Case {
        const char* what;
        std::string bytes;
        bool isPublic;
        int groupId;
    };
    // Version 300 applies its public flag, turning true into false, but its stored id of -1 leaves
    // the 9 in place. A versionless file takes both when present, so there the id does become -1;
    // without them the earlier true and 9 remain.
    const Case cases[] = {
        {"version 300", Bytes().Int(300).Head("G", 1).Tag(22).Int(0).Tag(21).Int(-1).Entry("R1", 7).data,
         false, 9},
        {"no version, no public flag or id", Bytes().Head("G", 1).Entry("R1", 7).data, true, 9},
        {"no version, with public flag and id",
         Bytes().Head("G", 1).Tag(22).Int(1).Tag(21).Int(-1).Entry("R1", 7).data, true, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case starts from a new copy, so values loaded by one cannot leak into the next.
        DeviceListData g = untouched;
        const std::string path = TempPath("old.dat");
        WriteFile(path, c.bytes);
        ASSERT_TRUE(g.Load(path, id));
        EXPECT_EQ(g.GetName(), "G");
        EXPECT_EQ(g.GetDescription(), "about");
        EXPECT_TRUE(g.GetUseColor());
        EXPECT_EQ(g.GetColor(), 0xFF00u);
        EXPECT_EQ(g.GetType(), 5);
        EXPECT_TRUE(g.IsSystemCreate());
        EXPECT_EQ(g.IsPublic(), c.isPublic);
        EXPECT_EQ(g.GetGroupIDInDB(), c.groupId);
        // Stops the test if the list is empty, since the next check dereferences begin().
        ASSERT_EQ(g.GetDeviceList2(DeviceListData::kMainList).size(), 1u);
        EXPECT_EQ(g.GetDeviceList2(DeviceListData::kMainList).begin()->type, 7);
        EXPECT_EQ(g.GetDeviceList2(DeviceListData::kSecondList).size(), 1u);
        EXPECT_EQ(g.GetDyString(), "dyn");
    }
    // A versionless file may end with its head.
    DeviceListData g;
    WriteFile(TempPath("bare.dat"), Bytes().Head("G", 0).data);
    EXPECT_TRUE(g.Load(TempPath("bare.dat"), id));
}

// Wrong tags, damaged lengths and counts fail the read; what came before stays.
TEST(GroupFile, DamagedFilesFail) {
    OVGuid2 id;
    const std::string big(1024, 'n');
    struct Case {
        const char* what;
        std::string bytes;
    };
    // Each case breaks one spot in otherwise well-formed data. The 5000-byte name has all its
    // bytes present, so its length does not run past the end, whereas the 900-byte one has a
    // single byte behind it. The huge counts and lengths, up to 0x7FFFFFFF, must end in a failed
    // read when the data runs out.
    const Case cases[] = {
        {"description tag without its bit", Bytes().Int(320).Tag(31).CText("G").Tag(29).data},
        {"public tag missing", Bytes().Int(320).Head("G", 0).Tag(21).Int(1).data},
        {"entry tag missing",
         Bytes().Int(320).Head("G", 1).Tag(22).Int(1).Tag(21).Int(1).Tag(23).CText("R").Int(1).data},
        {"name of 1024 bytes", Bytes().Int(320).Tag(31).CText(big).data},
        {"name length above the buffer",
         Bytes().Int(320).Tag(31).Int(5000).Raw("G").Raw(std::string(4999, '\0')).data},
        {"name length past the end", Bytes().Int(320).Tag(31).Int(900).Raw("G").data},
        {"negative length", Bytes().Int(320).Tag(31).Int(-4).data},
        {"huge device count", Bytes().Int(320).Head("G", 0x7FFFFFFF).Tag(22).Int(1).Tag(21).Int(1).data},
        {"second list count past the end",
         Bytes().Int(320).Head("G", 0).Tag(22).Int(1).Tag(21).Int(1).Int(0x7FFFFFFF).Int(0x7FFFFFF0).data},
        {"dynamic text past the end",
         Bytes().Int(320).Head("G", 0).Tag(22).Int(1).Tag(21).Int(1).Int(0).Int(1 << 30).data},
        {"truncated number", Bytes().Int(320).Head("G", 0).Raw("\x01\x02").data},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        DeviceListData g;
        // Pointer and size are passed together because the data is full of zero bytes, which would
        // cut short a C string.
        EXPECT_FALSE(g.LoadFromString(base64_encode(reinterpret_cast<const unsigned char*>(c.bytes.data()),
                                                    static_cast<unsigned>(c.bytes.size())),
                                      id));
    }
    // Tag 29 stands where the description's tag 30 belongs, so loading stops after the name. The
    // name is already stored in the object by then: a failed Load does not restore the earlier
    // state.
    DeviceListData partial;
    const std::string stopped = Bytes().Int(320).Tag(31).CText("Kept").Tag(29).data;
    WriteFile(TempPath("stopped.dat"), stopped);
    EXPECT_FALSE(partial.Load(TempPath("stopped.dat"), id));
    EXPECT_EQ(partial.GetName(), "Kept");
}

TEST(GroupFile, TextsOverTheLimitAreRefused) {
    OVGuid2 id;
    const std::string path = TempPath("limit.dat");
    // 1023 characters is the longest text accepted, which with its NUL makes a count of 1024.
    // Name, description and device name are all tried at that limit.
    DeviceListData longest(std::string(1023, 'a').c_str(), std::string(1023, 'b').c_str());
    longest.AddDeviceEntry(DeviceEntry(std::string(1023, 'c'), 1));
    ASSERT_TRUE(longest.Save(path, id));
    DeviceListData back;
    ASSERT_TRUE(back.Load(path, id));
    ExpectSameGroup(longest, back);

    const std::string before = ReadFile(path);
    // Each group has exactly one text of 1024 characters, one over the limit: the name, the
    // description, then the device name added below.
    DeviceListData tooLong[3] = {DeviceListData(std::string(1024, 'a').c_str()),
                                 DeviceListData("n", std::string(1024, 'b').c_str()), DeviceListData("n")};
    tooLong[2].AddDeviceEntry(DeviceEntry(std::string(1024, 'c'), 1));
    for (DeviceListData& g : tooLong) {
        std::string text = "unchanged";
        EXPECT_FALSE(g.Save(path, id));
        EXPECT_FALSE(g.SaveToString(text, id));
        EXPECT_EQ(text, "unchanged");
        EXPECT_FALSE(g.Save(TempPath("never.dat"), id));
    }
    // Refusal has to come before the target is touched. Opening the file first and checking
    // lengths while writing would damage the existing file or leave a new partial one behind.
    EXPECT_EQ(ReadFile(path), before);
    EXPECT_FALSE(Exists(TempPath("never.dat")));
}

// Add and delete return the number of entries changed, 1 or 0. Names match without regard to case
// and type is ignored, so "r1" of type 2 is a duplicate of "R1", and "r1" of type 9 deletes it.
TEST(GroupLists, MainListKeepsEachNameOnce) {
    DeviceListData g;
    EXPECT_EQ(g.AddDeviceEntry(DeviceEntry("R1", 1)), 1);
    EXPECT_EQ(g.AddDeviceEntry(DeviceEntry("r1", 2)), 0);
    EXPECT_EQ(g.GetSize(), 1);
    EXPECT_EQ(g.DelDeviceEntry(DeviceEntry("R2", 1)), 0);
    EXPECT_EQ(g.DelDeviceEntry(DeviceEntry("r1", 9)), 1);
    EXPECT_EQ(g.GetSize(), 0);

    const DeviceListData made("G", DeviceListData::DeviceSet{{"A", 1}, {"B", 2}});
    EXPECT_EQ(made.GetSize(), 2);
    EXPECT_EQ(made.GetGroupIDInDB(), -1);
}

TEST(GroupLists, SelectorForms) {
    DeviceListData g;
    g.AddDeviceEntry2(DeviceEntry("BOTH", 1), DeviceListData::kBothLists);
    g.AddDeviceEntry2(DeviceEntry("MAIN", 1), DeviceListData::kMainList);
    g.AddDeviceEntry2(DeviceEntry("SECOND", 1), DeviceListData::kSecondList);
    EXPECT_EQ(g.GetSize(), 2);
    EXPECT_EQ(g.GetSecondSize(), 2);
    EXPECT_EQ(g.AddDeviceEntry2(DeviceEntry("both", 1), DeviceListData::kBothLists), 0);
    // The main list already has this name, so only the second list gains it and the result is 1.
    // The delete that follows takes it out again, restoring the state the table below relies on.
    EXPECT_EQ(g.AddDeviceEntry2(DeviceEntry("main", 1), DeviceListData::kBothLists), 1);
    EXPECT_EQ(g.DelDeviceEntry2(DeviceEntry("main", 1), DeviceListData::kSecondList), 1);

    struct Case {
        const char* name;
        int selector;
        int found;
    };
    // Selector 1 is the main list, 2 the second and 3 both. With 3, the result is 0 when both
    // lists have the name, -2 when just one does and -1 when neither does. Selectors 0 and 4 give
    // -1 even for BOTH, which is in each list.
    const Case cases[] = {
        {"BOTH", 3, 0},  {"MAIN", 3, -2},  {"SECOND", 3, -2}, {"NONE", 3, -1}, {"MAIN", 1, 0},
        {"MAIN", 2, -1}, {"SECOND", 2, 0}, {"SECOND", 1, -1}, {"BOTH", 0, -1}, {"BOTH", 4, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.name) + " " + std::to_string(c.selector));
        EXPECT_EQ(g.FindDeviceEntry2(DeviceEntry(c.name, 0), c.selector), c.found);
    }
    // The lists hold four entries between them, but BOTH is counted once in the merged set,
    // leaving 3.
    EXPECT_EQ(g.GetDeviceList().size(), 3u);

    // Deleting from both lists counts one per list, hence 2, and lowers each recorded size from 2
    // to 1.
    EXPECT_EQ(g.DelDeviceEntry2(DeviceEntry("both", 0), DeviceListData::kBothLists), 2);
    EXPECT_EQ(g.DelDeviceEntry2(DeviceEntry("both", 0), DeviceListData::kBothLists), 0);
    EXPECT_EQ(g.GetSize(), 1);
    EXPECT_EQ(g.GetSecondSize(), 1);

    // Replacing or emptying lists leaves the recorded sizes.
    g.SetDeviceList2({{"X", 1}, {"Y", 1}, {"Z", 1}}, DeviceListData::kSecondList);
    EXPECT_EQ(g.GetDeviceList2(DeviceListData::kSecondList).size(), 3u);
    // The set now has three entries but the size is still the 1 left by the deletes above. Code
    // that needs the real number after SetDeviceList2 or a RemoveAll call has to ask the set
    // itself.
    EXPECT_EQ(g.GetSecondSize(), 1);
    g.RemoveAllEntry2(DeviceListData::kSecondList);
    EXPECT_TRUE(g.GetDeviceList2(DeviceListData::kSecondList).empty());
    EXPECT_EQ(g.GetDeviceList2(DeviceListData::kMainList).size(), 1u);
    g.RemoveAllEntry();
    EXPECT_TRUE(g.GetDeviceList().empty());
    EXPECT_EQ(g.GetSize(), 1);
}

} // namespace
