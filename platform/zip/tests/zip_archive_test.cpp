// Round trips, header forms, damage, limits and progress of our own reader and writer.
#include "platform/zip/entry_name.h"
#include "platform/zip/traditional_cipher.h"
#include "platform/zip/zip_format.h"
#include "platform/zip/zip_reader.h"
#include "platform/zip/zip_writer.h"
#include "testing/file_helpers.h"
#include "testing/test_env.h"
#include "zip_test_util.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

#include <filesystem>

namespace fs = std::filesystem;
using namespace vexa::zip;
using namespace vexa::zip::test;
using namespace vexa::test;

namespace {

const std::string kPassword = "Kovamelt Quib.";

struct Item {
    std::string name;
    std::string data;
};

// Builds a whole archive in memory. A name ending in '/' becomes a directory entry and its data is
// ignored. The checks are EXPECT because ASSERT returns without a value and does not compile in a
// function that returns one.
std::vector<std::uint8_t> MakeArchive(const std::vector<Item>& items, HeaderForm form,
                                      const std::string& password = kPassword) {
    std::vector<std::uint8_t> bytes;
    ZipWriter w;
    EXPECT_TRUE(w.CreateInMemory(bytes, form));
    w.SetPassword(password);
    for (const auto& it : items) {
        if (!it.name.empty() && it.name.back() == '/') {
            EXPECT_TRUE(w.AddDirectory(it.name));
        } else {
            EXPECT_TRUE(w.AddData(it.name, it.data.data(), it.data.size())) << w.GetError();
        }
    }
    EXPECT_TRUE(w.Close()) << w.GetError();
    return bytes;
}

// Covers the kinds of entry the writer treats differently: text that compresses well, noise longer
// than one 64 KiB step, two bytes, no bytes, and a folder. Tests depend on there being five
// entries and on entry 0 having data. NoiseBytes has to give the same bytes for the same
// arguments, since tests call it again to get the expected content.
std::vector<Item> SampleItems() {
    return {{"VexaMaps/net.vexa", std::string(30000, '<') + "Root/>"},
            {"VexaMaps/net_Folders/blob.bin", NoiseBytes(150000, 3)},
            {"VexaMaps/net_Folders/tiny", "ab"},
            {"VexaMaps/net_Folders/empty", ""},
            {"VexaMaps/net_Folders/Image/", ""}};
}

// Offsets of every 4-byte signature sig in the bytes.
std::vector<std::size_t> FindSig(const std::vector<std::uint8_t>& b, std::uint32_t sig) {
    std::vector<std::size_t> at;
    // Moves one byte at a time because headers follow data of any length and so have no alignment.
    // Writing i + 4 <= size instead of i <= size - 4 keeps an input shorter than four bytes from
    // wrapping around.
    for (std::size_t i = 0; i + 4 <= b.size(); ++i)
        if (format::Get32(&b[i]) == sig)
            at.push_back(i);
    return at;
}

// Looks at the raw signatures before reading anything back. A round trip alone would also pass if
// the writer ignored the requested form, since the reader takes both.
TEST(ZipArchive, BothHeaderFormsRoundTripThroughFileAndMemory) {
    for (HeaderForm form : {HeaderForm::Standard, HeaderForm::OV}) {
        SCOPED_TRACE(form == HeaderForm::OV ? "OV" : "PK");
        auto bytes = MakeArchive(SampleItems(), form);
        const bool ov = form == HeaderForm::OV;
        // Each of the five items, the folder included, has one local and one central header.
        EXPECT_EQ(FindSig(bytes, ov ? format::kLocalHeaderSigOV : format::kLocalHeaderSig).size(), 5u);
        EXPECT_EQ(FindSig(bytes, ov ? format::kCentralHeaderSigOV : format::kCentralHeaderSig).size(), 5u);
        EXPECT_TRUE(FindSig(bytes, ov ? format::kLocalHeaderSig : format::kLocalHeaderSigOV).empty());
        // The end record carries the same signature in both forms.
        EXPECT_EQ(FindSig(bytes, format::kEndOfCentralDirSig).size(), 1u);

        const std::string zipPath = vexa::test::TempDir() + "/a.zip";
        {
            std::FILE* f = std::fopen(zipPath.c_str(), "wb");
            std::fwrite(bytes.data(), 1, bytes.size(), f);
            std::fclose(f);
        }
        // The same bytes are read through a file and from memory, so both kinds of source must
        // give equal results.
        ZipReader fromFile, fromMemory;
        ASSERT_TRUE(fromFile.Open(zipPath)) << fromFile.GetError();
        ASSERT_TRUE(fromMemory.OpenMemory(bytes.data(), bytes.size())) << fromMemory.GetError();
        for (ZipReader* r : {&fromFile, &fromMemory}) {
            r->SetPassword(kPassword);
            ASSERT_EQ(r->GetCount(), SampleItems().size());
            for (const auto& it : SampleItems()) {
                // The index is signed because a negative value means that the name was not found,
                // hence the check before it is used.
                int i = r->FindEntry(it.name);
                ASSERT_GE(i, 0) << it.name;
                std::vector<std::uint8_t> data;
                ASSERT_TRUE(r->ExtractToMemory(i, data)) << r->GetError();
                EXPECT_EQ(std::string(data.begin(), data.end()), it.data);
            }
        }
    }
}

// No password is set on this reader: names, methods and flags are in the headers, which stay
// readable without one. The archive is written with a password, yet the empty file and the folder
// have no data to protect and must not be marked encrypted. Two bytes are encrypted but stored,
// while the repetitive text is deflated.
TEST(ZipArchive, EncryptsAndCompressesOnlyWhatTheFormatRulesSay) {
    ZipReader r;
    auto bytes = MakeArchive(SampleItems(), HeaderForm::OV);
    ASSERT_TRUE(r.OpenMemory(bytes));
    auto entry = [&](const char* name) { return r.GetEntry(r.FindEntry(name)); };
    EXPECT_TRUE(entry("VexaMaps/net.vexa").IsEncrypted());
    EXPECT_EQ(entry("VexaMaps/net.vexa").method, kDeflated);
    EXPECT_TRUE(entry("VexaMaps/net_Folders/tiny").IsEncrypted());
    EXPECT_EQ(entry("VexaMaps/net_Folders/tiny").method, kStored);
    EXPECT_FALSE(entry("VexaMaps/net_Folders/empty").IsEncrypted());
    EXPECT_FALSE(entry("VexaMaps/net_Folders/Image/").IsEncrypted());
    EXPECT_TRUE(entry("VexaMaps/net_Folders/Image/").IsDirectory());
}

// The UTF-8 flag tells readers how to decode a name: it is set only for names that are UTF-8, so a name
// kept in its legacy code page (as unpacked from an older package) does not make readers that trust the
// flag refuse the whole archive.
TEST(ZipArchive, MarksOnlyUtf8NamesAsUtf8) {
    // Plain ASCII reads the same with or without the flag, so it stays clear. The names marked
    // true hold well-formed two-, three- and four-byte sequences. Those marked false each break a
    // rule of UTF-8, such as a lead byte with no continuation byte after it.
    const struct {
        std::string name;
        bool utf8;
    } cases[] = {
        {"VexaMaps/plain.vexa", false},
        {"VexaMaps/\xd0\xa1\xd0\xb5\xd1\x82\xd1\x8c \xe6\xa0\xb8\xe5\xbf\x83.vexa", true},
        {"VexaMaps/\xf0\x9f\x93\xa1.vexa", true},
        {"VexaMaps/\xc4\xe3\xba\xc3.vexa", false}, // a legacy double-byte code page
        {"VexaMaps/caf\xe9.vexa", false},          // a legacy single-byte code page
        {"VexaMaps/\xc0\xaf.vexa", false},         // an overlong '/'
        {"VexaMaps/\xed\xa0\x80.vexa", false},     // a surrogate
        {"VexaMaps/\xe6\xa0.vexa", false},         // cut short
    };
    std::vector<std::uint8_t> bytes;
    ZipWriter w;
    ASSERT_TRUE(w.CreateInMemory(bytes, HeaderForm::OV));
    for (const auto& c : cases)
        ASSERT_TRUE(w.AddData(c.name, "data", 4));
    ASSERT_TRUE(w.Close());
    ZipReader r;
    ASSERT_TRUE(r.OpenMemory(bytes));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The lookup uses the same bytes the entry was added with, so a name must be found whether
        // or not it is valid UTF-8.
        const int at = r.FindEntry(c.name);
        ASSERT_GE(at, 0);
        EXPECT_EQ((r.GetEntry(at).flags & kFlagUtf8) != 0, c.utf8);
    }
}

