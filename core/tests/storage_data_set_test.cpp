/*
 * Checks the register of external data sets, the listing and naming of data sets, and the
 * selection kept by OVDataSet, using real files in a scratch folder. The register is a text file
 * in the DataSets folder with one path per line and an optional name after a bar. Some calls are
 * given the layout, while others reach it through the data set's owner or the process-wide
 * baseline record. The fixture points that record at its own layout and puts the old one back
 * afterwards. Tests of the register write it, run an operation and compare the text left on disk.
 */
#include "core/db/curr_baseline_info.h"
#include "core/settings/conf.h"
#include "core/storage/external_data_set_file.h"
#include "core/storage/ov_data_set.h"
#include "core/storage/ov_file_system.h"
#include "testing/file_helpers.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

using vexa::test::ReadFile;
using vexa::test::TempPath;
using vexa::test::WriteFile;

namespace {

// Makes paths that differ from the real ones in letter case only. The parameter is an unsigned
// char because toupper is undefined for negative values, which bytes above 127 can be as plain
// char.
std::string Upper(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::toupper(c); });
    return text;
}

// Sets access and modification time alike, to a whole second. A failed assertion here leaves only
// this helper; the calling test goes on.
void SetModified(const std::string& path, time_t seconds) {
    const struct timespec times[2] = {{seconds, 0}, {seconds, 0}};
    ASSERT_EQ(::utimensat(AT_FDCWD, path.c_str(), times, 0), 0) << path;
}

// A layout in the test's scratch folder, made the current baseline, with the fixture register: a
// comment, an empty line, folder A, "B|N" and a folder that does not exist.
class StorageDataSet : public ::testing::Test {
protected:
    void SetUp() override {
        // The record is copied before its layout pointer is changed, and TearDown writes the copy
        // back. Without that, the process-wide record would keep pointing at fs after the fixture
        // is destroyed.
        m_baseline = *GetCurrBaselineInfo();
        ::mkdir(root.c_str(), 0777);
        fs.SetRootFolder(root.c_str());
        GetCurrBaselineInfo()->m_pFileSystem = &fs;
        ::mkdir(TempPath("ext").c_str(), 0777);
        ::mkdir(A.c_str(), 0777);
        ::mkdir(B.c_str(), 0777);
    }
    void TearDown() override { *GetCurrBaselineInfo() = m_baseline; }

    void WriteFixture() {
        // The line of B ends in a carriage return and a line feed on purpose, so a reader that
        // keeps the carriage return would give the wrong name. The folder called missing is never
        // made.
        WriteFile(registerFile, "! comment\n\n" + A + "\n" + B + "|N\r\n" + missing + "\n");
    }
    OVDataSet& dataSet() { return *fs.GetDataSet(); }

    // The order of these members matters: folder is built from root and registerFile from folder,
    // and members are initialised in the order of their declaration.
    const std::string root = TempPath("base/");
    const std::string folder = root + "DataSets/";
    const std::string registerFile = folder + "External.dataset";
    const std::string A = TempPath("ext/A");
    const std::string B = TempPath("ext/B");
    const std::string missing = TempPath("ext/missing");
    OVFileSystem fs;

private:
    _CurrBaselineInfo m_baseline;
};

TEST_F(StorageDataSet, LayoutOwnsItsDataSet) {
    // The other tests dereference this pointer through dataSet(), so a null here would end them in
    // a crash.
    ASSERT_NE(fs.GetDataSet(), nullptr);
    EXPECT_EQ(dataSet().GetDataSetsFolder(), fs.GetDataSetsFolder());
    // A layout made and dropped frees its data set (the leak checker watches this).
    auto other = std::make_unique<OVFileSystem>();
    EXPECT_NE(other->GetDataSet(), fs.GetDataSet());
    other.reset();
}

