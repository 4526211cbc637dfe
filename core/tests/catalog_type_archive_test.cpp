/*
 * Packs catalog type folders into password-protected zip archives in memory and unpacks them
 * again, comparing the folders file by file. The type id travels as the name of the top folder in
 * the archive, and unpacking reads it back from there. Both directions take the password from
 * CipherKeys, which is shared state, so the fixture restores the defaults after each test. Besides
 * the round trip, the tests cover exchange with the zip and unzip tools, replacing files already
 * there, refused input and the configured password.
 */
#include "core/catalog/device_type_register.h"
#include "core/codec/cipher_keys.h"
#include "core/settings/conf.h"
#include "core/settings/global_set.h"
#include "platform/zip/zip_reader.h"
#include "platform/zip/zip_writer.h"
#include "testing/file_helpers.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

using vexa::test::Snapshot;
using vexa::test::TempPath;

namespace {

std::string FixtureType(const char* id) {
    return std::string(VEXA_TEST_DATA_DIR) + "/catalog/root/" + id;
}

// The packed bytes of a folder, owned here.
struct Packed {
    // The array form matters, as it releases the buffer with delete[].
    std::unique_ptr<unsigned char[]> data;
    int size = 0;
};

// The raw buffer from ZipToMem belongs to the caller and goes straight into its owner. EXPECT_TRUE
// is used since ASSERT_TRUE cannot stand in a function that returns a value; a failed pack
// therefore still returns, and callers go on with what they get.
Packed Pack(const std::string& folder) {
    unsigned char* data = nullptr;
    Packed p;
    EXPECT_TRUE(OVDeviceTypeRegister::ZipToMem(folder, data, p.size));
    p.data.reset(data);
    return p;
}

// Sets no password: the names can be listed without one, and only the contents need it.
std::vector<std::string> EntryNames(const Packed& p) {
    vexa::zip::ZipReader reader;
    EXPECT_TRUE(reader.OpenMemory(p.data.get(), static_cast<std::size_t>(p.size)));
    std::vector<std::string> names;
    for (std::size_t i = 0; i < reader.GetCount(); ++i)
        names.push_back(reader.GetEntry(i).name);
    return names;
}

class CatalogTypeArchive : public ::testing::Test {
protected:
    // A password set by one test would otherwise stay in force for the next and make its archives
    // unreadable.
    void TearDown() override { CipherKeys::ResetDefaults(); }
};

TEST_F(CatalogTypeArchive, FolderRoundTripsWithItsTypeId) {
    Packed p = Pack(FixtureType("1000") + "/");
    // Guards the two reads below, which check the "PK" signature a zip file starts with.
    ASSERT_GT(p.size, 0);
    ASSERT_EQ(p.data[0], 'P');
    ASSERT_EQ(p.data[1], 'K');
    // The entries carry the name of the folder itself, even though the path was given with a
    // trailing slash.
    EXPECT_EQ(EntryNames(p), (std::vector<std::string>{"1000/main.xml", "1000/modified.xml"}));

    const std::string out = TempPath("out");
    std::filesystem::create_directories(out);
    // A value no folder here can give, so the check below proves that the call has set it.
    int typeId = -7;
    ASSERT_TRUE(OVDeviceTypeRegister::UnZipFromMem(p.data.get(), p.size, out, typeId));
    EXPECT_EQ(typeId, 1000);
    EXPECT_EQ(Snapshot(out + "/1000"), Snapshot(FixtureType("1000")));
    EXPECT_EQ(vexa::test::FolderNames(out), (std::vector<std::string>{"1000"}));

    // A register packs the folder it was loaded from.
    OVDeviceTypeRegister reg;
    ASSERT_TRUE(reg.Load(FixtureType("2001")));
    unsigned char* data = nullptr;
    int size = 0;
    ASSERT_TRUE(reg.ZipToMem(data, size));
    // The member form hands over its buffer like the static one, so it needs an owner as well.
    std::unique_ptr<unsigned char[]> owned(data);
    ASSERT_TRUE(OVDeviceTypeRegister::UnZipFromMem(data, size, out, typeId));
    EXPECT_EQ(typeId, 2001);

    // A folder number beyond the int range is held at its end rather than wrapped round.
    const std::string huge = TempPath("src/4294968296/");
    vexa::test::WriteFile(huge + "main.xml", "<DeviceType/>");
    Packed h = Pack(huge);
    ASSERT_TRUE(OVDeviceTypeRegister::UnZipFromMem(h.data.get(), h.size, out, typeId));
    // 4294968296 is 2^32 + 1000, so cutting it to 32 bits would give 1000, the id of another type.
    // Held at the end of the range, it cannot be mistaken for that one.
    EXPECT_EQ(typeId, 2147483647);

    // Sub-folders travel as their files.
    const std::string nested = TempPath("src/3100/");
    vexa::test::WriteFile(nested + "main.xml", "<DeviceType/>");
    vexa::test::WriteFile(nested + "icons/a.png", "png");
    Packed n = Pack(nested);
    // The icons folder gets no entry of its own; its name lives on in the path of the file.
    EXPECT_EQ(EntryNames(n), (std::vector<std::string>{"3100/icons/a.png", "3100/main.xml"}));
}

// Archives of other standard tools open too, and ours open in them.
TEST_F(CatalogTypeArchive, InteroperatesWithInfoZip) {
    const std::string src = TempPath("src");
    std::filesystem::create_directories(src);
    std::filesystem::copy(FixtureType("1000"), src + "/1000", std::filesystem::copy_options::recursive);
    const std::string password(CipherKeys::kDefaultCatalogPassword);
    // The tool runs inside src so that the entry names start with "1000/", from which the type id
    // is read. With -r it also stores an entry for the folder itself, which unpacking has to
    // accept.
    ASSERT_EQ(vexa::test::RunTool({"zip", "-q", "-r", "-P", password, "../t.zip", "1000"}, src), 0);
    std::vector<std::uint8_t> bytes = vexa::test::ReadBytes(TempPath("t.zip"));
    const std::string out = TempPath("out");
    int typeId = 0;
    ASSERT_TRUE(
        OVDeviceTypeRegister::UnZipFromMem(bytes.data(), static_cast<int>(bytes.size()), out, typeId));
    EXPECT_EQ(typeId, 1000);
    EXPECT_EQ(Snapshot(out + "/1000"), Snapshot(FixtureType("1000")));

    Packed p = Pack(FixtureType("1000"));
    // Built from a pointer range, as the archive holds zero bytes at which a plain C string would
    // end.
    vexa::test::WriteFile(TempPath("ours.zip"), std::string(p.data.get(), p.data.get() + p.size));
    const std::string theirs = TempPath("theirs");
    std::filesystem::create_directories(theirs);
    ASSERT_EQ(vexa::test::RunTool({"unzip", "-q", "-P", password, TempPath("ours.zip")}, theirs), 0);
    EXPECT_EQ(Snapshot(theirs + "/1000"), Snapshot(FixtureType("1000")));
}

// Unpacked over a type folder, a file spelt in another case replaces the one there, as names compare
// without case: the type then reads the packed definition, not the one it had.
TEST_F(CatalogTypeArchive, UnpackedFilesReplaceThoseSpeltInAnotherCase) {
    // The %s is no printf format: typeNamed below replaces it by hand.
    const char* const definition =
        "<DeviceType><Name>%s</Name><Category>1000</Category><IsVisible>1</IsVisible></DeviceType>";
    auto typeNamed = [&](const char* name) {
        std::string text = definition;
        return text.replace(text.find("%s"), 2, name);
    };
    const std::string src = TempPath("src/1000/");
    vexa::test::WriteFile(src + "MAIN.XML", typeNamed("Edge Router"));
    // The icon stands only in this file and the name only in the main one, so the two checks after
    // loading show separately that each file was replaced.
    vexa::test::WriteFile(src + "Modified.xml", "<DeviceType><ModifiedFlag>8</ModifiedFlag>"
                                                "<DefaultIcon>edge.png</DefaultIcon></DeviceType>");
    Packed p = Pack(src);

    const std::string out = TempPath("catalog");
    vexa::test::WriteFile(out + "/1000/main.xml", typeNamed("Old Router"));
    vexa::test::WriteFile(out + "/1000/modified.xml", "<DeviceType><ModifiedFlag>8</ModifiedFlag>"
                                                      "<DefaultIcon>old.png</DefaultIcon></DeviceType>");
    int typeId = 0;
    ASSERT_TRUE(OVDeviceTypeRegister::UnZipFromMem(p.data.get(), p.size, out, typeId));
    EXPECT_EQ(typeId, 1000);
    OVDeviceTypeRegister reg;
    ASSERT_TRUE(reg.Load(out + "/1000"));
    EXPECT_EQ(reg.GetTypeName(), "Edge Router");
    EXPECT_EQ(reg.GetIconFile(), "edge.png");
    // The snapshots hold names as well as contents, so the files must now be spelt as packed, with
    // no main.xml left beside MAIN.XML.
    EXPECT_EQ(vexa::test::Snapshot(out + "/1000"), vexa::test::Snapshot(src));

    // An archive that fails to unpack leaves the file it would have replaced.
    const std::string kept = TempPath("kept");
    vexa::test::WriteFile(kept + "/1000/main.xml", typeNamed("Old Router"));
    // The archive is intact, so the wrong password is the only reason for the failure.
    CipherKeys::SetCatalogPassword("not the one");
    EXPECT_FALSE(OVDeviceTypeRegister::UnZipFromMem(p.data.get(), p.size, kept, typeId));
    EXPECT_EQ(vexa::test::ReadFile(kept + "/1000/main.xml"), typeNamed("Old Router"));
}

TEST_F(CatalogTypeArchive, BadInputAnswersFalseAndWritesNothing) {
    unsigned char* data = nullptr;
    int size = -1;
    EXPECT_FALSE(OVDeviceTypeRegister::ZipToMem("", data, size));
    EXPECT_EQ(data, nullptr);
    // On failure the size keeps the value it had, so callers must go by the result and not by the
    // size.
    EXPECT_EQ(size, -1);

    Packed p = Pack(FixtureType("1000"));
    const std::string out = TempPath("out");
    std::filesystem::create_directories(out);
    int typeId = -7;
    EXPECT_FALSE(OVDeviceTypeRegister::UnZipFromMem(nullptr, p.size, out, typeId));
    EXPECT_FALSE(OVDeviceTypeRegister::UnZipFromMem(p.data.get(), 0, out, typeId));
    // A zip file keeps its directory at the end, so half of the archive has none to read.
    EXPECT_FALSE(OVDeviceTypeRegister::UnZipFromMem(p.data.get(), p.size / 2, out, typeId));
    EXPECT_EQ(typeId, -7);
    EXPECT_TRUE(std::filesystem::is_empty(out));

    // Another password: the data do not decrypt, and no half-written file stays.
    CipherKeys::SetCatalogPassword("not the one");
    EXPECT_FALSE(OVDeviceTypeRegister::UnZipFromMem(p.data.get(), p.size, out, typeId));
    // Names ending in "/" are folders. Those may remain after a failed unpack, but files may not.
    for (const auto& [name, content] : Snapshot(out))
        EXPECT_EQ(name.back(), '/') << name << " was left behind";

    // An entry that climbs out of the folder refuses the whole archive before anything is written.
    CipherKeys::ResetDefaults();
    std::vector<std::uint8_t> bytes;
    vexa::zip::ZipWriter writer;
    ASSERT_TRUE(writer.CreateInMemory(bytes));
    // The right password is set so that only the entry name can cause the refusal.
    writer.SetPassword(CipherKeys::GetCatalogPassword());
    // The harmless entry comes first on purpose: if names were checked one at a time while
    // writing, this file would already be on disk when the bad one is met. The 13 is the length of
    // the text in bytes.
    ASSERT_TRUE(writer.AddData("1000/main.xml", "<DeviceType/>", 13));
    ASSERT_TRUE(writer.AddData("../escape.txt", "evil", 4));
    ASSERT_TRUE(writer.Close());
    const std::string clean = TempPath("clean");
    std::filesystem::create_directories(clean);
    // Set again, as the call with the wrong password above was not checked for leaving it alone.
    typeId = -7;
    EXPECT_FALSE(
        OVDeviceTypeRegister::UnZipFromMem(bytes.data(), static_cast<int>(bytes.size()), clean, typeId));
    EXPECT_TRUE(std::filesystem::is_empty(clean));
    // This is where "../escape.txt" would land when unpacked from the clean folder.
    EXPECT_FALSE(vexa::test::Exists(TempPath("escape.txt")));
    EXPECT_EQ(typeId, -7);
}

TEST_F(CatalogTypeArchive, PasswordComesFromTheFixedSettings) {
    EXPECT_EQ(CipherKeys::GetCatalogPassword(), CipherKeys::kDefaultCatalogPassword);
    // Storing the value is only the first half; the CGlobalSet built and dropped on the next line
    // carries it into CipherKeys.
    CConf("fix_Graphics.ini").SetValue("Cipher", "CatalogPassword", "Sesame-2");
    { CGlobalSet set; }
    EXPECT_EQ(CipherKeys::GetCatalogPassword(), "Sesame-2");
    // An empty password is refused and the one in force stays.
    EXPECT_FALSE(CipherKeys::SetCatalogPassword(""));
    EXPECT_EQ(CipherKeys::GetCatalogPassword(), "Sesame-2");

    // Packed with the configured password, the archive opens only with it.
    Packed p = Pack(FixtureType("2001"));
    vexa::zip::ZipReader reader;
    ASSERT_TRUE(reader.OpenMemory(p.data.get(), static_cast<std::size_t>(p.size)));
    std::vector<std::uint8_t> content;
    reader.SetPassword("Sesame-2");
    // Reading an entry directly shows that the configured password was the one used for packing;
    // after the reset below, the same bytes must no longer unpack.
    EXPECT_TRUE(reader.ExtractToMemory(0, content));
    CipherKeys::ResetDefaults();
    const std::string out = TempPath("out");
    int typeId = 0;
    EXPECT_FALSE(OVDeviceTypeRegister::UnZipFromMem(p.data.get(), p.size, out, typeId));
}

} // namespace