TEST(ZipArchive, AcceptsHeaderFormsMixedHeaderByHeader) {
    auto bytes = MakeArchive(SampleItems(), HeaderForm::OV);
    // Turn every other header back to the standard form.
    auto local = FindSig(bytes, format::kLocalHeaderSigOV);
    auto central = FindSig(bytes, format::kCentralHeaderSigOV);
    // Local headers change at even indexes and central ones at odd indexes, so the two headers of
    // one entry end up in different forms. Entry 0 gets a standard local header and keeps its OV
    // central one; entry 1 is the other way round. A reader that settled on one form for the
    // archive, or for an entry, would fail here.
    for (std::size_t i = 0; i < local.size(); i += 2)
        format::Put32(&bytes[local[i]], format::kLocalHeaderSig);
    for (std::size_t i = 1; i < central.size(); i += 2)
        format::Put32(&bytes[central[i]], format::kCentralHeaderSig);
    ZipReader r;
    ASSERT_TRUE(r.OpenMemory(bytes)) << r.GetError();
    r.SetPassword(kPassword);
    const std::string out = vexa::test::TempDir() + "/out";
    fs::create_directories(out);
    ASSERT_TRUE(ExtractAll(r, out)) << r.GetError();
    EXPECT_EQ(ReadFile(out + "/VexaMaps/net_Folders/blob.bin"), NoiseBytes(150000, 3));
    EXPECT_TRUE(fs::is_directory(out + "/VexaMaps/net_Folders/Image"));
}