TEST_F(StorageDataSet, ListsTheRegisterValidEntries) {
    WriteFixture();
    std::vector<std::string> paths, names;
    std::vector<int> types;
    // The register holds three entries, but the one whose folder does not exist is left out of the
    // count and of the lists.
    EXPECT_EQ(OVDataSet::LoadExternalDataSet(&fs, paths, names, types), 2);
    EXPECT_EQ(paths, (std::vector<std::string>{A, B}));
    // An entry without a name is called by its path.
    EXPECT_EQ(names, (std::vector<std::string>{A, "N"}));
    // The type tells the two forms apart: 3 for an entry without a name, 4 for one with a name.
    EXPECT_EQ(types, (std::vector<int>{3, 4}));

    std::vector<tagDataSetInfo> records;
    ASSERT_EQ(OVDataSet::LoadExternalDataSet(&fs, records), 2);
    EXPECT_EQ(records[1].strPath, B);
    EXPECT_EQ(records[1].strName, "N");
    EXPECT_EQ(records[1].nType, 4);
    struct stat st {};
    ASSERT_EQ(::stat(B.c_str(), &st), 0);
    // The stored file time is converted back to Unix seconds, which drops the fraction, before it
    // is compared with the value from stat.
    EXPECT_EQ(FileTimes::ToUnixSeconds(records[1].ftModified), st.st_mtime);
    EXPECT_LE(FileTimes::ToTicks(records[1].ftCreated), FileTimes::ToTicks(FileTimes::Now()));
    EXPECT_EQ(records[1].nReserved, 0);

    // The missing folder stays registered.
    EXPECT_NE(ReadFile(registerFile).find(missing), std::string::npos);
}

// A register entry names its folder as the file system finds it (either separator, letter case
// ignored); the live data of that data set go into that folder and are found there again.
TEST_F(StorageDataSet, LiveDataOfAnEntryWrittenInAnotherFormStayInItsFolder) {
    // The folder on disk is A, but the entry is written with a backslash and a lower-case a, so
    // the text itself names no existing path.
    const std::string written = TempPath("ext") + "\\a";
    WriteFile(registerFile, written + "|Other form\n");
    std::vector<std::string> paths, names;
    std::vector<int> types;
    ASSERT_EQ(OVDataSet::LoadExternalDataSet(&fs, paths, names, types), 1);
    // Everything below starts from the path the listing returned, as a caller would do, and not
    // from A.
    const std::string dataSetPath = paths[0];

    const std::string config = OVFileSystem::GetLiveConfigFolder(dataSetPath.c_str());
    EXPECT_EQ(config, A + "/LiveConfig/");
    EXPECT_TRUE(vexa::test::Exists(A + "/LiveConfig"));
    // Using the entry's text unresolved would have made a second folder literally named like this.
    EXPECT_FALSE(vexa::test::Exists(written));
    WriteFile(config + "r1.config", "hostname r1");
    // Flag 0 gives a path only for an existing file, so this also proves that the file written
    // above is found again.
    EXPECT_EQ(dataSet().GetLiveConfigFilePath(dataSetPath, "r1", 0), A + "/LiveConfig/r1.config");

    // The folder must be resolved in the same way when the data set is selected together with a
    // subfolder.
    dataSet().SetDataSet(dataSetPath.c_str(), "LiveStatus");
    EXPECT_EQ(dataSet().GetDataSet(), A + "/LiveStatus/");
}

