/*
 * Packs working folders into Vexa packages, opens such packages again, and checks what is left on
 * disk, which message boxes appear and how progress is reported. A typical test builds a folder,
 * packs it with ZipVexa or the Info-ZIP tool, unpacks it and compares snapshots of both trees.
 * CMapPath goes with the current layout, CMapInternalFilePath with the older one. The tests share
 * the fixture's work and tmp folders, its message box service and the package password setting, so
 * recorded boxes are cleared and answers queued before the call they belong to.
 */
#include "core/base/map_internal_file_path.h"
#include "core/settings/conf.h"
#include "map_package_test_util.h"
#include "mapwidget/archive/progress_info.h"
#include "mapwidget/archive/save_as_xmap.h"
#include "mapwidget/progress/dlg_progress_ex.h"
#include "platform/os/owned_paths.h"
#include "platform/ui/dlg/ui_services.h"
#include "platform/zip/zip_reader.h"
#include "platform/zip/zip_writer.h"

#include <QApplication>
#include <QWidget>

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>

namespace fs = std::filesystem;
using namespace mappkg_test;
namespace ui = vexa::ui;

namespace {

// Must equal the password the library falls back on: tests zip with it and then open the package
// without calling CPackagePassword::Set.
const std::string kPassword = "Kovamelt Quib.";

class MapPackageArchive : public MapPackageTest {
protected:
    // A working folder in the current layout, with an empty sub-folder.
    std::string MakeWorkingFolder(const std::string& name = "src") {
        const std::string root = work + "/" + name;
        std::string xml = "<?xml version=\"1.0\"?>\n<Root><Head><MapVersion>14</MapVersion></Head>\n";
        for (int i = 0; i < 500; ++i)
            xml += "<Device id=\"" + std::to_string(i) + "\"/>\n";
        WriteFile(root + "/VexaMaps/net.vexa", xml + "</Root>\n");
        WriteFile(root + "/VexaMaps/net_Folders/DataFolders/r1/show run.txt", NoiseBytes(20000, 4));
        WriteFile(root + "/VexaMaps/net_Folders/Notes/{1}.rtf", "{\\rtf1}");
        WriteFile(root + "/VexaMaps/net_Folders/Workspace/tiny", "ab");
        WriteFile(root + "/VexaMaps/net_Folders/Workspace/empty", "");
        // Holds no file, so it survives a round trip only if the folder itself gets an entry in
        // the package.
        fs::create_directories(root + "/VexaMaps/net_Folders/Image");
        return root;
    }
    std::string InfoZipPackage(const std::string& root, const std::string& password,
                               const std::string& name) {
        // The tool runs inside root and packs ".", so entry names are relative to it. The check is
        // an EXPECT because gtest's ASSERT macros cannot be used in a function that returns a
        // value.
        const std::string package = work + "/" + name;
        EXPECT_EQ(RunTool({"zip", "-q", "-r", "-P", password, package, "."}, root), 0);
        return package;
    }
};

TEST_F(MapPackageArchive, OpensAPackageMadeByInfoZip) {
    const std::string root = MakeWorkingFolder();
    const std::string package = InfoZipPackage(root, kPassword, "net.vexa");
    CMapPath paths;
    // The fourth argument allows message boxes, the fifth is a caller's progress record, and the
    // last allows a progress window; later tests vary each of them.
    ASSERT_TRUE(CSaveAsXMap::ExtractVexa(package.c_str(), paths, true, true, nullptr, true));
    EXPECT_TRUE(Boxes().empty());
    EXPECT_EQ(paths.GetZipPath(), package);
    const std::string folder = paths.GetUnZipPath();
    ASSERT_EQ(folder.back(), '/');
    // Because of the closing slash the first parent_path only drops the slash and the second goes
    // up a level: /t/abc/ becomes /t/abc, then /t.
    EXPECT_EQ(fs::path(folder).parent_path().parent_path().string(), tmp);
    EXPECT_EQ(Snapshot(folder), Snapshot(root));
    struct stat st {};
    ASSERT_EQ(::stat(folder.c_str(), &st), 0);
    // The mask drops the file type bits; what remains must be access for the owner alone, since
    // the folder holds decrypted content.
    EXPECT_EQ(st.st_mode & 0777, 0700u);
    EXPECT_TRUE(paths.IsValid());
    EXPECT_EQ(paths.GetMapName(true), "net");
}

TEST_F(MapPackageArchive, TheCurrentWriterRoundTripsInTheOVForm) {
    const std::string root = MakeWorkingFolder();
    CMapPath out;
    out.SetZipPath(work + "/saved.vexa");
    out.SetUnZipPath(root + "/");
    ASSERT_TRUE(CSaveAsXMap::ZipVexa(out, false, nullptr, true));
    EXPECT_EQ(ReadFile(work + "/saved.vexa").substr(0, 4), std::string("OV\x03\x04"));
    EXPECT_EQ(FolderNames(work), (std::vector<std::string>{"saved.vexa", "src"})); // no temporary file left

    CMapPath in;
    ASSERT_TRUE(CSaveAsXMap::ExtractVexa((work + "/saved.vexa").c_str(), in, true, true, nullptr, true));
    EXPECT_EQ(Snapshot(in.GetUnZipPath()), Snapshot(root));
    EXPECT_TRUE(fs::is_directory(in.GetUnZipPath() + "VexaMaps/net_Folders/Image"));
    EXPECT_TRUE(Boxes().empty());
}

TEST_F(MapPackageArchive, TheOlderWriterIsReadByInfoZip) {
    const std::string root = work + "/old";
    WriteFile(root + "/net.vexa", "<Root/>");
    WriteFile(root + "/net_Folders/DataFolders/r1/cfg.txt", NoiseBytes(50000, 2));
    fs::create_directories(root + "/net_Folders/Image");
    // In this layout the page itself is named, and net_Folders beside it is packed with it; there
    // is no VexaMaps level.
    CMapInternalFilePath paths;
    paths.SetMapFilePath(work + "/old.vexa");
    paths.SetInternalMapFilePath(root + "/net.vexa");
    ASSERT_TRUE(CSaveAsXMap::ZipVexa(paths, false, nullptr));
    EXPECT_EQ(ReadFile(work + "/old.vexa").substr(0, 4), std::string("PK\x03\x04"));
    const std::string out = work + "/unzipped";
    ASSERT_EQ(RunTool({"unzip", "-q", "-P", kPassword, work + "/old.vexa", "-d", out}), 0);
    EXPECT_EQ(Snapshot(out), Snapshot(root));

    // The older reader lists the top of the working folder: the last file and the last folder.
    CMapInternalFilePath opened;
    ASSERT_TRUE(CSaveAsXMap::ExtractVexa((work + "/old.vexa").c_str(), opened, true, true));
    EXPECT_EQ(opened.GetMapFilePath(), work + "/old.vexa");
    EXPECT_EQ(fs::path(opened.GetInternalMapFilePath()).filename(), "net.vexa");
    EXPECT_EQ(fs::path(opened.GetInternalMapFolderPath()).filename(), "net_Folders");
    EXPECT_EQ(ReadFile(opened.GetInternalMapFilePath()), "<Root/>");
}

// Each bad package is opened twice, first with messages and then without. The case name doubles as
// the file name, since the message must quote it. The truncated package is expected to give the
// question icon, the others the error icon.
TEST_F(MapPackageArchive, FailedOpensShowTheMessageAndLeaveNoWorkingFolder) {
    const std::string root = MakeWorkingFolder();
    const std::string good = InfoZipPackage(root, kPassword, "good.vexa");
    const std::string bytes = ReadFile(good);

    struct Case {
        const char* name;
        std::string content;
        uint32_t icon;
    };
    std::vector<Case> cases;
    cases.push_back(
        {"wrong.vexa", ReadFile(InfoZipPackage(root, "not the password", "w.zip")), ui::MB_ICONERROR});
    // A zip keeps its directory at the end, so cutting the last third takes that away and no entry
    // can be listed.
    cases.push_back({"truncated.vexa", bytes.substr(0, bytes.size() * 2 / 3), ui::MB_ICONQUESTION});
    {
        // Damage the data of the largest entry.
        vexa::zip::ZipReader r;
        ASSERT_TRUE(r.Open(good));
        // Finds the entry with the most compressed data; on a tie the first one stays. A small
        // entry would not do, as the offset computed below could fall outside its data.
        std::size_t big = 0;
        for (std::size_t i = 0; i < r.GetCount(); ++i)
            if (r.GetEntry(i).compressedSize > r.GetEntry(big).compressedSize)
                big = i;
        const auto& e = r.GetEntry(big);
        std::string damaged = bytes;
        // A local header has 30 fixed bytes, then the name, then an optional extra field. Going
        // 100 bytes plus half the data beyond the name lands inside the data of a large entry:
        // with 20000 compressed bytes and no extra field that is byte 10100 of it.
        std::size_t at = e.localHeaderOffset + 30 + e.name.size() + 100 + e.compressedSize / 2;
        damaged[at] = static_cast<char>(damaged[at] ^ 0x33);
        cases.push_back({"corrupt.vexa", damaged, ui::MB_ICONERROR});
    }
    // Three ways for an entry name to leave the working folder: climbing at once, climbing after a
    // step down, and an absolute path. From a folder directly under tmp the first two both arrive
    // at tmp/escaped.txt, which is looked for below.
    for (const char* evil : {"../escaped.txt", "VexaMaps/../../escaped.txt", "/tmp/escaped.txt"}) {
        std::vector<std::uint8_t> zip;
        vexa::zip::ZipWriter w;
        // Built in the header form the current writer uses, with a valid first entry and the right
        // password, so the entry name is the reason left for a refusal.
        ASSERT_TRUE(w.CreateInMemory(zip, vexa::zip::HeaderForm::OV));
        w.SetPassword(kPassword);
        ASSERT_TRUE(w.AddData("VexaMaps/net.vexa", "<Root/>", 7));
        ASSERT_TRUE(w.AddData(evil, "escaped", 7));
        ASSERT_TRUE(w.Close());
        cases.push_back({"escape.vexa", std::string(zip.begin(), zip.end()), ui::MB_ICONERROR});
    }

    {
        // A link entry (Info-ZIP -y stores the link itself) would let later entries write through it.
        const std::string linked = work + "/linked";
        WriteFile(linked + "/VexaMaps/net.vexa", "<Root/>");
        fs::create_directory_symlink(work, linked + "/VexaMaps/out");
        const std::string package = work + "/l.zip";
        ASSERT_EQ(RunTool({"zip", "-q", "-r", "-y", "-P", kPassword, package, "."}, linked), 0);
        cases.push_back({"link.vexa", ReadFile(package), ui::MB_ICONERROR});
    }

    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        services->messageBox.asked.clear();
        const std::string package = work + "/" + c.name;
        WriteFile(package, c.content);
        CMapPath paths;
        // A marker: a failed open must leave the caller's path as it was.
        paths.SetUnZipPath("unchanged");
        EXPECT_FALSE(CSaveAsXMap::ExtractVexa(package.c_str(), paths, true, true, nullptr, true));
        EXPECT_EQ(paths.GetUnZipPath(), "unchanged");
        ASSERT_EQ(Boxes().size(), 1u);
        EXPECT_EQ(Boxes()[0].text, std::string("The system failed to open ") + c.name + ".");
        EXPECT_EQ(Boxes()[0].Icon(), c.icon);
        EXPECT_TRUE(WorkingFolders().empty());
        EXPECT_FALSE(fs::exists(work + "/escaped.txt"));
        EXPECT_FALSE(fs::exists(tmp + "/escaped.txt"));

        // Without showErrors the same failure is silent.
        services->messageBox.asked.clear();
        EXPECT_FALSE(CSaveAsXMap::ExtractVexa(package.c_str(), paths, true, false, nullptr, true));
        EXPECT_TRUE(Boxes().empty());
        EXPECT_TRUE(WorkingFolders().empty());
    }
}