// The cipher's keys change with every byte it handles, so one object must carry them across calls
// for a long entry to be processed in blocks.
TEST(ZipArchive, CipherCarriesItsKeysFromBlockToBlock) {
    const std::string text = NoiseBytes(70001, 5);
    std::vector<std::uint8_t> whole(text.begin(), text.end());
    // A temporary cipher encrypts the whole text in a single call, which gives the reference for
    // the split run.
    TraditionalCipher(kPassword).Encrypt(whole.data(), whole.size());
    ASSERT_NE(std::string(whole.begin(), whole.end()), text);
    // Blocks of odd sizes, an empty one among them, give the bytes of one pass.
    std::vector<std::uint8_t> pieces(text.begin(), text.end());
    TraditionalCipher enc(kPassword);
    std::size_t at = 0;
    // These blocks cover 1 + 0 + 4095 + 65536 = 69632 bytes, and the call after the loop takes the
    // remaining 369 of 70001. The empty block must leave the keys as they were.
    for (std::size_t size : {std::size_t(1), std::size_t(0), std::size_t(4095), std::size_t(65536)}) {
        enc.Encrypt(pieces.data() + at, size);
        at += size;
    }
    enc.Encrypt(pieces.data() + at, pieces.size() - at);
    EXPECT_EQ(pieces, whole);
    // Decryption needs a fresh object that starts from the password, because the keys in enc have
    // moved on. The split at 12345 matches none of the encryption's block borders, which shows
    // that the two sides need not agree on them.
    TraditionalCipher dec(kPassword);
    dec.Decrypt(pieces.data(), 12345);
    dec.Decrypt(pieces.data() + 12345, pieces.size() - 12345);
    EXPECT_EQ(std::string(pieces.begin(), pieces.end()), text);
}

TEST(ZipArchive, WrongOrMissingPasswordFails) {
    auto bytes = MakeArchive(SampleItems(), HeaderForm::OV);
    // The first password differs from the right one only in letter case, and the second is empty.
    for (const std::string& password : {std::string("kovamelt quib."), std::string()}) {
        ZipReader r;
        // Opening succeeds without the right password, since the headers are not encrypted. The
        // failure must come when the data is extracted.
        ASSERT_TRUE(r.OpenMemory(bytes));
        r.SetPassword(password);
        std::vector<std::uint8_t> data;
        EXPECT_FALSE(r.ExtractToMemory(0, data));
        EXPECT_FALSE(r.GetError().empty());
        EXPECT_EQ(r.GetError().find(kPassword), std::string::npos);
    }
}