TEST_F(StorageDataSet, RegisterReadingRules) {
    // The literal is split after \xFF because the a and f of after are hexadecimal digits and
    // would become part of the escape. Reading drops the carriage return, the comment and the
    // empty line, and it stops at the 0xFF byte, so neither after nor last is returned.
    const std::string bytes = "a\r\n!x\n\nb|c|d\n\xFF"
                              "after\nlast";
    EXPECT_EQ(ExternalDataSetFile::EntryLines(bytes), (std::vector<std::string>{"a", "b|c|d"}));
    // The last line counts even without a line end.
    EXPECT_EQ(ExternalDataSetFile::EntryLines("one\ntwo"), (std::vector<std::string>{"one", "two"}));

    // A line with more fields still names its data set by the second one.
    WriteFile(registerFile, A + "|Name|ignored\n" + B + "|\n");
    std::string name;
    // The path is looked up without regard to letter case, and the name is the text between the
    // first two bars.
    EXPECT_TRUE(OVDataSet::GetBriefDataSetName(&fs, Upper(A), name));
    EXPECT_EQ(name, "Name");
    EXPECT_TRUE(OVDataSet::GetBriefDataSetName(&fs, B, name));
    EXPECT_EQ(name, B); // an empty name gives the path
    // A path that is not in the register is its own name, and the answer is still true.
    EXPECT_TRUE(OVDataSet::GetBriefDataSetName(&fs, "/elsewhere", name));
    EXPECT_EQ(name, "/elsewhere");
}

TEST_F(StorageDataSet, RemovingAndCleaningRewriteTheRegister) {
    WriteFixture();
    // The path alone picks the entry, in any letter case, whether or not it has a name. The
    // rewritten register has lost its comment and empty line, but the entry of the missing folder
    // stays.
    EXPECT_TRUE(OVDataSet::RemoveExternalDataSet(&fs, Upper(B)));
    EXPECT_EQ(ReadFile(registerFile), A + "\n" + missing + "\n");

    WriteFixture();
    // Cleaning removes the named entry of B here and keeps the two entries without a name, even
    // the one whose folder is missing.
    dataSet().CleanMapDataFolder(&fs);
    EXPECT_EQ(ReadFile(registerFile), A + "\n" + missing + "\n");

    // Without a register both leave an empty one.
    ::unlink(registerFile.c_str());
    EXPECT_TRUE(OVDataSet::RemoveExternalDataSet(&fs, A));
    EXPECT_TRUE(vexa::test::Exists(registerFile));
    EXPECT_EQ(ReadFile(registerFile), "");
}

TEST_F(StorageDataSet, CleaningTheDefaultDataSetClearsTheRecordedSelection) {
    const std::string record = root + "OVDataSet.ini";
    CConf(record.c_str()).SetValue("RECORD_INFO", "CurrentPath", "p");
    CConf(record.c_str()).SetValue("RECORD_INFO", "Current", "c");
    dataSet().SetCurrentDataSet(TempPath("current"));
    // The default data set is registered by an upper-case path, so cleaning must recognise it
    // without regard to letter case before it clears the recorded selection.
    WriteFile(registerFile, A + "\n" + Upper(folder) + "Local default|Mine\n");

    dataSet().CleanMapDataFolder(&fs);
    EXPECT_EQ(ReadFile(registerFile), A + "\n");
    // The fallback gone is returned when the key is absent, so this tells a removed key from one
    // that still holds p.
    EXPECT_EQ(CConf(record.c_str()).GetIniKeyValue("RECORD_INFO", "CurrentPath", "gone"), "gone");
    EXPECT_EQ(CConf(record.c_str()).GetIniKeyValue("RECORD_INFO", "Current", "gone"), "gone");
    // Only the keys go; the settings file itself stays.
    EXPECT_TRUE(CConf(record.c_str()).IsFileExist());
}

TEST_F(StorageDataSet, WithoutABaselineTheSelectionIsRecordedInTheSystemDataFolder) {
    // Without a layout in the baseline record there is no root folder to hold the selection file.
    // The system data folder used instead is not part of the fixture's layout, so the test deletes
    // its file at the end.
    GetCurrBaselineInfo()->m_pFileSystem = nullptr;
    const std::string record = OVFileSystem::GetSystemDataFolder() + "OVDataSet.ini";
    WriteFile(record, "[RECORD_INFO]\nCurrent=c\n");
    // Makes sure the value can be read first, as the later gone would otherwise prove nothing
    // about its removal.
    ASSERT_EQ(CConf(record.c_str()).GetIniKeyValue("RECORD_INFO", "Current", ""), "c");
    dataSet().EmptyCurrentDataSetSel();
    EXPECT_EQ(CConf(record.c_str()).GetIniKeyValue("RECORD_INFO", "Current", "gone"), "gone");
    ::unlink(record.c_str());
}

