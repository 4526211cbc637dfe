/*
 * Checks text validators and searchers, hex and URL conversion, and helpers that reach the
 * operating system for GUIDs, share mounts, temporary names, sizes and CSV files. Validators run
 * through tables of text and expected answer. The system tests use real files in the test's
 * temporary directory, and some replace PATH or TMPDIR, which the whole process shares. Share
 * mounting runs against a fake program that records what it was given.
 */
#include "core/text/system_helper.h"
#include "core/text/text_validation.h"

#include "testing/file_helpers.h"
#include "testing/test_env.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <sys/stat.h>
#include <tuple>
#include <unistd.h>
#include <vector>

namespace {

using vexa::test::ReadFile;

struct TestCase {
    const char* text;
    bool expected;
};

// Takes the validator as a plain function pointer, so one loop serves them all; the name in the
// message tells which one failed, as the reported line is the same for each.
void ExpectAll(bool (*test)(const char*), std::initializer_list<TestCase> cases, const char* name) {
    for (const TestCase& c : cases)
        EXPECT_EQ(test(c.text), c.expected) << name << ": " << (c.text ? c.text : "(null)");
}

TEST(TextValidation, Addresses) {
    // Octets end at 255 and leading zeros are refused. An address on a line of its own is enough,
    // even below other text, but a trailing blank on that line spoils it.
    ExpectAll(StrIsIP,
              {{"10.0.0.1", true},
               {"255.255.255.255", true},
               {"256.1.1.1", false},
               {"1.2.3", false},
               {"01.002.3.4", false},
               {"1.2.3.004", false},
               {"abc\n10.0.0.1", true},
               {"10.0.0.1 ", false},
               {"", false},
               {nullptr, false}},
              "StrIsIP");
    // The prefix length has to be there in range: 32 passes, while 0 and 33 do not.
    ExpectAll(StrIsIPMask,
              {{"10.0.0.0/8", true}, {"10.0.0.0/32", true}, {"10.0.0.0/0", false}, {"10.0.0.0/33", false}},
              "StrIsIPMask");
    // One separator has to be kept throughout, between six pairs or three groups of four. Twelve
    // bare digits are refused.
    ExpectAll(StrIsMac,
              {{"00:1a:2B:3c:4D:5e", true},
               {"001a.2b3c.4d5e", true},
               {"00 1a 2b 3c 4d 5e", true},
               {"00-1a-2b-3c-4d-5e", true},
               {"001a/2b3c/4d5e", true},
               {"001a2b3c4d5e", false},
               {"00:1a-2b:3c:4d:5e", false},
               {"00:1a:2b:3c:4d:5g", false},
               {"", false}},
              "StrIsMac");
    // Braces and dashes are optional, and only the start of the text is matched: words after the
    // last digit do no harm, a missing digit does.
    ExpectAll(StrIs128GUID,
              {{"{0D43FE01-F093-11CF-8940-00A0C9054228}", true},
               {"0d43fe01f09311cf894000a0c9054228", true},
               {"0D43FE01-F093-11CF-8940-00A0C9054228 and more", true},
               {"0D43FE01-F093-11CF-8940-00A0C905422", false},
               {"", false}},
              "StrIs128GUID");
    ExpectAll(StrIsEmail,
              {{"ops.team+noc@example-mail.co.uk", true},
               {"a@b.c", true},
               {"a@b", false},
               {"a b@c.d", false},
               {"@b.c", false}},
              "StrIsEmail");
}

TEST(TextValidation, MasksNamesAndPatterns) {
    struct MaskCase {
        const char* text;
        int expected;
    };
    const MaskCase masks[] = {{"255.255.255.255", 32},
                              {"255.255.255.254", 31},
                              {"128.0.0.0", 1},
                              {"255.255.255.0", 24},
                              {"0.0.0.0", -1},
                              {"255.0.255.0", -1},
                              {"junk", -1},
                              {"", -1},
                              {nullptr, -1}};
    for (const MaskCase& c : masks)
        EXPECT_EQ(StrIsMask(c.text), c.expected) << (c.text ? c.text : "(null)");

    EXPECT_TRUE(CheckIfName("C:/a.b"));
    EXPECT_TRUE(CheckIfName("router_1"));
    EXPECT_FALSE(CheckIfName("a b"));
    EXPECT_FALSE(CheckIfName(""));
    EXPECT_TRUE(StrIsRegex("^int(\\d+)$"));
    EXPECT_FALSE(StrIsRegex("(unbalanced"));
    EXPECT_FALSE(StrIsRegex("[a-"));
}

// Texts far longer than any name or address are answered, never thrown at the caller.
TEST(TextValidation, LongTextsAreAnswered) {
    // A matcher that recurses for each character could run out of stack at this length. The blank
    // added in the next check puts the reason for refusal at the very end, so the whole text has
    // to be read.
    EXPECT_TRUE(CheckIfName(std::string(200000, 'a')));
    EXPECT_FALSE(CheckIfName(std::string(200000, 'a') + " "));
    std::string dotted;
    while (dotted.size() < 300000)
        dotted += "a.";
    // Starts as true, so the final check also fails if the call throws and assigns nothing.
    bool email = true;
    EXPECT_NO_THROW(email = StrIsEmail(dotted.c_str()));
    EXPECT_FALSE(email);
}

TEST(TextValidation, FindsAddressesInText) {
    EXPECT_EQ(StrHasIp("route via 10.1.1.1/24"), "10.1.1.1");
    EXPECT_EQ(StrHasIp("[192.168.0.1]"), "192.168.0.1");
    // A letter directly before the address rules it out for StrHasIp, while StrHasIp2 also finds
    // one inside a word.
    EXPECT_EQ(StrHasIp("x10.1.1.1"), "");
    EXPECT_EQ(StrHasIp2("x10.1.1.1"), "10.1.1.1");
    EXPECT_EQ(StrHasIp2("none"), "");
    // The match includes the blank on either side, so a caller that wants the bare address has to
    // trim it. An address that fills the whole text comes back without additions.
    EXPECT_EQ(StrHasMac("port 00:1a:2b:3c:4d:5e up"), " 00:1a:2b:3c:4d:5e ");
    EXPECT_EQ(StrHasMac("001a.2b3c.4d5e"), "001a.2b3c.4d5e");
    EXPECT_EQ(StrHasMac("x00:1a:2b:3c:4d:5e"), "");
}

TEST(TextValidation, HexAndStrings) {
    std::string hex;
    const unsigned char bytes[] = {0x0A, 0xFF};
    HexToString(bytes, 2, hex);
    // Bytes are written without padding: 0x0A gives one digit and 0xFF two, so the length is not
    // always twice the byte count.
    EXPECT_EQ(hex, "aff");
    unsigned char out[3] = {9, 9, 9};
    StringToHex("A1", out);
    // The upper-case 'A' counts as 0, as 'F' does in HexCharToByte below, which leaves only the 1.
    EXPECT_EQ(out[0], 0x01);
    StringToHex("ff0a7", out);
    EXPECT_EQ(out[0], 0xFF);
    EXPECT_EQ(out[1], 0x0A);
    // An odd last digit fills the high half of one more byte. Five digits therefore write three
    // bytes, and the caller's buffer must have room for the rounded-up count.
    EXPECT_EQ(out[2], 0x70);
    EXPECT_EQ(HexCharToByte('F'), 0);
    EXPECT_EQ(HexCharToByte('f'), 15);
    std::string s = "old";
    EXPECT_EQ(SetString(s, nullptr), "");
    EXPECT_EQ(SetString(s, "new"), "new");

    std::vector<std::pair<std::pair<int, std::string>, bool>> entries = {
        {{1, "b"}, false}, {{2, "a"}, false}, {{3, "b"}, false}};
    // More than a comparison: when the strings are equal, cmp returns 0 and also sets the flag of
    // both entries, whatever their numbers are. For different strings the flag checked here stays
    // false.
    EXPECT_EQ(cmp(entries[1], entries[0]), 1);
    EXPECT_FALSE(entries[0].second);
    EXPECT_EQ(cmp(entries[0], entries[2]), 0);
    EXPECT_TRUE(entries[0].second);
    EXPECT_TRUE(entries[2].second);
}

TEST(TextValidation, UrlEscaping) {
    const std::string texts[] = {"a b/c?d#e%f", "plain-text_1.2~", "\xe5\x90\x8d", "100%", ""};
    for (const std::string& t : texts)
        EXPECT_EQ(StrUrlUnEscape(StrUrlEscape(t)), t);
    EXPECT_EQ(StrUrlEscape("a b/c%"), "a%20b%2Fc%25");
    // Lower-case hex digits are accepted when reading. A percent sign without two hex digits after
    // it is kept as it stands, so %zz and a cut-off %4 pass through.
    EXPECT_EQ(StrUrlUnEscape("a%2fb%zz%4"), "a/b%zz%4");
    EXPECT_EQ(StrUrlEscape(""), "");
}

TEST(TextSystemHelper, GuidsAndMachine) {
    const std::string a = OVCreateGuid(), b = OVCreateGuid();
    // 32 digits, four dashes and two braces.
    ASSERT_EQ(a.size(), 38u);
    EXPECT_NE(a, b);
    EXPECT_TRUE(StrIs128GUID(a.c_str()));
    EXPECT_EQ(a.front(), '{');
    EXPECT_EQ(a.find_first_of("abcdef"), std::string::npos); // upper case
    EXPECT_FALSE(OVGetComputerName().empty());
#if defined(__x86_64__) || defined(__i386__)
    const std::string cpu = OVGetCpuID();
    // Twelve characters, the dash and at least one more; the check also keeps the index below
    // within the string.
    ASSERT_GT(cpu.size(), 13u);
    EXPECT_EQ(cpu[12], '-');
#endif
    // The value counts days, with the Unix epoch at 25569: 946684800 / 86400 = 10957 days, and
    // 25569 + 10957 = 36526. Half a day, 43200 seconds, adds 0.5.
    EXPECT_DOUBLE_EQ(VariantTimeFromUnixSeconds(946684800), 36526.0); // 2000-01-01 00:00 UTC
    EXPECT_DOUBLE_EQ(VariantTimeFromUnixSeconds(0), 25569.0);
    EXPECT_DOUBLE_EQ(VariantTimeFromUnixSeconds(43200), 25569.5);
    EXPECT_GT(GetCurrentSystemTime(), 36526.0);
    EXPECT_FALSE(FormatMessageA(2, nullptr).empty());
    EXPECT_EQ(FormatMessageA(99999, nullptr), "Unknown error!");
}

// A stand-in for the mount program, first on PATH while it lives: it records its arguments (one a line)
// and what it read from its standard input, and ends with the status the test gives it.
class FakeMount {
public:
    // PATH is saved before it is replaced, with an unset one kept as empty. The fake folder goes
    // in front of the old value instead of taking its place, because the script itself needs to
    // find cat.
    explicit FakeMount(int status) : m_path(std::getenv("PATH") ? std::getenv("PATH") : "") {
        const std::string bin = vexa::test::TempPath("fakebin");
        vexa::test::WriteFile(bin + "/gio", "#!/bin/sh\nprintf '%s\\n' \"$@\" > \"" + Args() +
                                                "\"\ncat > \"" + Input() + "\"\nexit " +
                                                std::to_string(status) + "\n");
        ::chmod((bin + "/gio").c_str(), 0755);
        ::setenv("PATH", (bin + ":" + m_path).c_str(), 1);
    }
    // Runs on each way out of the scope, a failed ASSERT included, so later tests get the old PATH
    // back.
    ~FakeMount() { ::setenv("PATH", m_path.c_str(), 1); }
    // A copy would put PATH back a second time, at its own end of life.
    FakeMount(const FakeMount&) = delete;
    FakeMount& operator=(const FakeMount&) = delete;