TEST(ZipArchive, TruncatedArchivesFailToOpen) {
    auto bytes = MakeArchive(SampleItems(), HeaderForm::OV);
    // The end record is the last thing in the archive, so losing a single byte already breaks it.
    // The shorter cuts also cover an empty input and one smaller than the record itself.
    for (std::size_t keep : {std::size_t(0), std::size_t(10), bytes.size() / 2, bytes.size() - 1}) {
        std::vector<std::uint8_t> cut(bytes.begin(), bytes.begin() + keep);
        ZipReader r;
        EXPECT_FALSE(r.OpenMemory(cut)) << keep;
    }
}

TEST(ZipArchive, DamagedEntryFailsAndLeavesNoFile) {
    std::vector<Item> items = {{"a/deflated.xml", std::string(50000, 'z')}, {"a/stored.bin", "abcd"}};
    // Runs four combinations, a deflated and a stored entry with and without encryption, because
    // damage shows up in different ways in each of them.
    for (const std::string& password : {kPassword, std::string()}) {
        for (const auto& it : items) {
            // The archive is built anew for each round, as the byte flipped below stays flipped in
            // this vector.
            auto bytes = MakeArchive(items, HeaderForm::Standard, password);
            ZipReader probe;
            ASSERT_TRUE(probe.OpenMemory(bytes));
            const int index = probe.FindEntry(it.name);
            const EntryInfo e = probe.GetEntry(index);
            // Flip a byte in the middle of the entry's data.
            std::size_t data = e.localHeaderOffset + format::kLocalHeaderSize + e.name.size();
            // Counting back from the end of the data stays clear of the cipher's header, which
            // comes first and is included in compressedSize. For the plain stored "abcd" this
            // changes the 'c'. The start of the data is computed without an extra field, so it
            // holds only while the writer puts none in the local header.
            bytes[data + e.compressedSize - 2] ^= 0x5A;

            ZipReader r;
            ASSERT_TRUE(r.OpenMemory(bytes));
            r.SetPassword(password);
            const std::string out = vexa::test::TempDir() + "/damaged";
            fs::create_directories(out);
            // Extraction has to report the damage and also remove what it had written by then, so
            // that no half-good file is taken for a complete one.
            EXPECT_FALSE(r.ExtractTo(index, out)) << it.name;
            EXPECT_FALSE(fs::exists(out + "/" + it.name)) << it.name;
        }
    }
}

TEST(ZipArchive, BackslashNamesBecomeFolders) {
    // A name written by a Windows tool: patch the stored names to use a backslash.
    std::vector<std::uint8_t> named;
    {
        ZipWriter w2;
        ASSERT_TRUE(w2.CreateInMemory(named));
        ASSERT_TRUE(w2.AddData("Dir/Sub/file.txt", "hello", 5));
        ASSERT_TRUE(w2.Close());
    }
    // The name is 16 bytes long and is stored in both the local and the central header, so the
    // scan patches both copies. Swapping one byte for another keeps all lengths and offsets valid,
    // and the CRC covers the data but not the name.
    for (std::size_t i = 0; i + 16 <= named.size(); ++i)
        if (std::string(named.begin() + i, named.begin() + i + 16) == "Dir/Sub/file.txt") {
            named[i + 3] = '\\';
            named[i + 7] = '\\';
        }
    ZipReader r;
    ASSERT_TRUE(r.OpenMemory(named));
    // The reader reports the name as stored. Backslashes count as separators only when the path
    // for extraction is made.
    EXPECT_EQ(r.GetEntry(0).name, "Dir\\Sub\\file.txt");
    const std::string out = vexa::test::TempDir() + "/out";
    fs::create_directories(out);
    ASSERT_TRUE(r.ExtractTo(0, out)) << r.GetError();
    EXPECT_EQ(ReadFile(out + "/Dir/Sub/file.txt"), "hello");
}