TEST_F(StorageDataSet, AddingAnswersWhetherTheWriteHappened) {
    EXPECT_TRUE(OVDataSet::AddExternalDataSet(&fs, A, "", 0));
    EXPECT_TRUE(OVDataSet::AddExternalDataSet(&fs, B, "Named", 0));
    // An empty name writes the path alone, without a bar.
    EXPECT_EQ(ReadFile(registerFile), A + "\n" + B + "|Named\n");

    // A register without its last line end gets one before the new line.
    WriteFile(registerFile, A);
    // Without the added line end the two paths would join into a single line and both entries
    // would be lost.
    EXPECT_TRUE(OVDataSet::AddExternalDataSet(&fs, B, "", 0));
    EXPECT_EQ(ReadFile(registerFile), A + "\n" + B + "\n");

    // Texts that would break the line format are refused.
    EXPECT_FALSE(OVDataSet::AddExternalDataSet(&fs, A + "\n/x", "", 0));
    // Written as it is, this name would read back as a, because the second bar ends the name
    // field. The line break above would turn one path into two entries.
    EXPECT_FALSE(OVDataSet::AddExternalDataSet(&fs, A, "a|b", 0));

    // A register that cannot be read or replaced (here: a folder) fails both writers and stays.
    ::unlink(registerFile.c_str());
    ::mkdir(registerFile.c_str(), 0777);
    EXPECT_FALSE(OVDataSet::AddExternalDataSet(&fs, A, "", 0));
    EXPECT_FALSE(OVDataSet::RemoveExternalDataSet(&fs, A));
    struct stat st {};
    EXPECT_TRUE(::stat(registerFile.c_str(), &st) == 0 && S_ISDIR(st.st_mode));
}

TEST_F(StorageDataSet, WithoutALayoutNothingIsTouched) {
    std::vector<std::string> paths, names;
    std::vector<int> types;
    std::vector<tagDataSetInfo> records;
    // Without a layout the loaders count 0, while adding and removing answer true although nothing
    // was written. A true from them therefore does not prove that the register changed.
    EXPECT_EQ(OVDataSet::LoadExternalDataSet(nullptr, paths, names, types), 0);
    EXPECT_EQ(OVDataSet::LoadWorkspaceDataSet(nullptr, records, true), 0);
    EXPECT_TRUE(OVDataSet::AddExternalDataSet(nullptr, A, "", 0));
    EXPECT_TRUE(OVDataSet::RemoveExternalDataSet(nullptr, A));
    std::string name = "kept";
    EXPECT_TRUE(OVDataSet::GetBriefDataSetName(nullptr, A, name));
    // The answer is true, yet the name is left as it was, so a caller has to set it beforehand.
    EXPECT_EQ(name, "kept");

    OVDataSet lone;
    // The vector starts with one null pointer to show that the listing empties what it is given,
    // even when there is nothing to list.
    std::vector<tagDataSetInfo*> all{nullptr};
    EXPECT_EQ(lone.GetAllDataSets(all, true), 0);
    EXPECT_TRUE(all.empty());
    EXPECT_EQ(lone.GetCurrentDataSet(), "");
    EXPECT_FALSE(lone.IsCurrentBaseLineDataSet(folder + "x"));
    // Names still resolve against the current baseline's layout.
    EXPECT_EQ(lone.GetDataSetPath("ds"), folder + "ds/");
    // With the baseline's layout gone too, a bare name has no folder to go under and resolves to
    // the empty text.
    GetCurrBaselineInfo()->m_pFileSystem = nullptr;
    EXPECT_EQ(lone.GetDataSetPath("ds"), "");
    EXPECT_FALSE(vexa::test::Exists(registerFile));
}

