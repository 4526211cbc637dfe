/*
 * Checks how CGlobalSet loads, holds and saves its settings, using real ini files in the conf
 * directory under the test root. The usual path is to write ini text, construct a CGlobalSet that
 * reads it, call setters and getters, and let the object go out of scope, since its destructor
 * writes Graphics.ini. An inner block therefore marks the point after which the saved file can be
 * read or a second instance built. Some getters follow the file at call time instead of a loaded
 * copy. The cipher keys and the current baseline and project outlive a single test, so the tests
 * that change them put them back.
 */
#include "core/codec/cipher_keys.h"
#include "core/codec/ov_des.h"
#include "core/db/curr_baseline_info.h"
#include "core/settings/conf.h"
#include "core/settings/global_set.h"
#include "core/storage/ov_file_system.h"
#include "core/tests/read_only_root.h"
#include "platform/os/install_root.h"
#include "testing/test_env.h"

#include <gtest/gtest.h>
#include <log4cpp/Category.hh>
#include <log4cpp/OstreamAppender.hh>

#include <sys/wait.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <sstream>
#include <thread>

namespace fs = std::filesystem;

namespace {

// The result ends in a slash, so callers append a bare file name to it.
std::string ConfDir() {
    return vexa::test::RootDir() + "/conf/";
}

// Replaces the whole file. The temporary stream closes at the end of its statement, so the text is
// on disk before the caller constructs a CGlobalSet. Binary mode keeps the line breaks exactly as
// given.
void WriteConf(const std::string& name, const std::string& text) {
    fs::create_directories(ConfDir());
    std::ofstream(ConfDir() + name, std::ios::binary) << text;
}

// Gives the raw bytes, without going through CConf, so tests can look for text that must not be in
// the file or compare two states of it. A missing file gives an empty string.
std::string ReadConf(const std::string& name) {
    std::ifstream in(ConfDir() + name, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// Creates the directory again after removing it, so that a later save finds a place to write its
// file.
void RemoveAllConf() {
    fs::remove_all(ConfDir());
    fs::create_directories(ConfDir());
}

// Copies the set in its own order, so a comparison checks the sorting and the spelling that was
// kept as well as the contents.
std::vector<std::string> Keywords(const CGlobalSet::TechKeywordSet& set) {
    return {set.begin(), set.end()};
}

// Starts from an empty conf directory, so the values in the inner block come from the code itself
// and not from a file. The block has to end before the file is examined, because the save happens
// in the destructor.
TEST(SettingsGlobalSet, WithNoFilesTheDefaultsHoldAndSaveCreatesGraphicsIni) {
    RemoveAllConf();
    {
        CGlobalSet set;
        EXPECT_EQ(set.GetServPort(), 80);
        EXPECT_EQ(set.GetTimeout(), 30);
        EXPECT_TRUE(set.GetViewConfigInMap());
        EXPECT_EQ(set.GetShowRTMaxNumber(), 10000);
        EXPECT_EQ(set.GetCompareRTMaxNumber(), 100000);
        EXPECT_EQ(set.GetRTMaxNumber(), 10000);
        EXPECT_FALSE(set.GetIsHttps());
        EXPECT_EQ(set.GetSvrIP(), "");
        EXPECT_STREQ(set.GetCurUser(), "orvant");
        EXPECT_TRUE(set.GetShowHelpTip());
        EXPECT_FALSE(set.GetUseProxyServer());
        EXPECT_EQ(set.GetProxyPswd(), "");
        EXPECT_EQ(set.GetVisoPrinterPageKind(), 1);
        EXPECT_DOUBLE_EQ(set.GetVisoPrinterPageWidthInch(), 8.5);
        EXPECT_DOUBLE_EQ(set.GetVisoPrinterPageHeightInch(), 11.0);
        EXPECT_EQ(set.GetImportConfigFolder(), vexa::test::RootDir() + "/UserData/Sample Configure Files");
        EXPECT_EQ(Keywords(set.GetTechKeyword()),
                  (std::vector<std::string>{"BGP", "EIGRP", "ISIS", "MPLS", "OSPF", "VLAN"}));
        EXPECT_TRUE(set.GetPathDiscoverMethodsRef().empty());
        EXPECT_EQ(set.GetCheckUpdateOption(), 2);
        // Constructing the object and calling the getters above must not create the file; it
        // appears when the object is destroyed.
        EXPECT_FALSE(fs::exists(ConfDir() + "Graphics.ini"));
    }
    // The destructor saved: the file now holds the saved keys with their defaults.
    CConf saved("Graphics.ini");
    ASSERT_TRUE(saved.IsFileExist());
    EXPECT_EQ(saved.GetIniKeyValue("Appliance", "Port"), "80");
    EXPECT_EQ(saved.GetIniKeyValue("Appliance", "Timeout"), "30");
    EXPECT_EQ(saved.GetIniKeyValue("Corrin", "ViewConfigInMap"), "1");
    EXPECT_EQ(saved.GetIniKeyValue("Corrin", "MaxConnectionOfDevice"), "5");
    EXPECT_EQ(saved.GetIniKeyValue("Corrin", "HTTPTimeout"), "30");
    EXPECT_EQ(saved.GetIniKeyValue("InternetSetting", "Port"), "0");
    // The fallback "none" comes back for a key that is present but empty as well as for a missing
    // one, so this call alone can't tell the two apart.
    EXPECT_EQ(saved.GetIniKeyValue("InternetSetting", "Password", "none"), "none"); // written empty
    EXPECT_EQ(saved.GetIniKeyValue("Global", "LastUserName", "none"), "none");      // never saved
    std::vector<std::string> sections;
    saved.GetIniAllSection(sections);
    // Compares the full list in order. A newly saved section, or a change in the order in which
    // sections are first written, has to be reflected here.
    EXPECT_EQ(sections, (std::vector<std::string>{"Corrin", "Appliance", "InternetSetting"}));
}

// The shipped files hold the installation defaults: reading them changes no value.
TEST(SettingsGlobalSet, ShippedFilesGiveTheDefaults) {
    // These two are preconditions: without the files, the defaults checked below would come from
    // the code and the test would pass without having read anything.
    ASSERT_TRUE(CConf("fix_Graphics.ini").IsFileExist());
    ASSERT_TRUE(CConf("Graphics.ini").IsFileExist());
    CGlobalSet set;
    EXPECT_EQ(set.GetSvrIP(), "");
    EXPECT_EQ(set.GetServPort(), 80);
    EXPECT_EQ(set.GetTimeout(), 30);
    EXPECT_FALSE(set.GetIsHttps());
    EXPECT_EQ(set.GetCacheCfgTime(), 0);
    EXPECT_EQ(set.GetShowRTMaxNumber(), 10000);
    EXPECT_EQ(set.GetCompareRTMaxNumber(), 100000);
    EXPECT_FALSE(set.GetUseProxyServer());
    EXPECT_EQ(set.GetProxyPort(), 0);
    EXPECT_EQ(set.GetProxyPswd(), "");
    EXPECT_EQ(set.GetCheckUpdateOption(), 2);
    EXPECT_EQ(set.GetVisoPrinterPageKind(), 1);
    EXPECT_DOUBLE_EQ(set.GetVisoPrinterPageWidthInch(), 8.5);
    EXPECT_DOUBLE_EQ(set.GetVisoPrinterPageHeightInch(), 11.0);
    EXPECT_EQ(Keywords(set.GetTechKeyword()),
              (std::vector<std::string>{"BGP", "EIGRP", "ISIS", "MPLS", "OSPF", "VLAN"}));
}

// Covers the round trip through the destructor and a second instance. The values differ from the
// defaults, for example port 8443 against 80 and timeout 45 against 30, so a key that is not saved
// or not read shows up as its default.
TEST(SettingsGlobalSet, ValuesSetAndSavedAreReadBackByANewInstance) {
    {
        CGlobalSet set;
        EXPECT_TRUE(set.SetSvrIP("10.1.2.3"));
        set.SetServPort(8443);
        set.SetIsHttps(true);
        set.SetTimeout(45);
        set.SetRTMaxNumber(1234);
        set.SetSearchMatchCase(true);
        set.SetViewConfigInMap(false);
        set.SetTypeCalMethod(CAL_METHOD(2));
        set.SetUseProxyServer(true);
        EXPECT_TRUE(set.SetProxyAddr("proxy.example"));
        set.SetProxyPort(3128);
        EXPECT_TRUE(set.SetProxyUserName("walter"));
        EXPECT_TRUE(set.SetProxyPswd("s3cret pass"));
        // This name and the server password on the next line are set on purpose although they are
        // not saved: the second instance must report both as empty.
        set.SetLastUserName("someone");
        set.SetPassword("server-secret");
        set.SetShowRTMaxNumber(1); // held only: not saved
    }
    // Searches the raw text of the file, so a secret would be found under whatever key or section
    // it had been written.
    const std::string file = ReadConf("Graphics.ini");
    EXPECT_EQ(file.find("s3cret"), std::string::npos) << "the proxy password is stored scrambled";
    EXPECT_EQ(file.find("server-secret"), std::string::npos) << "the server password is memory only";
    // Ties the stored form to OVDes::SimpleEncrypt, the form that loading has to undo. A change to
    // the scrambling affects passwords already in users' files.
    EXPECT_EQ(CConf("Graphics.ini").GetIniKeyValue("InternetSetting", "Password"),
              OVDes::SimpleEncrypt("s3cret pass"));

    CGlobalSet again;
    EXPECT_EQ(again.GetSvrIP(), "10.1.2.3");
    EXPECT_EQ(again.GetServPort(), 8443);
    EXPECT_TRUE(again.GetIsHttps());
    EXPECT_EQ(again.GetTimeout(), 45);
    EXPECT_EQ(again.GetRTMaxNumber(), 1234);
    EXPECT_TRUE(again.GetSearchMatchCase());
    EXPECT_FALSE(again.GetViewConfigInMap());
    EXPECT_EQ(again.GetTypeCalMethod(), CAL_METHOD(2));
    EXPECT_TRUE(again.GetUseProxyServer());
    EXPECT_EQ(again.GetProxyAddr(), "proxy.example");
    EXPECT_EQ(again.GetProxyPort(), 3128);
    EXPECT_EQ(again.GetProxyUserName(), "walter");
    EXPECT_EQ(again.GetProxyPswd(), "s3cret pass");
    EXPECT_EQ(again.GetLastUserName(), "");
    EXPECT_EQ(again.GetPassword(), "");
    // The 1 set above lived in the first object alone, so the new instance is back at the default
    // of 10000.
    EXPECT_EQ(again.GetShowRTMaxNumber(), 10000);
}

// Each limit is tried from both sides: the longest text that fits is accepted, and one character
// more is refused with the old value kept. For the server address that means 199 characters pass
// and 200 do not.
TEST(SettingsGlobalSet, TextsTooLongForTheirFieldAreRefusedNeverCut) {
    CGlobalSet set;
    ASSERT_TRUE(set.SetSvrIP("host"));
    EXPECT_FALSE(set.SetSvrIP(std::string(200, 'a').c_str()));
    EXPECT_EQ(set.GetSvrIP(), "host");
    EXPECT_TRUE(set.SetSvrIP(std::string(199, 'a').c_str()));

    // Pointers to members let one loop drive three setter and getter pairs. The max column is the
    // greatest length accepted, so 510 passes and 511 is refused, while the proxy password takes
    // 127 and refuses 128.
    const struct {
        bool (CGlobalSet::*setter)(const std::string&);
        std::string (CGlobalSet::*getter)();
        std::size_t max;
    } cases[] = {{&CGlobalSet::SetProxyAddr, &CGlobalSet::GetProxyAddr, 510},
                 {&CGlobalSet::SetProxyUserName, &CGlobalSet::GetProxyUserName, 510},
                 {&CGlobalSet::SetProxyPswd, &CGlobalSet::GetProxyPswd, 127}};
    for (const auto& c : cases) {
        // Stores a known short value first, so that the getter after the refused call can show
        // that nothing was cut or cleared.
        ASSERT_TRUE((set.*c.setter)("kept"));
        EXPECT_FALSE((set.*c.setter)(std::string(c.max + 1, 'p'))) << c.max;
        EXPECT_EQ((set.*c.getter)(), "kept");
        EXPECT_TRUE((set.*c.setter)(std::string(c.max, 'p'))) << c.max;
    }
    // The explicit length of 5 keeps the null byte and the two characters behind it; built from
    // the literal alone, the string would end after "ab" and be accepted. A password with an
    // embedded null is refused as a whole.
    EXPECT_FALSE(set.SetProxyPswd(std::string("ab\0cd", 5)));
}

// A refusal has to be logged so that it can be traced, but the message may name the field and not
// its value. The appender collects the log text of the "settings" category in a local stream,
// which is then searched.
TEST(SettingsGlobalSet, RefusedSecretsAreReportedByNameOnly) {
    std::ostringstream log;
    log4cpp::Category& category = log4cpp::Category::getInstance("settings");
    // Passing a pointer hands the appender to the category, so the test must not delete it. It
    // writes to the local stream, which therefore has to live until the appender is removed.
    auto* appender = new log4cpp::OstreamAppender("test", &log); // owned by the category
    category.addAppender(appender);
    CGlobalSet set;
    // 9 + 200 = 209 characters, well above the limit of 127. The recognisable start would also
    // show up if the message held a shortened copy of the value.
    const std::string secret = "TopSecret" + std::string(200, 'z');
    EXPECT_FALSE(set.SetProxyPswd(secret));
    // Detaches and destroys the appender before the checks. The category lives on after this test,
    // and an appender left in it would write to a stream that is gone.
    category.removeAppender(appender);
    EXPECT_NE(log.str().find("Password"), std::string::npos) << log.str();
    EXPECT_EQ(log.str().find("TopSecret"), std::string::npos) << log.str();
}

// The scrambled text in the file must still be accepted at load when the password has the greatest
// length the setter takes. A limit applied to the stored form instead of the password could lose
// it here.
TEST(SettingsGlobalSet, LongestProxyPasswordSurvivesSaveAndLoad) {
    const std::string longest(127, 'x');
    {
        CGlobalSet set;
        ASSERT_TRUE(set.SetProxyPswd(longest));
    }
    CGlobalSet again;
    EXPECT_EQ(again.GetProxyPswd(), longest);
}

TEST(SettingsGlobalSet, StoredTextsTooLongForTheirFieldAreIgnoredAtLoad) {
    // 250 characters exceed the 199 allowed for the server address, and 600 exceed the 510 allowed
    // for the proxy address. Port and UserName follow the long values, which shows that one
    // refused entry does not stop the rest from loading.
    WriteConf("Graphics.ini", "[Appliance]\nIPAddr=" + std::string(250, 'i') +
                                  "\nPort=81\n[InternetSetting]\nAddress=" + std::string(600, 'a') +
                                  "\nUserName=u\n");
    {
        CGlobalSet set;
        EXPECT_EQ(set.GetSvrIP(), "");
        EXPECT_EQ(set.GetProxyAddr(), "");
        EXPECT_EQ(set.GetProxyUserName(), "u");
        EXPECT_EQ(set.GetServPort(), 81);
        // Replaces one of the two refused values, so the save can be checked for both outcomes: a
        // field that was set again and one that was left alone.
        EXPECT_TRUE(set.SetProxyAddr("short"));
    }
    // Saving leaves a refused value in its file unless a setter replaced it.
    CConf saved("Graphics.ini");
    // The getter gave an empty string for this key, yet the save did not write that over the 250
    // characters in the file.
    EXPECT_EQ(saved.GetIniKeyValue("Appliance", "IPAddr"), std::string(250, 'i'));
    EXPECT_EQ(saved.GetIniKeyValue("InternetSetting", "Address"), "short");
}

// A stored password that is not in scrambled form is used as typed, and the save at the end of the
// block then replaces it with the scrambled form. Someone can thus enter a password in the file by
// hand, and it stays readable there only until the next save.
TEST(SettingsGlobalSet, PlainStoredProxyPasswordIsTakenAsItIs) {
    WriteConf("Graphics.ini", "[InternetSetting]\nPassword=plain-text\n");
    {
        CGlobalSet set;
        EXPECT_EQ(set.GetProxyPswd(), "plain-text");
    }
    EXPECT_EQ(CConf("Graphics.ini").GetIniKeyValue("InternetSetting", "Password"),
              OVDes::SimpleEncrypt("plain-text"));

    // Too long for the cipher: refused, and saving leaves the stored text alone instead of
    // overwriting it with nothing.
    const std::string longPlain(200, 'p');
    // 200 characters are more than the 127 a proxy password may have, so this text cannot be
    // loaded or scrambled.
    WriteConf("Graphics.ini", "[InternetSetting]\nPassword=" + longPlain + "\n");
    {
        CGlobalSet set;
        EXPECT_EQ(set.GetProxyPswd(), "");
    }
    EXPECT_EQ(CConf("Graphics.ini").GetIniKeyValue("InternetSetting", "Password"), longPlain);
}

// The rows cover the four combinations of the key being present or absent in the two files. With
// 500 in the fixed file and 700 in Graphics.ini the answer is 700; without the second it is 500;
// with neither, the built-in 10000 holds.
TEST(SettingsGlobalSet, ShowAndCompareLimitsPreferGraphicsIniOverTheFixedFile) {
    const struct {
        const char* fix;
        const char* user;
        int show;
    } cases[] = {
        {"ShowRTMaxNum=500\n", "ShowRTMaxNum=700\n", 700},
        {"ShowRTMaxNum=500\n", "", 500},
        {"", "ShowRTMaxNum=700\n", 700},
        {"", "", 10000},
    };
    for (const auto& c : cases) {
        // The object of the previous pass saved Graphics.ini when that pass ended, so each row
        // begins with an empty directory and its own two files.
        RemoveAllConf();
        WriteConf("fix_Graphics.ini", std::string("[Corrin]\n") + c.fix + "CompareRTMaxNum=9\n");
        WriteConf("Graphics.ini", std::string("[Corrin]\n") + c.user);
        CGlobalSet set;
        EXPECT_EQ(set.GetShowRTMaxNumber(), c.show) << c.fix << "|" << c.user;
        // This key stands in the fixed file alone, in each of the four rows, so a 9 shows that the
        // fixed file was read even where the other limit came from Graphics.ini.
        EXPECT_EQ(set.GetCompareRTMaxNumber(), 9);
    }
}

// Out-of-range numbers come back as the nearest bound instead of being refused. The rows show 1 to
// 100 for the group hit count, 50 to 800 for the thumbnail width and 1 to 20 for the neighbour
// count: 500 reads as 100, -3 as 1, and 50 stays 50. GetFSMatchPart has no such lower bound and
// gives -7 back.
TEST(SettingsGlobalSet, FullSearchLimitsAreClampedOnRead) {
    CGlobalSet set;
    // The stored column is what the setter receives and read is what the getter must answer
    // afterwards; the two differ where a bound applies.
    const struct {
        void (CGlobalSet::*setter)(int);
        int (CGlobalSet::*getter)();
        int stored;
        int read;
    } cases[] = {
        {&CGlobalSet::SetFSHitCount4Group, &CGlobalSet::GetFSHitCount4Group, 500, 100},
        {&CGlobalSet::SetFSHitCount4Group, &CGlobalSet::GetFSHitCount4Group, -3, 1},
        {&CGlobalSet::SetFSHitCount4Group, &CGlobalSet::GetFSHitCount4Group, 50, 50},
        {&CGlobalSet::SetFSMapVisioThumbWidth, &CGlobalSet::GetFSMapVisioThumbWidth, 10, 50},
        {&CGlobalSet::SetFSMapVisioThumbWidth, &CGlobalSet::GetFSMapVisioThumbWidth, 900, 800},
        {&CGlobalSet::SetFSMapVisioThumbHeight, &CGlobalSet::GetFSMapVisioThumbHeight, 49, 50},
        {&CGlobalSet::SetFSShowNbrCount, &CGlobalSet::GetFSShowNbrCount, 0, 1},
        {&CGlobalSet::SetFSShowNbrCount, &CGlobalSet::GetFSShowNbrCount, 21, 20},
        {&CGlobalSet::SetFSL2ShowNbrCount, &CGlobalSet::GetFSL2ShowNbrCount, 25, 20},
        {&CGlobalSet::SetFSMatchPart, &CGlobalSet::GetFSMatchPart, -7, -7},
    };
    for (const auto& c : cases) {
        (set.*c.setter)(c.stored);
        EXPECT_EQ((set.*c.getter)(), c.read) << c.stored;
    }
    // Unset keys give their defaults.
    RemoveAllConf();
    // The same object gave 20 for this limit in the loop above, and gives the default of 3 now
    // that the files are gone. These getters therefore follow the file and do not answer from a
    // value held since construction.
    EXPECT_EQ(set.GetFSShowNbrCount(), 3);
    EXPECT_EQ(set.GetFSL2ShowNbrCount(), 1);
    EXPECT_EQ(set.GetFSHitCount4Group(), 20);
    EXPECT_EQ(set.GetFSMapVisioThumbWidth(), 160);
    EXPECT_EQ(set.GetFSMapVisioThumbHeight(), 100);
    EXPECT_EQ(set.GetNeedReloadTemplate(), 0);
    EXPECT_EQ(set.GetOpenVisioBy(), enumOpenVisioBy(1));
}

// Asking is not free of effects: the call writes 0 to the file, so a second question gets false. A
// stored 1 or a missing key counts as first use, while another number such as 2 does not, although
// it is reset to 0 as well.
TEST(SettingsGlobalSet, IsFirstUseIsTrueOnceAndResetsTheFlag) {
    CGlobalSet set;
    // The file is written after the object was constructed and the flag is still seen, so it is
    // read at the time of the call.
    WriteConf("Graphics.ini", "[global]\nIsFirstUse=1\n");
    EXPECT_TRUE(set.IsFirstUse());
    // The fallback of 9 differs from 0, so a key that was removed instead of reset would fail this
    // check.
    EXPECT_EQ(CConf("Graphics.ini").GetIntValue("global", "IsFirstUse", 9), 0);
    EXPECT_FALSE(set.IsFirstUse());
    WriteConf("Graphics.ini", "[global]\nIsFirstUse=2\n");
    EXPECT_FALSE(set.IsFirstUse());
    EXPECT_EQ(CConf("Graphics.ini").GetIntValue("global", "IsFirstUse", 9), 0);
    RemoveAllConf();
    EXPECT_TRUE(set.IsFirstUse()); // a fresh installation
    EXPECT_FALSE(set.IsFirstUse());
}

// Runs a check in a new process, as a later start of the program would; the answer names what failed.
std::string InNewProcess(const std::function<std::string()>& check) {
    // The child reports through this pipe: it writes to out[1] and the parent reads from out[0].
    // An empty report means that the check found nothing wrong.
    int out[2];
    if (::pipe(out) != 0)
        return "no pipe";
    // The child starts with a copy of this process's memory, and its own changes to memory do not
    // come back. Between two such runs, settings can therefore travel only through the files.
    pid_t pid = ::fork();
    if (pid == 0) {
        ::close(out[0]);
        // An object local to the check is destroyed when the check returns, so its settings are
        // saved before the report goes out. The child must leave through _exit, which skips the
        // exit handlers and static destructors inherited from the test program.
        const std::string failed = check();
        const bool sent =
            ::write(out[1], failed.data(), failed.size()) == static_cast<ssize_t>(failed.size());
        ::_exit(sent ? 0 : 1);
    }
    ::close(out[1]);
    // The parent has closed its own copy of the write end just before. If it stayed open, the read
    // loop below would never see the end of the data.
    std::string failed;
    char buf[256];
    // Drains the pipe before waiting for the child. In the other order, a child with a report
    // larger than the pipe's buffer would block in write while the parent blocked in waitpid.
    for (ssize_t n; (n = ::read(out[0], buf, sizeof buf)) > 0;)
        failed.append(buf, static_cast<size_t>(n));
    ::close(out[0]);
    int status = 0;
    // The order of these tests matters. A failed fork gives -1, and waitpid(-1) would wait for
    // whichever child there is, so it must not be reached; WEXITSTATUS has a meaning only once
    // WIFEXITED holds.
    if (pid < 0 || ::waitpid(pid, &status, 0) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
        failed += " (the process did not end cleanly)";
    return failed;
}

// An installed copy whose tree cannot be written keeps what the user changes in the configuration
// home; the shipped files stay as they are.
TEST(SettingsGlobalSet, AReadOnlyInstallationKeepsItsSettingsAcrossRestarts) {
    // Both shipped files are captured before the root becomes read-only and any settings are
    // changed, to be compared byte for byte at the end.
    const std::string shipped = ReadConf("Graphics.ini");
    const std::string fixed = ReadConf("fix_Graphics.ini");
    ASSERT_NE(shipped.find("CheckOption=2"), std::string::npos);
    // Holds the read-only state for the rest of this scope, so the forked children below start
    // with it too.
    vexa::test::ReadOnlyRoot readOnly;
    const std::string writable = vexa::test::ReadOnlyRoot::ConfigHome() + "Graphics.ini";
    // Stops the test here if settings would not go to the configuration home, since the runs below
    // would then be writing somewhere else.
    ASSERT_EQ(vexa::os::WritableSettingsFile(), writable);

    // The first run reads the shipped values before it changes anything. The new timeout and
    // address reach the file when the object is destroyed on return.
    EXPECT_EQ(InNewProcess([] {
                  CGlobalSet set;
                  std::string failed;
                  if (set.GetServPort() != 80 || set.GetCheckUpdateOption() != 2)
                      failed += "shipped values not read; ";
                  if (!set.IsFirstUse())
                      failed += "first use not seen; ";
                  set.SetTimeout(77);
                  set.SetSvrIP("10.9.8.7");
                  OVFileSystem::SetShareFolder("/srv/share");
                  OVFileSystem::SetExternalDocFolder("/docs");
                  return failed;
              }),
              "");
    EXPECT_TRUE(fs::exists(writable));
    // The second run has only the files left by the first to go by. It has to find the changed
    // values, the untouched CheckOption of 2 and a first-use flag that was already spent.
    EXPECT_EQ(InNewProcess([] {
                  CGlobalSet set;
                  std::string failed;
                  if (set.GetTimeout() != 77 || set.GetSvrIP() != "10.9.8.7")
                      failed += "saved settings lost; ";
                  if (set.GetCheckUpdateOption() != 2)
                      failed += "the copy lost the shipped values; ";
                  if (set.IsFirstUse())
                      failed += "first use seen twice; ";
                  // The share folder comes back with a slash added, "/srv/share" as "/srv/share/",
                  // while the external document folder is returned as it was given.
                  if (OVFileSystem::GetShareFolder() != "/srv/share/" ||
                      OVFileSystem::GetExternalDocFolder() != "/docs")
                      failed += "folder keys lost; ";
                  return failed;
              }),
              "");
    EXPECT_EQ(ReadConf("Graphics.ini"), shipped);
    EXPECT_EQ(ReadConf("fix_Graphics.ini"), fixed);
    // The configuration home gets a copy of the file that can change, and none of the fixed one.
    EXPECT_FALSE(fs::exists(vexa::test::ReadOnlyRoot::ConfigHome() + "fix_Graphics.ini"));
}

// Covers how the keyword list is split and then searched. A new CGlobalSet is built for each new
// file text.
TEST(SettingsGlobalSet, TechnologyKeywordsCollapseCaseAndAnswerPrefixes) {
    WriteConf("fix_Graphics.ini", "[global]\nTechKeywords=OSPF,ospf,,BGP, VLAN\n");
    CGlobalSet set;
    // "ospf" is dropped because it equals the earlier "OSPF" apart from case, and the first
    // spelling stays. The empty item between the two commas is skipped. Blanks are not trimmed, so
    // " VLAN" keeps its space and sorts ahead of the letters.
    EXPECT_EQ(Keywords(set.GetTechKeyword()), (std::vector<std::string>{" VLAN", "BGP", "OSPF"}));

    WriteConf("fix_Graphics.ini", "[global]\nTechKeywords=BGP,BFD,OSPF\n");
    CGlobalSet other;
    // The prefix is matched without regard to case, and the second argument caps the number of
    // answers. The cap applies in sorted order, so with 1 the answer is "BFD" although "BGP" comes
    // first in the file.
    EXPECT_EQ(Keywords(other.GetTechKeywordByPrefix("b", 1)), (std::vector<std::string>{"BFD"}));
    EXPECT_EQ(Keywords(other.GetTechKeywordByPrefix("b", 5)), (std::vector<std::string>{"BFD", "BGP"}));
    EXPECT_TRUE(other.GetTechKeywordByPrefix("x", 5).empty());
    // An empty prefix finds nothing, rather than matching the whole list.
    EXPECT_TRUE(other.GetTechKeywordByPrefix("", 5).empty());
    EXPECT_TRUE(other.GetTechKeywordByPrefix("b", 0).empty());
    EXPECT_EQ(Keywords(other.GetTechKeywordByPrefix("osp", 5)), (std::vector<std::string>{"OSPF"}));

    WriteConf("fix_Graphics.ini", "[global]\nTechKeywords=\n");
    CGlobalSet empty;
    // An empty value counts as not given, so the six built-in keywords are back.
    EXPECT_EQ(empty.GetTechKeyword().size(), 6u);
}

// The ini key becomes the number and the value becomes the name. "7=" has no name and is left out,
// while "x" is not a number and gives 0, so a 0 in the result can come from a key that is not
// numeric.
TEST(SettingsGlobalSet, PathDiscoveryMethodsSkipEmptyValues) {
    WriteConf("fix_Graphics.ini", "[PathDiscoverMethod]\n3=Trace\n7=\nx=Odd\n");
    CGlobalSet set;
    const auto methods = set.GetPathDiscoverMethodsRef();
    ASSERT_EQ(methods.size(), 2u);
    EXPECT_EQ(methods[0].first, 3);
    // The names are C strings, so they are compared by content; EXPECT_EQ would compare the
    // pointers.
    EXPECT_STREQ(methods[0].second, "Trace");
    EXPECT_EQ(methods[1].first, 0);
    EXPECT_STREQ(methods[1].second, "Odd");
    EXPECT_STREQ(set.GetPathDiscoverMethodRef(3).second, "Trace");
    // An unknown number is answered with -1 and a null name, so callers have to check the result
    // before they use the name as text.
    const auto missing = set.GetPathDiscoverMethodRef(7);
    EXPECT_EQ(missing.first, -1);
    EXPECT_EQ(missing.second, nullptr);
}

// What counts is an ending of ".vsd" on the last part of the path. "vsd" and "a.b/vsd" have no dot
// in the file name itself, "dir.vsd/file" has the extension on a directory, and "a.vsdx" has one
// letter too many.
TEST(SettingsGlobalSet, FileIsVisioComparesTheExtensionWithoutCase) {
    const struct {
        const char* path;
        bool visio;
    } cases[] = {{"a.vsd", true},    {"C:\\maps\\B.VSD", true}, {"a.vsdx", false}, {"vsd", false},
                 {"a.b/vsd", false}, {"dir.vsd/file", false},   {"", false}};
    for (const auto& c : cases)
        EXPECT_EQ(CGlobalSet::FileIsVisio(c.path), c.visio) << c.path;
}

TEST(SettingsGlobalSet, HttpProxyCarriesTheStoredValuesWhateverTheFlag) {
    CGlobalSet set;
    set.SetUseProxyServer(false);
    set.SetProxyAddr("px");
    set.SetProxyPort(8080);
    set.SetProxyUserName("u");
    set.SetProxyPswd("p");
    // The proxy object is filled with the address, port, user and password even while the flag is
    // off. The flag shows in the access mode, 1 here and 3 below, and with mode 1 the proxy name
    // is empty.
    CHttpProxy proxy = set.GetHttpProxy();
    EXPECT_EQ(proxy.GetAccessMode(), 1);
    EXPECT_EQ(proxy.GetProxyAddress(), "px");
    EXPECT_EQ(proxy.GetProxyPort(), 8080);
    EXPECT_EQ(proxy.GetProxyUser(), "u");
    EXPECT_EQ(proxy.GetProxyPwd(), "p");
    EXPECT_EQ(proxy.GetProxyName(false), "");
    set.SetUseProxyServer(true);
    // The object fetched earlier does not follow the settings, so it has to be fetched again after
    // the flag changes.
    proxy = set.GetHttpProxy();
    EXPECT_EQ(proxy.GetAccessMode(), 3);
    EXPECT_EQ(proxy.GetProxyName(false), "http=http://px:8080");
    EXPECT_EQ(proxy.GetProxyName(true), "https=http://px:8080");
}

// SetTypeCalMethod without an argument derives the method anew: with no session a method of 1
// falls back to 0, and with a session the value in the file is taken again. The setter with an
// argument changes the held value and leaves the file's 3 in place.
TEST(SettingsGlobalSet, RefreshingTheAccessMethodFollowsSessionAndFile) {
    WriteConf("Graphics.ini", "[Corrin]\nLiveAccessMethod=3\nTFTPWay=1\n");
    CGlobalSet set;
    EXPECT_EQ(set.GetTypeCalMethod(), CAL_METHOD(3));
    set.SetTypeCalMethod(CAL_METHOD(1));
    set.SetTypeCalMethod(); // no session and method 1: back to 0
    EXPECT_EQ(set.GetTypeCalMethod(), CAL_METHOD(0));
    EXPECT_TRUE(set.GetTFTPWay());
    EXPECT_EQ(set.SessionIsEmpty(), 1);
    set.SetSession("abc");
    EXPECT_EQ(set.SessionIsEmpty(), 0);
    // Moves the held value away from the file's 3, so that the 3 below can only come from reading
    // the file again.
    set.SetTypeCalMethod(CAL_METHOD(1));
    set.SetTypeCalMethod(); // with a session: read again
    EXPECT_EQ(set.GetTypeCalMethod(), CAL_METHOD(3));
}

// These keys are not stored, so each read has to give back the fallback passed in. That is why the
// fallbacks differ: 0, 75, 150 and true.
TEST(SettingsGlobalSet, UserFileReadsDefaultsAndLoadSetsTheHelpTip) {
    CGlobalSet set;
    EXPECT_EQ(set.m_userConf.GetIntValue("HandleMap", "ZoomMode", 0), 0);
    EXPECT_EQ(set.m_userConf.GetIntValue("DeviceIconSize", "Small", 75), 75);
    EXPECT_EQ(set.m_userConf.GetIntValue("DeviceIconSize", "Large", 150), 150);
    EXPECT_TRUE(set.m_userConf.GetBoolValue("Corrin", "ShowTipView", true));
    EXPECT_TRUE(set.GetShowHelpTip());
    set.Load();
    // Load switches the help tip off, so code that calls Load and wants the tip shown has to set
    // the flag afterwards.
    EXPECT_FALSE(set.GetShowHelpTip());
    EXPECT_TRUE(set.m_bActiveBezierTracer);
}

TEST(SettingsGlobalSet, MiscellaneousFileBackedValues) {
    WriteConf("fix_MV.ini", "[ParserConfigDll]\na=1\nb=2\n");
    CGlobalSet set;
    // An entry already in the map wins over the file: "a" keeps "mine" and "b" is filled in from
    // the ini section. The answer is 2 although just one entry was added.
    std::map<std::string, std::string> parsers{{"a", "mine"}};
    EXPECT_EQ(set.GetBuiltinConfigDllParser(parsers), 2);
    EXPECT_EQ(parsers["a"], "mine");
    EXPECT_EQ(parsers["b"], "2");

    // RecordBaselineProjectGuidID takes no ids as arguments and reads them from these two
    // current-info objects, so they have to be filled before the call. The ids end up in the file
    // as decimal text.
    GetCurrBaselineInfo()->m_guid = OVGuid2(42);
    GetCurrProjectInfo()->m_guid = OVGuid2(43);
    set.RecordBaselineProjectGuidID("Map");
    CConf graphics("Graphics.ini");
    EXPECT_EQ(graphics.GetIniKeyValue("global", "LastBaselineID"), "42");
    EXPECT_EQ(graphics.GetIniKeyValue("global", "LastProjectID"), "43");
    EXPECT_EQ(graphics.GetIniKeyValue("Map", "LastBaselineID"), ""); // the per-user file stores nothing
    // The two info objects keep what is written to them, so the ids are set back to 0 for the
    // tests that follow.
    GetCurrBaselineInfo()->m_guid = OVGuid2(0);
    GetCurrProjectInfo()->m_guid = OVGuid2(0);

    set.SetCurUser("alice");
    // A null name is ignored and the name set before it stays.
    set.SetCurUser(nullptr);
    EXPECT_STREQ(set.GetCurUser(), "alice");
}

// Destroy reports success but leaves the object in place, so pointers obtained earlier stay usable
// and the values held in it survive.
TEST(SettingsGlobalSet, InstanceIsOneObjectThatDestroyKeeps) {
    CGlobalSet* first = CGlobalSet::Instance();
    first->SetCorrinId(77);
    EXPECT_TRUE(CGlobalSet::Destroy());
    EXPECT_EQ(CGlobalSet::Instance(), first);
    EXPECT_EQ(CGlobalSet::Instance()->GetCorrinId(), 77);
}

TEST(SettingsGlobalSet, CipherKeysComeFromTheFixedFileWhenGiven) {
    // Brings the cipher settings to a known state first, since they are static and an earlier
    // CGlobalSet may have changed them from its file.
    CipherKeys::ResetDefaults();
    const CipherKeys::Scramble defaults = CipherKeys::DefaultScramble();
    const CipherKeys::DesBlock defaultKey = CipherKeys::GetSettingsKey();
    // A malformed key is refused; the built-in one stays.
    WriteConf("fix_Graphics.ini", "[Cipher]\nSettingsKey=zz\nScrambleFiller=XYZ\n");
    { CGlobalSet set; }
    // Constructing the object is what applies the [Cipher] section, so the instance before this
    // line needs no calls on it. Both entries were refused, and key and scramble equal what was
    // captured at the start.
    EXPECT_EQ(CipherKeys::GetSettingsKey(), defaultKey);
    EXPECT_EQ(CipherKeys::GetScramble(), defaults);

    WriteConf("fix_Graphics.ini", "[Cipher]\nSettingsKey=0102030405060708\nScrambleFiller=0123abcd\n");
    {
        CGlobalSet set;
        // The sixteen hex digits are read in pairs, one byte each: "01" gives 1 and "08" gives 8,
        // which makes up the eight bytes of a DES key.
        EXPECT_EQ(CipherKeys::GetSettingsKey(), (CipherKeys::DesBlock{1, 2, 3, 4, 5, 6, 7, 8}));
        EXPECT_EQ(CipherKeys::GetScramble().filler, "0123abcd");
        // The proxy password is scrambled with the configured filler and reads back.
        set.SetProxyPswd("pw");
    }
    {
        // The second instance reads the same fixed file and so works with the same filler as the
        // one that saved the password.
        CGlobalSet set;
        EXPECT_EQ(set.GetProxyPswd(), "pw");
    }
    // Without this, the tests after this one would run with the key and filler from this file.
    CipherKeys::ResetDefaults();
}

} // namespace

namespace {

// One thread keeps changing the proxy settings while another reads them. The two addresses differ
// in length and in letter, so a mixture of old and new characters, or a wrong length, would match
// neither.
TEST(SettingsGlobalSet, ReadersNeverSeeATornValue) {
    CGlobalSet set;
    const std::string a(300, 'a'), b(40, 'b');
    // The thread works on the set and both strings by reference, so it must be joined before this
    // scope ends.
    std::thread writer([&] {
        for (int i = 0; i < 2000; ++i) {
            set.SetProxyAddr(i % 2 ? a : b);
            set.SetProxyPswd(i % 2 ? "one" : "two");
        }
    });
    for (int i = 0; i < 2000; ++i) {
        const std::string addr = set.GetHttpProxy().GetProxyAddress();
        // Empty is a valid answer too, because the reader may get here before the writer's first
        // call.
        ASSERT_TRUE(addr.empty() || addr == a || addr == b);
        const std::string pswd = set.GetProxyPswd();
        ASSERT_TRUE(pswd.empty() || pswd == "one" || pswd == "two");
    }
    writer.join();
}

} // namespace