TEST(ZipArchive, ExtractionNeverLeavesTheTargetFolder) {
    const std::string base = vexa::test::TempDir();
    const std::string out = base + "/target";
    fs::create_directories(out);
    // Extracts an archive holding one file called name into the target.
    auto extractOne = [&out](const char* name) {
        std::vector<std::uint8_t> bytes;
        ZipWriter w;
        EXPECT_TRUE(w.CreateInMemory(bytes));
        // The writer accepts these names unchanged, so it is the reader's extraction that has to
        // refuse them.
        EXPECT_TRUE(w.AddData(name, "evil!", 5));
        EXPECT_TRUE(w.Close());
        ZipReader r;
        EXPECT_TRUE(r.OpenMemory(bytes));
        return r.ExtractTo(0, out);
    };
    // Covers parent steps with either separator, absolute names, a drive letter, a bare ".." and
    // "./", which names no file. A ".." is refused wherever it stands, even after a folder it
    // would cancel out.
    for (const char* name : {"../escape.txt", "a/../../escape.txt", "/tmp/escape.txt", "\\escape.txt",
                             "C:\\escape.txt", "a\\..\\..\\escape.txt", "..", "./"}) {
        SCOPED_TRACE(name);
        EXPECT_FALSE(extractOne(name));
    }
    EXPECT_FALSE(fs::exists(base + "/escape.txt"));
    // An empty target also shows that no folder, such as the "a" of "a/../../escape.txt", was made
    // before the name was refused.
    EXPECT_TRUE(fs::is_empty(out));

    // A link already in the target is neither written through nor walked through.
    fs::create_directories(base + "/elsewhere");
    // One link stands in the middle of a path and the other at its end. The second points to a
    // file that does not exist, so following it would create that file in the other folder, which
    // the last check would notice.
    fs::create_directory_symlink(base + "/elsewhere", out + "/dir");
    fs::create_symlink(base + "/elsewhere/victim", out + "/file");
    for (const char* name : {"dir/x.txt", "file"})
        EXPECT_FALSE(extractOne(name)) << name;
    EXPECT_TRUE(fs::is_empty(base + "/elsewhere"));
}

TEST(ZipArchive, ProgressCountsEntryBytesAndCanCancel) {
    const std::string big = NoiseBytes(200000, 9);
    std::vector<std::uint64_t> seen;
    std::vector<std::uint8_t> bytes;
    ZipWriter w;
    ASSERT_TRUE(w.CreateInMemory(bytes, HeaderForm::OV));
    w.SetPassword(kPassword);
    // The callback gets the running total of an entry's bytes. Returning true lets the work go on
    // and false cancels it.
    w.SetProgress([&](std::uint64_t done) {
        seen.push_back(done);
        return true;
    });
    ASSERT_TRUE(w.AddData("big.bin", big.data(), big.size()));
    ASSERT_TRUE(w.Close());
    // 200000 bytes make three full steps of 65536, or 196608, and a last one of 3392, so there are
    // four calls.
    ASSERT_EQ(seen.size(), 4u); // 64 KiB steps
    EXPECT_EQ(seen.front(), kBufferSize);
    EXPECT_EQ(seen.back(), big.size());

    ZipReader r;
    ASSERT_TRUE(r.OpenMemory(bytes));
    r.SetPassword(kPassword);
    std::uint64_t last = 0;
    r.SetProgress([&](std::uint64_t done) {
        // Each call must report more than the one before, so a repeated total fails as well. The
        // final total is the entry's unpacked size, whatever encryption adds to the stored data.
        EXPECT_GT(done, last);
        last = done;
        return true;
    });
    std::vector<std::uint8_t> data;
    ASSERT_TRUE(r.ExtractToMemory(0, data));
    EXPECT_EQ(last, big.size());

    // Cancels from 100000 bytes on, halfway through the entry, when output may already be on disk.
    // A cancelled extraction must clean up just as a damaged one does.
    r.SetProgress([](std::uint64_t done) { return done < 100000; });
    const std::string out = vexa::test::TempDir() + "/out";
    fs::create_directories(out);
    EXPECT_FALSE(r.ExtractTo(0, out));
    EXPECT_FALSE(fs::exists(out + "/big.bin"));
}

TEST(ZipArchive, RefusesMoreEntriesThanTheFormatCounts) {
    std::vector<std::uint8_t> bytes;
    ZipWriter w;
    ASSERT_TRUE(w.CreateInMemory(bytes));
    // Folders carry no data, so filling the archive to its limit costs only headers.
    for (std::size_t i = 0; i < kMaxEntries; ++i)
        ASSERT_TRUE(w.AddDirectory("d" + std::to_string(i)));
    // Refusing one entry too many does not spoil the archive: Close still succeeds and the count
    // stays at the limit. An entry that breaks off partway is different and makes Close fail.
    EXPECT_FALSE(w.AddDirectory("one-too-many"));
    ASSERT_TRUE(w.Close());
    ZipReader r;
    ASSERT_TRUE(r.OpenMemory(bytes));
    EXPECT_EQ(r.GetCount(), kMaxEntries);
}