// Workspace data sets newest first (equal times keep their name order), then the external ones in
// file order.
TEST_F(StorageDataSet, AllDataSetsSorted) {
    ::mkdir(folder.c_str(), 0777);
    for (const char* name : {"old", "new", "same1", "same2"})
        ::mkdir((folder + name).c_str(), 0777);
    // The times are set explicitly because folders made in quick succession would have nearly
    // equal ones. The order by time is new, then the two equal ones, then old.
    SetModified(folder + "old", 1000000000);
    SetModified(folder + "new", 1600000000);
    SetModified(folder + "same1", 1300000000);
    SetModified(folder + "same2", 1300000000);
    WriteFile(folder + "file.txt", "not a data set");
    WriteFixture();

    std::vector<tagDataSetInfo*> all;
    // The six are the four folders made above plus A and B; the plain file and the missing
    // external folder do not count.
    EXPECT_EQ(dataSet().GetAllDataSets(all, true), 6);
    std::vector<std::string> order;
    // The records are allocated for the caller, who has to delete them.
    for (tagDataSetInfo* info : all) {
        order.push_back(info->strPath);
        delete info;
    }
    // Workspace data sets carry their bare folder name as the path, external ones their full path.
    EXPECT_EQ(order, (std::vector<std::string>{"new", "same1", "same2", "old", A, B}));

    std::vector<tagDataSetInfo> workspace;
    ASSERT_EQ(OVDataSet::LoadWorkspaceDataSet(&fs, workspace, false), 4);
    EXPECT_EQ(workspace[0].strName, "new"); // name order unsorted
    // Workspace data sets have type 2, beside 3 and 4 for the external ones.
    EXPECT_EQ(workspace[0].nType, 2);
    EXPECT_EQ(FileTimes::ToUnixSeconds(workspace[0].ftModified), 1600000000);
}

TEST_F(StorageDataSet, NamesAndPaths) {
    // An empty name gives an empty path and not the DataSets folder itself.
    EXPECT_EQ(dataSet().GetDataSetPath(""), "");
    EXPECT_EQ(dataSet().GetDataSetPath("ds"), folder + "ds/");
    // The double colon does not make this an absolute path, so it goes under the DataSets folder
    // like a bare name. The drive path in the next check stands by itself.
    EXPECT_EQ(dataSet().GetDataSetPath("a::b"), folder + "a::b/");
    EXPECT_EQ(dataSet().GetDataSetPath("D:\\sets"), "D:\\sets/");
    // A path that already ends in a separator of either kind gets no second one.
    EXPECT_EQ(dataSet().GetDataSetPath("/x/y\\"), "/x/y\\");

    EXPECT_EQ(dataSet().GetDatasetName("plain"), "plain");
    EXPECT_EQ(dataSet().GetDatasetName(folder + "ds1/"), "ds1");
    // The folder part is compared without regard to letter case, but the name comes back in the
    // case it was given, and a final backslash is dropped as well.
    EXPECT_EQ(dataSet().GetDatasetName(Upper(folder) + "Ds1\\"), "Ds1");
    // Only a direct child of the DataSets folder is shortened to its name; a deeper path comes
    // back whole, without its final separator.
    EXPECT_EQ(dataSet().GetDatasetName(folder + "ds1/sub/"), folder + "ds1/sub");
    EXPECT_EQ(dataSet().GetDatasetName("/other/x/"), "/other/x");
    dataSet().SetDataSet((folder + "inuse/").c_str());
    // Without an argument the name is that of the data set in use.
    EXPECT_EQ(dataSet().GetDatasetName(), "inuse");

    EXPECT_TRUE(dataSet().IsCurrentBaseLineDataSet(folder + "ds1/"));
    EXPECT_FALSE(dataSet().IsCurrentBaseLineDataSet(folder + "ds1/sub"));
    EXPECT_FALSE(dataSet().IsCurrentBaseLineDataSet("/other/ds1"));

    ::mkdir((folder + "here").c_str(), 0777);
    EXPECT_TRUE(dataSet().IsDataSetExist("here"));
    EXPECT_FALSE(dataSet().IsDataSetExist("absent"));
}