TEST_F(MapPackageArchive, NothingHappensForAMissingPackageOrWithoutATemporaryFolder) {
    CMapPath paths;
    // A null name, a missing file and a folder in place of a file are all refused without a
    // message, although messages are allowed here.
    EXPECT_FALSE(CSaveAsXMap::ExtractVexa(nullptr, paths, true, true, nullptr, true));
    EXPECT_FALSE(
        CSaveAsXMap::ExtractVexa((work + "/missing.vexa").c_str(), paths, true, true, nullptr, true));
    EXPECT_FALSE(CSaveAsXMap::ExtractVexa(work.c_str(), paths, true, true, nullptr, true));
    EXPECT_TRUE(Boxes().empty());
    EXPECT_TRUE(WorkingFolders().empty());

    // No shared fallback folder: the open fails.
    const std::string package = InfoZipPackage(MakeWorkingFolder(), kPassword, "p.vexa");
    // The package exists this time but there is nowhere to unpack it. That is a failure the user
    // is told about, unlike the three calls above.
    setenv("TMPDIR", (work + "/no/such/folder").c_str(), 1);
    EXPECT_FALSE(CSaveAsXMap::ExtractVexa(package.c_str(), paths, true, true, nullptr, true));
    ASSERT_EQ(Boxes().size(), 1u);
    EXPECT_EQ(Boxes()[0].text, "The system failed to open p.vexa.");
}