    // Static, since the paths do not depend on the object and a test deletes the record while no
    // FakeMount exists.
    static std::string Args() { return vexa::test::TempPath("mount.args"); }
    static std::string Input() { return vexa::test::TempPath("mount.input"); }

private:
    std::string m_path;
};

TEST(TextSystemHelper, ShareMountsThroughGioWithCredentialsOnItsInput) {
    const struct {
        const char* share;
        const char* user;
        const char* location;
        const char* input;
    } cases[] = {
        {"\\\\server\\share", "alice", "smb://server/share", "alice\n\nse cret\n"},
        {"//server/share/sub", "CORP\\bob", "smb://server/share/sub", "bob\nCORP\nse cret\n"},
        {"smb://nas/public", "", "smb://nas/public", "\n\nse cret\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.share);
        FakeMount mount(0);
        std::string error;
        EXPECT_EQ(OpenShareFolder(c.share, c.user, "se cret", error), 1);
        EXPECT_TRUE(error.empty());
        // Comparing the whole record proves that the password is not among the arguments, where a
        // process listing would show it.
        EXPECT_EQ(vexa::test::ReadFile(FakeMount::Args()), std::string("mount\n") + c.location + "\n");
        EXPECT_EQ(vexa::test::ReadFile(FakeMount::Input()), c.input);
    }
}

TEST(TextSystemHelper, ShareMountFailuresAreReportedWithoutTheSecret) {
    {
        // Any output files are still written before the script exits with 2, so the input can be
        // checked after the failure.
        FakeMount mount(2);
        std::string error;
        EXPECT_EQ(OpenShareFolder("//server/share", "user", "secret", error), 0) << "the mount failed";
        EXPECT_FALSE(error.empty());
        EXPECT_EQ(error.find("secret"), std::string::npos);
        EXPECT_EQ(vexa::test::ReadFile(FakeMount::Input()), "user\n\nsecret\n");
    }
    ::unlink(FakeMount::Args().c_str());
    // The record of the earlier run is deleted before this point; left in place, it would make the
    // later check for a started program fail.
    FakeMount mount(0);
    // Two shares name no server. In the other two a line break sits in the password or the user,
    // which would shift the lines the mount program reads as user, domain and password.
    for (const auto& [share, user, password] :
         {std::tuple{"", "u", "p"}, std::tuple{"///", "u", "p"}, std::tuple{"//s/x", "u", "se\ncret"},
          std::tuple{"//s/x", "u\r", "p"}}) {
        std::string error;
        EXPECT_EQ(OpenShareFolder(share, user, password, error), 0) << share;
        EXPECT_FALSE(error.empty());
        EXPECT_EQ(error.find("cret"), std::string::npos);
    }
    EXPECT_FALSE(vexa::test::Exists(FakeMount::Args())) << "refused before anything was started";
    std::string error;
    EXPECT_EQ(OpenShareFolder(nullptr, nullptr, nullptr, error), 0);

    ::setenv("PATH", vexa::test::TempPath("nowhere").c_str(), 1);
    // PATH now names a single folder without gio, so starting the program fails. The destructor of
    // mount restores the old value afterwards.
    EXPECT_EQ(OpenShareFolder("//server/share", "user", "secret", error), 0) << "no mount program";
    EXPECT_EQ(error.find("secret"), std::string::npos);
}

TEST(TextSystemHelper, TemporaryNames) {
    setenv("TMPDIR", vexa::test::TempDir().c_str(), 1);
    const std::string folder = vexa::test::TempDir() + "/";

    // The slash must not act as a folder separator; the x/ case below shows it turned into an
    // underscore.
    const std::string name = GetTempFileOfTempPath("rep/ort", ".xml");
    ASSERT_FALSE(name.empty());
    EXPECT_EQ(name.rfind(folder + "rep", 0), 0u);
    EXPECT_EQ(name.substr(name.size() - 8), ".tmp.xml");
    // Cutting off the four characters of .xml gives the .tmp name that was used for reserving.
    EXPECT_NE(access(name.substr(0, name.size() - 4).c_str(), F_OK), 0); // the reserving file is gone
    EXPECT_EQ(GetTempFileOfTempPath("x/", "").rfind(folder + "x_", 0), 0u);

    const std::string guidFolder = GetGuidTempPath();
    ASSERT_FALSE(guidFolder.empty());
    EXPECT_EQ(guidFolder.back(), '/');
    // The text still ends in a slash, which StrIs128GUID accepts because it ignores what follows
    // the GUID.
    EXPECT_TRUE(StrIs128GUID(guidFolder.substr(folder.size()).c_str()));
    struct stat st;
    ASSERT_EQ(stat(guidFolder.c_str(), &st), 0);
    EXPECT_TRUE(S_ISDIR(st.st_mode));
    EXPECT_EQ(st.st_mode & 0777, 0700u);
    unsetenv("TMPDIR");
}

TEST(TextSystemHelper, Sizes) {
    const std::string dir = vexa::test::TempDir() + "/sizes";
    ASSERT_EQ(mkdir(dir.c_str(), 0700), 0);
    ASSERT_EQ(mkdir((dir + "/sub").c_str(), 0700), 0);
    std::ofstream(dir + "/a") << std::string(100, 'a');
    std::ofstream(dir + "/sub/b") << std::string(23, 'b');
    ASSERT_EQ(symlink("/usr", (dir + "/link").c_str()), 0); // not followed
    int64_t size = -1;
    ASSERT_TRUE(GetFolderSize(dir, size));
    // 100 bytes in a and 23 in sub/b; neither the folders themselves nor the link add to the sum.
    EXPECT_EQ(size, 123);
    size = -1;
    EXPECT_FALSE(GetFolderSize(dir + "/missing", size));
    // A failed call leaves the output as it was.
    EXPECT_EQ(size, -1);
    int64_t total = 0, available = 0;
    ASSERT_TRUE(GetDriverTolSize(dir, total));
    ASSERT_TRUE(GetDriverAvailableSpace(dir, available));
    EXPECT_GT(total, 0);
    EXPECT_LE(available, total);
    EXPECT_FALSE(GetDriverTolSize(dir + "/missing", total));
}

TEST(TextSystemHelper, SaveCsvFile) {
    const std::string path = vexa::test::TempDir() + "/cells.csv";
    EXPECT_TRUE(SaveCSVFile(2, {"a", "b", "c"}, path));
    // The first argument is the number of columns: a line break follows every second cell and a
    // comma each other one, so an unfinished last row ends in a comma.
    EXPECT_EQ(ReadFile(path), "\"a\",\"b\"\n\"c\",");
    EXPECT_TRUE(SaveCSVFile({"Name", "Note"}, {{"r1", "say \"hi\""}, {"r2", "x,y"}}, path));
    // This overload ends each row with a line break, the last included, and doubles quotes inside
    // a cell.
    EXPECT_EQ(ReadFile(path), "\"Name\",\"Note\"\n\"r1\",\"say \"\"hi\"\"\"\n\"r2\",\"x,y\"\n");
    EXPECT_FALSE(SaveCSVFile(-1, {"a"}, path));
    EXPECT_FALSE(SaveCSVFile(0, {"a"}, path));
    EXPECT_EQ(ReadFile(path).substr(0, 6), "\"Name\""); // refused calls leave the file alone
    EXPECT_FALSE(SaveCSVFile(1, {"a"}, vexa::test::TempDir() + "/no/such/file.csv"));
}

} // namespace