TEST_F(StorageDataSet, Selection) {
    dataSet().SetDataSet(TempPath("sets").c_str(), "one");
    EXPECT_EQ(dataSet().GetDataSet(), TempPath("sets/one/"));
    EXPECT_TRUE(vexa::test::Exists(TempPath("sets/one")));
    // A null folder clears the selection even when a subfolder name is given.
    dataSet().SetDataSet(nullptr, "one");
    EXPECT_EQ(dataSet().GetDataSet(), "");

    dataSet().SetCurrentDataSet(TempPath("cur").c_str());
    EXPECT_TRUE(vexa::test::Exists(TempPath("cur")));
    // The folder set above is made, but the getter answers with the layout's default data set,
    // which exists afterwards.
    EXPECT_EQ(dataSet().GetCurrentDataSet(), folder + "Local default/");
    EXPECT_TRUE(vexa::test::Exists(folder + "Local default"));

    dataSet().SetBaselineDataSet("b");
    EXPECT_EQ(dataSet().GetBaselineDataSet(), "b");
    OVDataSet copy = dataSet();
    EXPECT_EQ(copy.GetCurrentDataSet(), folder + "Local default/"); // the copy shares the owner
}

TEST_F(StorageDataSet, FileContentEndsAtTheFirstZeroByte) {
    // The length is given because the constructor would otherwise stop at the zero byte and write
    // only ab.
    WriteFile(TempPath("z.txt"), std::string("ab\0cd", 5));
    WriteFile(TempPath("empty.txt"), "");
    EXPECT_EQ(dataSet().GetFileContent(TempPath("z.txt")), "ab");
    std::string content = "kept";
    // An empty file counts as a failure, like a missing file or an empty path, and a failure
    // leaves the caller's text unchanged.
    EXPECT_FALSE(dataSet().GetFileContent(TempPath("empty.txt"), content));
    EXPECT_FALSE(dataSet().GetFileContent(TempPath("none.txt"), content));
    EXPECT_FALSE(dataSet().GetFileContent("", content));
    EXPECT_EQ(content, "kept");
}

// Two processes registering at once: the folder lock keeps every entry.
TEST_F(StorageDataSet, ConcurrentWritersLoseNothing) {
    constexpr int kEach = 25;
    // From here two processes run the same loop on one register, each with its own copy of fs and
    // of the baseline record.
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    const char* who = child == 0 ? "child" : "parent";
    bool allWritten = true;
    // The call stands to the left of the logical and, so a failed write does not skip the ones
    // after it. The two processes write different paths, child0 to child24 and parent0 to
    // parent24.
    for (int i = 0; i < kEach; ++i)
        allWritten =
            OVDataSet::AddExternalDataSet(&fs, TempPath(who) + std::to_string(i), "", 0) && allWritten;
    // The child has to leave here without returning into the test runner, where it would go on as
    // a second copy. _exit also skips destructors and exit handlers, so its only report is the
    // exit status.
    if (child == 0)
        ::_exit(allWritten ? 0 : 1);
    int status = 0;
    // The child must have ended before the register is counted, or its last entries might not be
    // there yet.
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    EXPECT_TRUE(allWritten);
    // Twice 25 makes 50 lines. A writer that replaced the register from an outdated copy would
    // leave fewer. The folders need not exist, because only lines are counted.
    EXPECT_EQ(ExternalDataSetFile::EntryLines(ReadFile(registerFile)).size(), 2u * kEach);
}

} // namespace