TEST(ZipArchive, RefusesFilesPastThirtyTwoBits) {
    // Sparse files: the size is refused before any byte is read. 0xFFFFFFFF itself is the marker of the
    // 64-bit extensions, which readers (ours too) would then look for.
    for (long long size : {0xFFFFFFFFLL, 0x100000000LL}) {
        SCOPED_TRACE(size);
        const std::string huge = vexa::test::TempDir() + "/huge.bin";
        int fd = ::open(huge.c_str(), O_CREAT | O_WRONLY | O_TRUNC, 0644);
        ASSERT_GE(fd, 0);
        // Extending with ftruncate sets the length without writing data, so a file of 4 GiB takes
        // up almost no disk space.
        ASSERT_EQ(::ftruncate(fd, size), 0);
        ::close(fd);
        std::vector<std::uint8_t> bytes;
        ZipWriter w;
        ASSERT_TRUE(w.CreateInMemory(bytes));
        EXPECT_FALSE(w.AddFile(huge, "huge.bin"));
        EXPECT_TRUE(w.AddData("small", "12345", 5)); // nothing was written for the refused file
        EXPECT_TRUE(w.Close());
        ZipReader r;
        // Opening the result and finding a single entry shows that the refused file left no header
        // behind and did not upset the offsets of the one after it.
        ASSERT_TRUE(r.OpenMemory(bytes)) << r.GetError();
        EXPECT_EQ(r.GetCount(), 1u);
    }
}

TEST(ZipArchive, AFailedEntryStopsTheArchive) {
    std::vector<std::uint8_t> bytes;
    ZipWriter w;
    ASSERT_TRUE(w.CreateInMemory(bytes));
    // Cancels at the first report, when the entry has been started but not completed.
    w.SetProgress([](std::uint64_t) { return false; });
    std::string data(1000, 'a');
    EXPECT_FALSE(w.AddData("a", data.data(), data.size()));
    // With the callback gone nothing cancels the second entry, so its failure can come only from
    // the state the writer keeps after the first. Close must fail too, because the output holds an
    // unfinished entry.
    w.SetProgress(nullptr);
    EXPECT_FALSE(w.AddData("b", data.data(), data.size()));
    EXPECT_FALSE(w.Close());
}

TEST(ZipArchive, EmptyArchiveRoundTrips) {
    std::vector<std::uint8_t> bytes;
    ZipWriter w;
    ASSERT_TRUE(w.CreateInMemory(bytes, HeaderForm::OV));
    ASSERT_TRUE(w.Close());
    // Without entries the archive is nothing but the end record, which also makes it the smallest
    // input the reader has to accept.
    EXPECT_EQ(bytes.size(), format::kEndOfCentralDirSize);
    ZipReader r;
    ASSERT_TRUE(r.OpenMemory(bytes));
    EXPECT_EQ(r.GetCount(), 0u);
}

TEST(ZipArchive, SplitsEntryNames) {
    struct Case {
        const char* name;
        bool ok;
        std::vector<std::string> parts;
    };
    const Case cases[] = {
        {"a/b/c.txt", true, {"a", "b", "c.txt"}},
        {"a\\b\\c.txt", true, {"a", "b", "c.txt"}},
        {"a//./b/", true, {"a", "b"}},
        {"x..y/..z", true, {"x..y", "..z"}},
        {"", false, {}},
        {"/abs", false, {}},
        {"\\abs", false, {}},
        {"d:rel", false, {}},
        {"a/../b", false, {}},
        {"a\\..", false, {}},
        {"./", false, {}},
    };
    for (const auto& c : cases) {
        std::vector<std::string> parts;
        EXPECT_EQ(SplitEntryName(c.name, parts), c.ok) << c.name;
        // The parts are compared only on success, since a refused name can leave behind those read
        // before the bad one: "a/../b" stops with "a" in the list.
        if (c.ok) {
            EXPECT_EQ(parts, c.parts) << c.name;
        }
    }
    // Of the names that split into nothing, only the "." forms mean the extraction folder itself.
    const std::pair<const char*, bool> top[] = {{"./", true},   {".", true},     {".\\./", true},
                                                {"", false},    {"/", false},    {"/./", false},
                                                {"../", false}, {"./../", false}};
    // A leading separator rules out "/./" although the rest is only dots, and "./../" fails
    // because it contains "..".
    for (const auto& [name, self] : top)
        EXPECT_EQ(NamesTopFolder(name), self) << name;
}

} // namespace