TEST_F(MapPackageArchive, ThePasswordIsASetting) {
    const std::string package = InfoZipPackage(MakeWorkingFolder(), "site password", "p.vexa");
    CMapPath paths;
    EXPECT_FALSE(CSaveAsXMap::ExtractVexa(package.c_str(), paths, true, false, nullptr, true));
    CPackagePassword::Set("site password");
    EXPECT_TRUE(CSaveAsXMap::ExtractVexa(package.c_str(), paths, true, false, nullptr, true));

    // The installation's fixed settings name it too.
    CPackagePassword::Reset();
    // The Reset above matters: with the password from Set still in place the package could open
    // without this entry being read.
    CConf("fix_Graphics.ini").SetValue("Cipher", "PackagePassword", "site password");
    CMapPath again;
    EXPECT_TRUE(CSaveAsXMap::ExtractVexa(package.c_str(), again, true, false, nullptr, true));
}

TEST_F(MapPackageArchive, ReplacingAPackageAsksFirstAndASaveFailureKeepsTheOldOne) {
    const std::string root = MakeWorkingFolder();
    const std::string package = work + "/net.vexa";
    WriteFile(package, "the user's package");
    CMapPath paths;
    paths.SetZipPath(package);
    paths.SetUnZipPath(root + "/");

    // Queued before the call, because the save asks while it runs. The second argument of ZipVexa
    // turns the question on; with false an existing package is replaced without one.
    services->messageBox.answers.push_back(ui::IDNO);
    EXPECT_FALSE(CSaveAsXMap::ZipVexa(paths, true, nullptr, false));
    ASSERT_EQ(Boxes().size(), 1u);
    EXPECT_EQ(Boxes()[0].text, "The Vexa 'net' already exists, do you want to replace it?");
    EXPECT_EQ(Boxes()[0].Buttons(), ui::MB_YESNO);
    EXPECT_EQ(Boxes()[0].Icon(), ui::MB_ICONQUESTION);
    EXPECT_EQ(ReadFile(package), "the user's package");

    // A file past the format's 32-bit size: refused, reported, and the old package is still there.
    const std::string huge = root + "/VexaMaps/net_Folders/huge.bin";
    int fd = ::open(huge.c_str(), O_CREAT | O_WRONLY, 0644);
    ASSERT_GE(fd, 0);
    // 0x100000001 is 4294967297, two more than the largest size a 32-bit field holds. Extending an
    // empty file with ftruncate writes no data, so the test does not need 4 GB of disk where
    // sparse files are supported.
    ASSERT_EQ(::ftruncate(fd, 0x100000001LL), 0);
    ::close(fd);
    services->messageBox.asked.clear();
    services->messageBox.answers.push_back(ui::IDYES);
    EXPECT_FALSE(CSaveAsXMap::ZipVexa(paths, true, nullptr, false));
    ASSERT_EQ(Boxes().size(), 2u);
    EXPECT_EQ(Boxes()[1].text, "The system failed to save the Vexa file.");
    EXPECT_EQ(Boxes()[1].Icon(), ui::MB_ICONQUESTION);
    EXPECT_EQ(ReadFile(package), "the user's package");
    EXPECT_EQ(FolderNames(work), (std::vector<std::string>{"net.vexa", "src"}));

    // Without the huge file the package is replaced, even when read-only, without asking.
    fs::remove(huge);
    ::chmod(package.c_str(), 0444);
    services->messageBox.asked.clear();
    EXPECT_TRUE(CSaveAsXMap::ZipVexa(paths, false, nullptr, false));
    EXPECT_TRUE(Boxes().empty());
    struct stat st {};
    ASSERT_EQ(::stat(package.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0444u); // the new package keeps the old one's permission bits
    CMapPath reopened;
    ASSERT_TRUE(CSaveAsXMap::ExtractVexa(package.c_str(), reopened, true, true, nullptr, false));
    EXPECT_EQ(Snapshot(reopened.GetUnZipPath()), Snapshot(root));
}

// The kernel stops a save half way (the file-size limit kills the process at its first write past it): the
// package is the old one, and the next start removes the temporary file the save left beside it.
TEST_F(MapPackageArchive, AKilledSaveLeavesTheOldPackageAndTheNextStartRemovesItsTemporaryFile) {
    const std::string root = MakeWorkingFolder();
    const std::string package = work + "/net.vexa";
    WriteFile(package, "the user's package");
    // The value is copied because setenv may invalidate the pointer getenv returned. Afterwards
    // the pointer serves only to tell a variable that was set from one that was not.
    const char* oldRuntime = std::getenv("XDG_RUNTIME_DIR");
    const std::string keptRuntime = oldRuntime ? oldRuntime : "";
    fs::create_directories(work + "/run");
    ::setenv("XDG_RUNTIME_DIR", (work + "/run").c_str(), 1);

    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // With files limited to 4096 bytes the write past that raises SIGXFSZ; the package made
        // from this folder has to be larger than that for the test to work.
        const rlimit size{4096, 4096};
        const rlimit core{0, 0};
        // The default action ends the process. Were the signal ignored, the write would fail with
        // EFBIG and the save could clean up after itself.
        std::signal(SIGXFSZ, SIG_DFL);
        // _exit leaves without running the exit handlers and flushing the buffered output copied
        // from the parent. Codes 2 and 3 both count as a normal exit, so the WIFSIGNALED check
        // fails for either.
        if (::setrlimit(RLIMIT_CORE, &core) != 0 || ::setrlimit(RLIMIT_FSIZE, &size) != 0)
            ::_exit(2);
        CMapPath paths;
        paths.SetZipPath(package);
        paths.SetUnZipPath(root + "/");
        CSaveAsXMap::ZipVexa(paths, false, nullptr, false);
        ::_exit(3); // not reached: the save is killed
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status));
    EXPECT_EQ(WTERMSIG(status), SIGXFSZ);
    EXPECT_EQ(ReadFile(package), "the user's package");
    std::vector<std::string> left = FolderNames(work);
    // The four names are the temporary file, net.vexa, run and src. The leading dot sorts before
    // letters, which puts the temporary file at index 0.
    ASSERT_EQ(left.size(), 4u);
    EXPECT_EQ(left[0].rfind(".net.vexa.tmp-", 0), 0u) << left[0];

    vexa::os::RemoveStaleClaims();
    EXPECT_EQ(FolderNames(work), (std::vector<std::string>{"net.vexa", "run", "src"}));
    EXPECT_EQ(ReadFile(package), "the user's package");
    if (oldRuntime)
        ::setenv("XDG_RUNTIME_DIR", keptRuntime.c_str(), 1);
    else
        ::unsetenv("XDG_RUNTIME_DIR");
}

