// Our reader and writer against Info-ZIP zip/unzip on archives with the standard signatures.
#include "platform/zip/zip_reader.h"
#include "platform/zip/zip_writer.h"
#include "testing/file_helpers.h"
#include "testing/test_env.h"
#include "zip_test_util.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace fs = std::filesystem;
using namespace vexa::zip;
using namespace vexa::zip::test;
using namespace vexa::test;

namespace {

const std::string kPassword = "Kovamelt Quib.";

// Adds a tree the way a package is packed: each folder's files, then its sub-folders.
void AddTree(ZipWriter& w, const std::string& root, const std::string& rel = {}) {
    // rel is empty at the top and ends in '/' further down, so names can be joined without another
    // separator. The empty braces make the end iterator.
    std::vector<fs::directory_entry> items(fs::directory_iterator(root + "/" + rel), {});
    // Directory iteration has no fixed order, so sorting gives the same archive layout on each
    // run.
    std::sort(items.begin(), items.end());
    for (const auto& e : items) {
        if (!e.is_directory()) {
            ASSERT_TRUE(w.AddFile(e.path().string(), rel + e.path().filename().string())) << w.GetError();
        }
    }
    for (const auto& e : items)
        if (e.is_directory()) {
            // The trailing slash marks the entry as a folder and also makes the name ready to use
            // as the prefix one level down.
            std::string sub = rel + e.path().filename().string() + "/";
            ASSERT_TRUE(w.AddDirectory(sub));
            AddTree(w, root, sub);
        }
}

struct InfoZipCase {
    const char* label;
    std::vector<std::string> options;
};

TEST(ZipInterop, ReadsWhatInfoZipWrites) {
    const std::string src = vexa::test::TempDir() + "/src";
    MakeSampleTree(src);
    // Covers three compression methods with a password, then two archives without one.
    const std::vector<InfoZipCase> cases = {
        {"deflate", {"-P", kPassword}},
        {"stored", {"-0", "-P", kPassword}},
        {"bzip2", {"-Z", "bzip2", "-P", kPassword}},
        {"plain", {}},
        {"best", {"-9"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        const std::string zipPath = vexa::test::TempDir() + "/" + c.label + ".zip";
        std::vector<std::string> argv = {"zip", "-q", "-r"};
        argv.insert(argv.end(), c.options.begin(), c.options.end());
        // Zipping "." from inside the source folder keeps the stored names relative, so the
        // extracted tree can be compared with the source directly.
        argv.insert(argv.end(), {zipPath, "."});
        ASSERT_EQ(RunTool(argv, src), 0);

        ZipReader r;
        ASSERT_TRUE(r.Open(zipPath)) << r.GetError();
        // The password is set for the unencrypted cases too, where it must make no difference.
        r.SetPassword(kPassword);
        const std::string out = vexa::test::TempDir() + "/out-" + c.label;
        fs::create_directories(out);
        ASSERT_TRUE(ExtractAll(r, out)) << r.GetError();
        EXPECT_EQ(Snapshot(out), Snapshot(src));
    }
}

TEST(ZipInterop, ReadsDataDescriptorsOfStreamedArchives) {
    // Written to a pipe, zip cannot seek back and puts sizes and CRC after the data.
    const std::string src = vexa::test::TempDir() + "/src";
    WriteFile(src + "/a.xml", std::string(100000, 'x') + "<end/>");
    WriteFile(src + "/b.bin", NoiseBytes(5000, 7));
    const std::string zipPath = vexa::test::TempDir() + "/streamed.zip";
    // The "-" sends the archive to standard output, which is captured in zipPath.
    ASSERT_EQ(RunTool({"zip", "-q", "-P", kPassword, "-", "a.xml", "b.bin"}, src, zipPath), 0);

    ZipReader r;
    ASSERT_TRUE(r.Open(zipPath)) << r.GetError();
    ASSERT_EQ(r.GetCount(), 2u);
    // Makes sure that the tool really used a descriptor. Otherwise the test could pass without
    // covering that path.
    EXPECT_TRUE(r.GetEntry(0).flags & kFlagDataDescriptor);
    r.SetPassword(kPassword);
    for (std::size_t i = 0; i < 2; ++i) {
        std::vector<std::uint8_t> data;
        ASSERT_TRUE(r.ExtractToMemory(i, data)) << r.GetError();
        EXPECT_EQ(std::string(data.begin(), data.end()), ReadFile(src + "/" + r.GetEntry(i).name));
    }
}

TEST(ZipInterop, InfoZipReadsWhatWeWrite) {
    const std::string src = vexa::test::TempDir() + "/src";
    MakeSampleTree(src);
    // The empty password stands for an archive without encryption.
    for (const std::string& password : {kPassword, std::string()}) {
        SCOPED_TRACE(password.empty() ? "no password" : "password");
        const std::string zipPath = vexa::test::TempDir() + "/ours.zip";
        ZipWriter w;
        ASSERT_TRUE(w.Create(zipPath, HeaderForm::Standard));
        w.SetPassword(password);
        AddTree(w, src);
        ASSERT_TRUE(w.Close()) << w.GetError();

        std::vector<std::string> test = {"unzip", "-t", "-q"};
        // The option is left out when there is no password.
        if (!password.empty())
            test.insert(test.end(), {"-P", password});
        test.push_back(zipPath);
        // unzip first checks the entries against their CRCs without writing files. The extraction
        // below then compares names and contents.
        EXPECT_EQ(RunTool(test), 0);

        const std::string out = vexa::test::TempDir() + "/unzipped";
        // Files left from the first round would make unzip ask about overwriting and could hide an
        // entry missing from the second.
        fs::remove_all(out);
        std::vector<std::string> extract = {"unzip", "-q"};
        if (!password.empty())
            extract.insert(extract.end(), {"-P", password});
        extract.insert(extract.end(), {zipPath, "-d", out});
        ASSERT_EQ(RunTool(extract), 0);
        EXPECT_EQ(Snapshot(out), Snapshot(src));
        fs::remove(zipPath);
    }
}

TEST(ZipInterop, InfoZipRejectsTheWrongPasswordOnOurArchive) {
    const std::string zipPath = vexa::test::TempDir() + "/ours.zip";
    ZipWriter w;
    ASSERT_TRUE(w.Create(zipPath));
    w.SetPassword(kPassword);
    const std::string text(4000, 'q');
    ASSERT_TRUE(w.AddData("a.txt", text.data(), text.size()));
    ASSERT_TRUE(w.Close());
    // Any nonzero status will do, as the test depends on the refusal and not on the code unzip
    // picks for it.
    EXPECT_NE(RunTool({"unzip", "-t", "-q", "-P", "not it", zipPath}), 0);
}

TEST(ZipInterop, RefusesArchivesWithTheSixtyFourBitExtensions) {
    const std::string src = vexa::test::TempDir() + "/src";
    WriteFile(src + "/a.txt", "hello hello hello");
    const std::string zipPath = vexa::test::TempDir() + "/z64.zip";
    // The -fz option forces the 64-bit fields even for this tiny file, so no huge input is needed.
    ASSERT_EQ(RunTool({"zip", "-q", "-fz", zipPath, "a.txt"}, src), 0);
    ZipReader r;
    EXPECT_FALSE(r.Open(zipPath));
    // A failed Open must also leave the reader closed, not half open.
    EXPECT_FALSE(r.IsOpen());
}

TEST(ZipInterop, RefusesLinkEntries) {
    const std::string src = vexa::test::TempDir() + "/src";
    WriteFile(src + "/a.txt", "target");
    fs::create_symlink("/etc/passwd", src + "/link");
    const std::string zipPath = vexa::test::TempDir() + "/links.zip";
    // With -y, zip stores the link itself; without it, the contents of the file it points to would
    // be stored.
    ASSERT_EQ(RunTool({"zip", "-q", "-y", zipPath, "link", "a.txt"}, src), 0);
    ZipReader r;
    ASSERT_TRUE(r.Open(zipPath));
    const std::string out = vexa::test::TempDir() + "/out";
    fs::create_directories(out);
    int link = r.FindEntry("link");
    ASSERT_GE(link, 0);
    EXPECT_TRUE(r.GetEntry(link).IsSymlink());
    EXPECT_FALSE(r.ExtractTo(link, out));
    // symlink_status looks at the link itself, whereas exists on the plain path would follow it
    // and report on the target.
    EXPECT_FALSE(fs::exists(fs::symlink_status(out + "/link")));
    // Refusing the link must not stop the reader from extracting other entries.
    EXPECT_TRUE(r.ExtractTo(r.FindEntry("a.txt"), out));
}

} // namespace
