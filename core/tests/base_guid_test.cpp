/*
 * Checks the three identifier kinds: 64-bit OVGuid2, 32-bit OVGuid and 128-bit OV128Guid. The
 * first two put a host number above a counter, and both read and advance the same keys in
 * guid.ini, so their tests write that file, draw identifiers and read the counter back. BasicID
 * holds the next counter to hand out. Some tests fork two processes against one file to show that
 * the identifiers stay distinct. The 128-bit kind is tested through its text forms, its ordering
 * and freshly generated values.
 */
#include "core/base/ov128_guid.h"
#include "core/base/ov_guid.h"
#include "core/base/ov_guid2.h"
#include "core/settings/conf.h"
#include "core/storage/ov_file_system.h"
#include "core/tests/read_only_root.h"
#include "testing/file_helpers.h"
#include "testing/test_env.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

namespace {

// Asked anew on each call, because MemoryRoot and ReadOnlyRoot change where the system data folder
// lies while a test runs.
std::string GuidIni() {
    return OVFileSystem::GetSystemDataFolder() + "guid.ini";
}

// Writes guid.ini with the given [GUID] lines (nullptr leaves a key out).
void WriteGuidIni(const char* host, const char* basic) {
    ::mkdir(OVFileSystem::GetSystemDataFolder().c_str(), 0777);
    std::ofstream out(GuidIni(), std::ios::trunc);
    out << "[GUID]\n";
    if (host)
        out << "HostID=" << host << "\n";
    if (basic)
        out << "BasicID=" << basic << "\n";
}

std::string ReadBasic() {
    CConf conf(GuidIni().c_str());
    return conf.GetIniKeyValue("GUID", "BasicID", "<none>");
}

} // namespace

TEST(BaseGuid2, ValueRules) {
    OVGuid2 none;
    // -1 has all 64 bits set, which is why the hexadecimal form is sixteen f's and the host part
    // is -1 as well. 0 is invalid too; valid values start at 1.
    EXPECT_EQ(static_cast<long long>(none), -1);
    EXPECT_FALSE(none.IsValid());
    EXPECT_EQ(none.HostID(), -1);
    EXPECT_EQ(none.ToStringDec(), "-1");
    EXPECT_EQ(none.ToStringHex(), "ffffffffffffffff");
    EXPECT_FALSE(OVGuid2(0).IsValid());
    EXPECT_TRUE(OVGuid2(1).IsValid());
    EXPECT_TRUE(OVGuid2(-5) < OVGuid2(3));
    EXPECT_FALSE(OVGuid2(3) < OVGuid2(3));
    EXPECT_EQ(OVGuid2::hostBitCount, 16);
}

TEST(BaseGuid2, TextForms) {
    struct Case {
        long long value;
        const char* hex;
        const char* oct;
        const char* dec;
    };
    // The first value is host 1 and tail 0x123456789ab: 281474976710656 (2^48) + 1250999896491 =
    // 282725976607147. Hexadecimal and octal print the bits as unsigned, decimal keeps the sign.
    const Case cases[] = {
        {282725976607147LL, "10123456789ab", "10022150531704653", "282725976607147"},
        {1, "1", "1", "1"},
        {0, "0", "0", "0"},
        {-2, "fffffffffffffffe", "1777777777777777777776", "-2"},
        {0x7fffffffffffffffLL, "7fffffffffffffff", "777777777777777777777", "9223372036854775807"},
    };
    for (const Case& c : cases) {
        OVGuid2 g(c.value);
        EXPECT_EQ(g.ToStringHex(), c.hex) << c.value;
        EXPECT_EQ(g.ToStringOct(), c.oct) << c.value;
        EXPECT_EQ(g.ToStringDec(), c.dec) << c.value;
        EXPECT_EQ(g.ToString(static_cast<OVGuid2::IntType>(7)), c.hex) << "other bases act as hexadecimal";
        // Invalid values are left out of the way back: fffffffffffffffe doesn't fit a signed
        // 64-bit number, so parsing it can't return -2.
        if (g.IsValid()) {
            EXPECT_EQ(static_cast<long long>(OVGuid2::ParseHex(c.hex)), c.value);
            EXPECT_EQ(static_cast<long long>(OVGuid2::ParseOct(c.oct)), c.value);
            EXPECT_EQ(static_cast<long long>(OVGuid2::ParseDec(c.dec)), c.value);
        }
    }
    OVGuid2 g(282725976607147LL);
    EXPECT_EQ(g.HostID(), 1);
    EXPECT_EQ(g.TailID(), 0x123456789abLL);
    EXPECT_EQ(g.TailToString(OVGuid2::HEX), "123456789ab");
    EXPECT_EQ(g.TailToStringDec(), "1250999896491");
}