// Any name the file system takes for a package is saved and opened again: blanks, letters beyond ASCII,
// several dots, and a name at the file system's length limit.
TEST_F(MapPackageArchive, PackagesWithUnusualNamesAreSavedAndOpenedAgain) {
    const std::string root = MakeWorkingFolder();
    // The last name is 250 + 5 = 255 bytes, the longest many file systems allow. A temporary name
    // made by adding to it would be too long, so the save cannot simply extend the package name.
    const std::string names[] = {
        "site plan 2.vexa",
        "\xd0\xa1\xd0\xb5\xd1\x82\xd1\x8c \xe6\xa0\xb8\xe5\xbf\x83.vexa",
        "core.v2.backup.vexa",
        std::string(250, 'n') + ".vexa",
    };
    for (const std::string& name : names) {
        SCOPED_TRACE(name.size() > 40 ? std::to_string(name.size()) + " bytes" : name);
        services->messageBox.asked.clear();
        const std::string package = work + "/" + name;
        WriteFile(package, "the user's package");
        CMapPath out;
        out.SetZipPath(package);
        out.SetUnZipPath(root + "/");
        EXPECT_TRUE(CSaveAsXMap::ZipVexa(out, false, nullptr, false));
        EXPECT_TRUE(Boxes().empty());
        CMapPath in;
        ASSERT_TRUE(CSaveAsXMap::ExtractVexa(package.c_str(), in, true, true, nullptr, false));
        EXPECT_EQ(Snapshot(in.GetUnZipPath()), Snapshot(root));
        fs::remove(package);
        EXPECT_EQ(FolderNames(work), (std::vector<std::string>{"src"})) << "no temporary file left";
    }
}