TEST(BaseGuid2, Parse) {
    struct Case {
        const char* text;
        OVGuid2::IntType base;
        long long expected;
    };
    // Parsing skips leading blanks, takes a sign and stops at the first character that is no digit
    // of the base. No digits or a number beyond 9223372036854775807 gives -1.
    const Case cases[] = {
        {"123abc", OVGuid2::DEC, 123},
        {"abc", OVGuid2::DEC, -1},
        {"", OVGuid2::DEC, -1},
        {"   42 tail", OVGuid2::DEC, 42},
        {"+7", OVGuid2::DEC, 7},
        {"-9", OVGuid2::DEC, -9},
        {"9223372036854775808", OVGuid2::DEC, -1}, // does not fit
        {"ff", OVGuid2::HEX, 255},
        {"FFz", OVGuid2::HEX, 255},
        {"ffffffffffffffff", OVGuid2::HEX, -1},
        {"17", OVGuid2::OCT, 15},
        {"8", OVGuid2::OCT, -1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(static_cast<long long>(OVGuid2::Parse(c.text, c.base)), c.expected) << c.text;
    EXPECT_EQ(static_cast<long long>(OVGuid2::Parse(nullptr, OVGuid2::DEC)), -1);
}

TEST(BaseGuid2, GenerateFromFile) {
    WriteGuidIni("5", "2");
    // 5 * 2^48 + 2 = 1407374883553282. The counter used is the one in the file, and the file then
    // holds the next, 3.
    EXPECT_EQ(static_cast<long long>(OVGuid2::GenerateGuid()), 1407374883553282LL);
    EXPECT_EQ(ReadBasic(), "3");
    OVGuid2 next = OVGuid2::GenerateGuid();
    EXPECT_EQ(static_cast<long long>(next), 1407374883553283LL);
    EXPECT_EQ(next.HostID(), 5);
    EXPECT_EQ(OVGuid2::GetHostID(), 5);
}

TEST(BaseGuid2, GenerateRules) {
    struct Case {
        const char* host;
        const char* basic;
        long long expected; // -1: refused, file unchanged
        const char* basicAfter;
    };
    // Blanks inside the counter are removed, so " 1 2 " counts as 12, and a blank or missing
    // counter starts at 2. A counter of 2^48 is added rather than masked: 2^48 + 2^48 is 2 << 48,
    // whose host bits read 2.
    const Case cases[] = {
        {"5", " 1 2 ", 5LL * (1LL << 48) + 12, "13"},
        {"5", "   ", 5LL * (1LL << 48) + 2, "3"},
        {"5", nullptr, 5LL * (1LL << 48) + 2, "3"},
        {"1", "281474976710656", 2LL << 48, "281474976710657"}, // counter carries into the host bits
        {"0", "2", -1, nullptr},
        {"-2", "2", -1, nullptr},
        {"abc", "2", -1, nullptr},
        {"5", "xyz", -1, nullptr},
    };
    for (const Case& c : cases) {
        WriteGuidIni(c.host, c.basic);
        std::string before = vexa::test::ReadFile(GuidIni());
        EXPECT_EQ(static_cast<long long>(OVGuid2::GenerateGuid()), c.expected)
            << (c.host ? c.host : "(none)") << " / " << (c.basic ? c.basic : "(none)");
        if (c.basicAfter) {
            EXPECT_EQ(ReadBasic(), c.basicAfter);
        } else {
            EXPECT_EQ(vexa::test::ReadFile(GuidIni()), before) << "a refused call leaves the file alone";
        }
    }
}

// A fresh installation, or a file whose host number was never set, gets a random host number on the
// first request; the counter already in the file is kept.
TEST(BaseGuid2, AnInstallationWithoutAHostNumberGetsOneOnTheFirstRequest) {
    struct Case {
        const char* file; // nullptr: no guid.ini at all
        long long firstTail;
    };
    const Case cases[] = {
        {nullptr, 2},
        {"[GUID]\nBasicID=7\n", 7},
        {"[GUID]\nHostID=-1\nBasicID=9\n", 9},
        {"[GUID]\nHostID=\n", 2},
    };
    for (const Case& c : cases) {
        std::remove(GuidIni().c_str());
        if (c.file) {
            // Called only to make the folder; the next line then replaces the content with the
            // exact bytes of the case.
            WriteGuidIni(nullptr, nullptr);
            std::ofstream(GuidIni(), std::ios::trunc) << c.file;
        }
        EXPECT_EQ(OVGuid2::GetHostID(), -1) << "reading the host number creates nothing";
        EXPECT_EQ(vexa::test::ReadFile(GuidIni()), c.file ? c.file : "");

        OVGuid2 first = OVGuid2::GenerateGuid();
        ASSERT_TRUE(first.IsValid()) << (c.file ? c.file : "(no file)");
        EXPECT_GE(first.HostID(), 1);
        // 32767 is the largest host that keeps the sign bit clear, as 32768 * 2^48 would be 2^63.
        EXPECT_LE(first.HostID(), 32767);
        EXPECT_EQ(first.TailID(), c.firstTail);
        EXPECT_EQ(OVGuid2::GetHostID(), first.HostID());
        OVGuid2 second = OVGuid2::GenerateGuid();
        EXPECT_EQ(static_cast<long long>(second), static_cast<long long>(first) + 1);
        EXPECT_EQ(ReadBasic(), std::to_string(c.firstTail + 2));
    }
}

TEST(BaseGuid2, UnwritableFileHandsOutNothing) {
    if (::geteuid() == 0)
        GTEST_SKIP() << "root writes through permissions";
    WriteGuidIni("5", "2");
    ::chmod(OVFileSystem::GetSystemDataFolder().c_str(), 0555);
    // Without write permission on the folder the new counter can't be stored. The permission is
    // given back before the check, so that later clean-up and tests can write there again.
    OVGuid2 g = OVGuid2::GenerateGuid();
    ::chmod(OVFileSystem::GetSystemDataFolder().c_str(), 0755);
    EXPECT_FALSE(g.IsValid()) << "an identifier whose counter was not stored would be handed out twice";
}

TEST(BaseGuid2, SetHostIdWritesDecimal) {
    WriteGuidIni("5", "2");
    OVGuid2::SetHostID(281474976710655LL);
    EXPECT_EQ(OVGuid2::GetHostID(), 281474976710655LL);
    CConf conf(GuidIni().c_str());
    EXPECT_EQ(conf.GetIniKeyValue("GUID", "HostID"), "281474976710655");
}

TEST(BaseGuid2, LocalTempIdentifiers) {
    OVGuid2 a = OVGuid2::GenerateLocalTempGuid();
    OVGuid2 b = OVGuid2::GenerateLocalTempGuid();
    EXPECT_EQ(static_cast<long long>(b), static_cast<long long>(a) + 1);
    EXPECT_EQ(a.HostID(), 0);
    // 281470681743360 is 2^48 - 2^32. With host 0 these identifiers stay below 2^48, while
    // GenerateGuid insists on a host of at least 1, so the two kinds don't meet.
    EXPECT_GE(static_cast<long long>(a), 281470681743360LL);
}

namespace {

// Points the installation at a folder in memory for the life of the object: every settings write
// is flushed to disk, and two thousand of them would take far longer there.
class MemoryRoot {
public:
    // When /dev/shm can't be written or the folder can't be made, m_dir stays empty, the
    // environment is left alone and the test runs in the usual root.
    MemoryRoot() {
        char pattern[] = "/dev/shm/vexa-base-XXXXXX";
        if (::access("/dev/shm", W_OK) == 0 && ::mkdtemp(pattern)) {
            m_dir = pattern;
            ::mkdir((m_dir + "/UserData").c_str(), 0777);
            ::setenv("VEXA_ROOT", m_dir.c_str(), 1);
        }
    }
    ~MemoryRoot() {
        if (m_dir.empty())
            return;
        ::setenv("VEXA_ROOT", vexa::test::RootDir().c_str(), 1);
        // rmdir removes only empty folders, so the two files go first and then the folders from
        // the inside out.
        std::string data = m_dir + "/UserData/SystemData/";
        for (const char* name : {"guid.ini", "guid.lock"})
            ::unlink((data + name).c_str());
        ::rmdir(data.c_str());
        ::rmdir((m_dir + "/UserData").c_str());
        ::rmdir(m_dir.c_str());
    }

private:
    std::string m_dir;
};

// The identifiers each of two processes drew, in the order it drew them. Both start together, so
// on a fresh installation they race for the host number too.
std::vector<std::vector<long long>> IdsFromTwoProcesses(int perProcess) {
    int gate[2];
    if (::pipe(gate) != 0) {
        ADD_FAILURE() << "no pipe";
        return {};
    }
    std::vector<pid_t> children;
    for (int n = 0; n < 2; ++n) {
        pid_t pid = ::fork();
        if (pid == 0) {
            ::close(gate[1]);
            char c;
            // The pipe carries no data: read blocks while any write end is open and returns 0 once
            // the parent has closed the last one. The child had to close its own copy first, or it
            // would wait for itself.
            while (::read(gate[0], &c, 1) > 0) {
            }
            std::string path = vexa::test::TempDir() + "/ids-" + std::to_string(n);
            FILE* out = std::fopen(path.c_str(), "w");
            for (int i = 0; i < perProcess && out; ++i)
                std::fprintf(out, "%lld\n", static_cast<long long>(OVGuid2::GenerateGuid()));
            // _exit flushes no stdio buffers, so the fclose must succeed first. It also keeps the
            // child from running the test program's exit handlers. The exit code is how the child
            // reports trouble, since a failed check there would not reach the parent.
            int rc = out && std::fclose(out) == 0 ? 0 : 1;
            ::_exit(rc);
        }
        EXPECT_GT(pid, 0);
        children.push_back(pid);
    }
    ::close(gate[0]);
    ::close(gate[1]); // opens the gate
    for (pid_t pid : children) {
        int status = 0;
        EXPECT_EQ(::waitpid(pid, &status, 0), pid);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    }
    std::vector<std::vector<long long>> lists(2);
    for (int n = 0; n < 2; ++n) {
        std::ifstream in(vexa::test::TempDir() + "/ids-" + std::to_string(n));
        long long id = 0;
        while (in >> id)
            lists[n].push_back(id);
    }
    return lists;
}

// Every identifier valid and of one host, each process's rising, none handed out twice. Returns
// the host number.
long long ExpectValidIncreasingDistinct(const std::vector<std::vector<long long>>& lists, int perProcess) {
    std::set<long long> ids;
    // If nothing was drawn the host is -1 and the checks below fail, instead of indexing an empty
    // list.
    const long long host = lists.empty() || lists[0].empty() ? -1 : OVGuid2(lists[0][0]).HostID();
    EXPECT_GE(host, 1);
    EXPECT_LE(host, 32767);
    for (const auto& list : lists) {
        EXPECT_EQ(list.size(), static_cast<size_t>(perProcess));
        for (size_t i = 0; i < list.size(); ++i) {
            EXPECT_TRUE(OVGuid2(list[i]).IsValid());
            EXPECT_EQ(OVGuid2(list[i]).HostID(), host) << "both processes agree on one host number";
            if (i > 0) {
                EXPECT_GT(list[i], list[i - 1]);
            }
            ids.insert(list[i]);
        }
    }
    // The set drops repeats, so with 1000 per process it reaches 2000 entries only if no
    // identifier came twice.
    EXPECT_EQ(ids.size(), lists.size() * static_cast<size_t>(perProcess));
    return host;
}

} // namespace

// Two processes drawing from one guid.ini never receive the same identifier.
TEST(BaseGuid2, TwoProcessesGetDistinctIdentifiers) {
    // Must come before WriteGuidIni, so that the file lands in the memory folder. The forked
    // children inherit VEXA_ROOT and use the same one.
    MemoryRoot memory;
    WriteGuidIni("3", "2");
    const int kPerProcess = 1000;
    EXPECT_EQ(ExpectValidIncreasingDistinct(IdsFromTwoProcesses(kPerProcess), kPerProcess), 3);
    // 2000 draws starting from 2 leave 2002, so no draw was lost or counted double.
    EXPECT_EQ(ReadBasic(), std::to_string(2 + 2 * kPerProcess));
}

TEST(BaseGuid2, AFreshInstallationHandsOutValidIdentifiersToTwoProcesses) {
    MemoryRoot memory;
    const int kPerProcess = 200;
    // There is no guid.ini yet, so the first draw also has to create the host number, and the
    // process that comes second must take over the one stored.
    long long host = ExpectValidIncreasingDistinct(IdsFromTwoProcesses(kPerProcess), kPerProcess);
    EXPECT_EQ(OVGuid2::GetHostID(), host);
    EXPECT_EQ(ReadBasic(), std::to_string(2 + 2 * kPerProcess));
}

// The identifier file of a read-only installation lives in the relocated data home.
TEST(BaseGuid2, AReadOnlyInstallationHandsOutValidIdentifiersToTwoProcesses) {
    vexa::test::ReadOnlyRoot readOnly;
    const std::string data = vexa::test::ReadOnlyRoot::DataHome() + "UserData/SystemData/";
    ASSERT_EQ(GuidIni(), data + "guid.ini");
    const int kPerProcess = 20;
    long long host = ExpectValidIncreasingDistinct(IdsFromTwoProcesses(kPerProcess), kPerProcess);
    EXPECT_EQ(OVGuid2::GetHostID(), host);
    EXPECT_EQ(ReadBasic(), std::to_string(2 + 2 * kPerProcess));
    EXPECT_FALSE(std::filesystem::exists(vexa::test::RootDir() + "/UserData/SystemData"));
}

TEST(BaseGuid, ThirtyTwoBitIdentifiers) {
    WriteGuidIni("0", "7");
    EXPECT_EQ(OVGuid::GetGuid(), 7) << "host 0 is accepted";
    EXPECT_EQ(ReadBasic(), "8");
    OVGuid::SetHostID(2);
    EXPECT_EQ(OVGuid::GetHostID(), 2);
    // Here the host sits above 24 counter bits: 2 * 2^24 + 8 = 33554440. The 64-bit draw below
    // takes 9, so the next 32-bit one gets 10.
    EXPECT_EQ(OVGuid::GetGuid(), (2 << 24) + 8);
    // Both generators advance the same counter.
    EXPECT_EQ(static_cast<long long>(OVGuid2::GenerateGuid()), (2LL << 48) + 9);
    EXPECT_EQ(OVGuid::GetGuid(), (2 << 24) + 10);

    WriteGuidIni("-5", "7");
    // -5 is refused and the counter stays at 7, whereas -1 stands for a host never set and gets a
    // new one.
    EXPECT_EQ(OVGuid::GetGuid(), -1);
    EXPECT_EQ(ReadBasic(), "7");

    WriteGuidIni("-1", "7"); // never set: made on this first request
    const int32_t id = OVGuid::GetGuid();
    const int32_t host = OVGuid::GetHostID();
    EXPECT_GE(host, 1);
    EXPECT_LE(host, 32767);
    // Shifting as unsigned lets the high bits fall off: a host of 300 (0x12C) keeps only 0x2C in
    // the top byte. The result can come out negative, so its sign isn't checked.
    EXPECT_EQ(id, static_cast<int32_t>((static_cast<uint32_t>(host) << 24) + 7));
}

TEST(BaseGuid128, TextForms) {
    OV128Guid zero(false);
    EXPECT_FALSE(zero.IsValid());
    EXPECT_EQ(zero.ToString(), "{00000000-0000-0000-0000-000000000000}");

    OV128Guid g(std::string("{01234567-89ab-CDEF-0102-030405060708}"));
    EXPECT_TRUE(g.IsValid());
    EXPECT_EQ(g.ToString(), "{01234567-89AB-CDEF-0102-030405060708}");
    EXPECT_EQ(g.ToXHexString(), "X0123456789ABCDEF0102030405060708");
    EXPECT_EQ(g.ToHexString(nullptr), "0123456789ABCDEF0102030405060708");
    EXPECT_EQ(g.Value().Data1, 0x01234567u);
    EXPECT_EQ(g.Value().Data4[7], 0x08);

    OV128Guid back;
    EXPECT_TRUE(back.ParserXHexStr(g.ToXHexString(), false));
    EXPECT_EQ(back, g);

    EXPECT_TRUE(back.ParserStr(""));
    EXPECT_FALSE(back.IsValid());
    EXPECT_EQ(OV128Guid(static_cast<const char*>(nullptr)), zero);
}

TEST(BaseGuid128, RefusedTextsKeepTheValue) {
    const OV128Guid original(std::string("{01234567-89AB-CDEF-0102-030405060708}"));
    const char* braced[] = {
        "01234567-89AB-CDEF-0102-030405060708",    // no braces
        "{01234567-89AB-CDEF-0102-03040506070}",   // short
        "{01234567-89AB-CDEF-0102-0304050607080}", // long
        "{0123456G-89AB-CDEF-0102-030405060708}",  // not hexadecimal
        "{01234567+89AB-CDEF-0102-030405060708}",  // wrong separator
    };
    for (const char* text : braced) {
        OV128Guid g = original;
        EXPECT_FALSE(g.ParserStr(text)) << text;
        EXPECT_EQ(g, original) << text;
    }
    const std::string digits = "0123456789ABCDEF0102030405060708";
    struct HexCase {
        std::string text;
        bool ignoreCase;
        bool ok;
    };
    // The leading X must be a capital unless case is ignored, and exactly 32 digits have to
    // follow; the last two texts have 31 and 33.
    const HexCase hex[] = {
        {"X" + digits, false, true},        {"x" + digits, false, false},
        {"x" + digits, true, true},         {"X" + digits.substr(1), false, false},
        {"X" + digits + "0", false, false},
    };
    for (const HexCase& c : hex) {
        // Starts from a random value, so equality with original can only come from a successful
        // parse.
        OV128Guid g(true);
        OV128Guid before = g;
        EXPECT_EQ(g.ParserXHexStr(c.text, c.ignoreCase), c.ok) << c.text;
        EXPECT_EQ(g == original, c.ok) << c.text;
        if (!c.ok) {
            EXPECT_EQ(g, before);
        }
    }
    // A group stops at its first non-hexadecimal character, keeping what was read.
    OV128Guid g;
    // The first group is the eight characters 12zz5678: reading stops at z with 0x12, and the
    // overall length is still right, so the call succeeds.
    EXPECT_TRUE(g.ParserHexStr("12zz5678" + digits.substr(8), nullptr, false));
    EXPECT_EQ(g.Value().Data1, 0x12u);
}

TEST(BaseGuid128, GeneratedAreUniqueAndOrdered) {
    OV128Guid a(true), b(true);
    EXPECT_TRUE(a.IsValid());
    EXPECT_NE(a, b);
    EXPECT_NE(a < b, b < a);
    EXPECT_EQ(OV128Guid(a.ToString()), a);
    // Memory order: Data1's lowest byte comes first on this machine.
    OV128Guid lowFirst(std::string("{00000100-0000-0000-0000-000000000000}"));
    // Data1 of 0x100 is stored as 00 01 00 00 and 1 as 01 00 00 00, so the larger number sorts
    // first.
    OV128Guid highFirst(std::string("{00000001-0000-0000-0000-000000000000}"));
    EXPECT_TRUE(lowFirst < highFirst);
}

TEST(BaseGuid2, FileFoundWhateverTheFolderSpelling) {
    std::string folder = vexa::test::RootDir() + "/UserData/systemdata";
    ASSERT_EQ(::mkdir(folder.c_str(), 0777), 0);
    std::ofstream(folder + "/GUID.ini") << "[guid]\nhostid=4\nbasicid=10\n";
    EXPECT_EQ(static_cast<long long>(OVGuid2::GenerateGuid()), (4LL << 48) + 10);
    EXPECT_EQ(static_cast<long long>(OVGuid2::GenerateGuid()), (4LL << 48) + 11);
    // The lock must be in the folder that was found, or processes using another spelling would
    // lock a different file.
    struct stat st {};
    EXPECT_EQ(::stat((folder + "/guid.lock").c_str(), &st), 0) << "the lock sits beside the file";
}