TEST_F(MapPackageArchive, PackingNeedsAWorkingFolderAndACreatablePackage) {
    const std::string root = MakeWorkingFolder();
    struct Case {
        const char* label;
        std::string folder, package;
        bool createMessage;
    };
    // The first two have nothing to pack and fail without a message; the third has a proper folder
    // but no place for the package, and that one is reported.
    const Case cases[] = {
        {"no folder", "", work + "/a.vexa", false},
        {"missing folder", work + "/missing/", work + "/a.vexa", false},
        {"package folder missing", root + "/", work + "/no/such/a.vexa", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        services->messageBox.asked.clear();
        CMapPath paths;
        paths.SetUnZipPath(c.folder);
        paths.SetZipPath(c.package);
        EXPECT_FALSE(CSaveAsXMap::ZipVexa(paths, true, nullptr, true));
        if (c.createMessage) {
            ASSERT_EQ(Boxes().size(), 1u);
            EXPECT_EQ(Boxes()[0].text, "The system failed to create the Vexa file.");
            EXPECT_EQ(Boxes()[0].Icon(), ui::MB_ICONERROR);
        } else {
            EXPECT_TRUE(Boxes().empty());
        }
        EXPECT_FALSE(fs::exists(c.package));
    }

    // The older form packs only beside an existing page with an exact map extension.
    services->messageBox.asked.clear();
    WriteFile(work + "/old/net.VEXA", "<Root/>");
    for (const std::string& page : {work + "/old/net.VEXA", work + "/old/none.vexa", std::string()}) {
        SCOPED_TRACE(page);
        CMapInternalFilePath paths;
        paths.SetMapFilePath(work + "/old.vexa");
        paths.SetInternalMapFilePath(page);
        EXPECT_FALSE(CSaveAsXMap::ZipVexa(paths, false, nullptr));
        EXPECT_FALSE(fs::exists(work + "/old.vexa"));
    }
    EXPECT_TRUE(Boxes().empty());
}

TEST_F(MapPackageArchive, ImageExtractionSkipsDataWorkspaceAndNotes) {
    const std::string root = work + "/img";
    WriteFile(root + "/VexaMaps/net.vexa", "<Root/>");
    // Names are matched without regard to case, and a match may be part of a name, as in
    // mynotes.txt. The blank in Work space.png keeps it from matching.
    WriteFile(root + "/VexaMaps/net_Folders/workspace/a.ini", "skip");
    WriteFile(root + "/VexaMaps/net_Folders/DATAFOLDERS/r1/x", "skip");
    WriteFile(root + "/VexaMaps/net_Folders/Image/mynotes.txt", "skip");
    WriteFile(root + "/VexaMaps/net_Folders/Image/Work space.png", "keep");
    const std::string package = InfoZipPackage(root, kPassword, "img.vexa");
    CMapPath paths;
    ASSERT_TRUE(CSaveAsXMap::ExtractVexaImage(package.c_str(), paths));
    const std::string f = paths.GetUnZipPath();
    EXPECT_EQ(ReadFile(f + "VexaMaps/net.vexa"), "<Root/>");
    EXPECT_EQ(ReadFile(f + "VexaMaps/net_Folders/Image/Work space.png"), "keep");
    EXPECT_FALSE(fs::exists(f + "VexaMaps/net_Folders/workspace"));
    EXPECT_FALSE(fs::exists(f + "VexaMaps/net_Folders/DATAFOLDERS"));
    EXPECT_FALSE(fs::exists(f + "VexaMaps/net_Folders/Image/mynotes.txt"));

    CPackagePassword::Set("wrong");
    CMapPath failed;
    EXPECT_FALSE(CSaveAsXMap::ExtractVexaImage(package.c_str(), failed));
    EXPECT_TRUE(Boxes().empty());
    // The one folder is from the successful extraction above; the failed one must not leave its
    // own.
    EXPECT_EQ(WorkingFolders().size(), 1u);
}

// A package whose entries total exactly size bytes.
std::string PackageOfSize(const std::string& work, std::size_t size, const std::string& name) {
    // size must be at least 1000, or the unsigned subtraction wraps round. For 102400 the files
    // hold 101400 and 1000 bytes. The run of one letter compresses to very little, so the tests
    // using this show that the unpacked size counts, not the size of the package.
    const std::string root = work + "/" + name + "-src";
    WriteFile(root + "/VexaMaps/a.vexa", std::string(size - 1000, 'a'));
    WriteFile(root + "/VexaMaps/b.bin", NoiseBytes(1000, 5));
    const std::string package = work + "/" + name + ".vexa";
    EXPECT_EQ(RunTool({"zip", "-q", "-r", "-P", kPassword, package, "."}, root), 0);
    return package;
}

TEST_F(MapPackageArchive, TheProgressWindowOpensOnlyAbove102400Bytes) {
    ProgressWindowSpy spy;
    const std::string atLimit = PackageOfSize(work, 102400, "limit");
    const std::string above = PackageOfSize(work, 102401, "above");
    CMapPath paths;

    ASSERT_TRUE(CSaveAsXMap::ExtractVexa(atLimit.c_str(), paths, true, true, nullptr, true));
    EXPECT_EQ(spy.shown, 0);
    ASSERT_TRUE(CSaveAsXMap::ExtractVexa(above.c_str(), paths, true, true, nullptr, false));
    EXPECT_EQ(spy.shown, 0);
    // A caller that brings its own two-phase record gets no window, even above the limit and with
    // the last argument true.
    CProgressInfo twoPhase;
    twoPhase.twoPhase = true;
    ASSERT_TRUE(CSaveAsXMap::ExtractVexa(above.c_str(), paths, true, true, &twoPhase, true));
    EXPECT_EQ(spy.shown, 0);

    ASSERT_TRUE(CSaveAsXMap::ExtractVexa(above.c_str(), paths, true, true, nullptr, true));
    EXPECT_EQ(spy.shown, 1);
    ASSERT_FALSE(spy.values.empty());
    EXPECT_TRUE(std::is_sorted(spy.values.begin(), spy.values.end()));
    EXPECT_EQ(spy.values.back(), 100);

    // Packing the same content behaves the same.
    spy.values.clear();
    CMapPath pack;
    pack.SetUnZipPath(paths.GetUnZipPath());
    pack.SetZipPath(work + "/repacked.vexa");
    ASSERT_TRUE(CSaveAsXMap::ZipVexa(pack, false, nullptr, true));
    // shown was not cleared with the values, so 2 means one more window for the packing.
    EXPECT_EQ(spy.shown, 2);
    EXPECT_EQ(spy.values.back(), 100);
}

// Answers every message box with OK and notes, for each, what progress windows were on the screen.
class ProgressWindowsAtMessage : public ui::MessageBoxService {
public:
    // Set returns the service in use before, which the destructor puts back, so objects of this
    // kind must be destroyed in reverse order of their making.
    ProgressWindowsAtMessage() : m_previous(ui::UiServices::Set(this)) {}
    ~ProgressWindowsAtMessage() override { ui::UiServices::Set(m_previous); }
    int Show(const ui::MessageBoxRequest& request) override {
        int visible = 0;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->isVisible() && dynamic_cast<CDlgProgressEx*>(ui::CWnd::FromWidget(w)))
                ++visible;
        shown.push_back({request.text, visible});
        return ui::IDOK;
    }
    std::vector<std::pair<std::string, int>> shown; // message, progress windows visible under it

private:
    ui::MessageBoxService* m_previous;
};

TEST_F(MapPackageArchive, AFailureIsReportedAfterTheProgressWindowIsGone) {
    const std::string package = PackageOfSize(work, 200000, "big");
    CMapPath opened;
    // Done before the two observers below exist, so its window is not counted; it supplies the
    // folder packed later.
    ASSERT_TRUE(CSaveAsXMap::ExtractVexa(package.c_str(), opened, true, true, nullptr, true));

    ProgressWindowSpy spy;
    ProgressWindowsAtMessage boxes;
    // Unpacking with the wrong password fails at the first entry.
    CPackagePassword::Set("wrong");
    CMapPath failed;
    EXPECT_FALSE(CSaveAsXMap::ExtractVexa(package.c_str(), failed, true, true, nullptr, true));
    CPackagePassword::Reset();
    // Packing fails at the end, when the finished archive cannot take the place of a folder.
    const std::string folderInTheWay = work + "/taken.vexa";
    WriteFile(folderInTheWay + "/x", "x");
    CMapPath packed;
    packed.SetUnZipPath(opened.GetUnZipPath());
    packed.SetZipPath(folderInTheWay);
    EXPECT_FALSE(CSaveAsXMap::ZipVexa(packed, false, nullptr, true));

    // Both operations did open a window at 200000 bytes, so the zeros below mean it was closed in
    // time, not that there was none.
    EXPECT_EQ(spy.shown, 2);
    using Shown = std::vector<std::pair<std::string, int>>;
    EXPECT_EQ(boxes.shown, (Shown{{"The system failed to open big.vexa.", 0},
                                  {"The system failed to save the Vexa file.", 0}}));
}

TEST_F(MapPackageArchive, ACallersProgressRecordIsAddedTo) {
    const std::string package = PackageOfSize(work, 50000, "p");
    CProgressInfo progress;
    progress.total = 1000;
    CMapPath paths;
    ASSERT_TRUE(CSaveAsXMap::ExtractVexa(package.c_str(), paths, true, true, &progress, true));
    // The caller's 1000 is kept and the 50000 unpacked bytes are added to it, which lets one
    // record run over several packages.
    EXPECT_EQ(progress.total, 51000);
    EXPECT_EQ(progress.done, 50000);
    EXPECT_EQ(progress.dialog, nullptr);
}

TEST_F(MapPackageArchive, ProgressArithmeticOfBothModes) {
    struct Case {
        int64_t total, phaseOneTotal;
        bool twoPhase, inPhaseOne;
        int64_t pos;
        int percent;
    };
    // In one phase the percentage is pos * 100 / total, cut down: 2 of 3 gives 66. With two phases
    // the first covers 30 percent, so 150 of 300 gives 15, and the second the other 70, so 500 of
    // 1000 gives 30 + 35 = 65. A total of zero or less counts as complete, so nothing is divided
    // by it. The last row goes beyond 32 bits and must still give 75.
    const Case cases[] = {
        {200, 0, false, false, 50, 25},    {0, 0, false, false, 50, 100},
        {-5, 0, false, false, 0, 100},     {3, 0, false, false, 2, 66},
        {1000, 300, true, true, 150, 15},  {1000, 0, true, true, 150, 30},
        {1000, 300, true, false, 500, 65}, {0, 300, true, false, 10, 100},
        {7, 0, true, false, 7, 100},       {0xFFFFFFFFLL * 4, 0, false, false, 0xFFFFFFFFLL * 3, 75},
    };
    for (const auto& c : cases) {
        CProgressInfo p;
        p.total = c.total;
        p.phaseOneTotal = c.phaseOneTotal;
        p.twoPhase = c.twoPhase;
        p.inPhaseOne = c.inPhaseOne;
        EXPECT_EQ(p.SetPos(c.pos), c.percent) << c.total << " " << c.pos;
    }

    CDlgProgressEx dlg;
    ASSERT_TRUE(dlg.Create());
    dlg.InitProgress(100);
    CProgressInfo p;
    p.total = 400;
    p.dialog = &dlg;
    p.SetPos(100);
    EXPECT_EQ(dlg.GetPos(), 25);
    EXPECT_TRUE(dlg.IsWindowVisible());
}

} // namespace
