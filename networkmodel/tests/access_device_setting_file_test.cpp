/*
 * Exercises the file side of DeviceSetting: saving the current layout 410, loading it back,
 * reading the older layouts, and refusing malformed text. Small helpers build a filled record or a
 * comma-separated settings line by hand, since the older layouts have to be composed as text.
 * Tests then go through a file in a folder under the test directory or straight through a string
 * stream. Fields are counted from 0, and layouts 233, 320 and 410 agree on several places: 11 to
 * 13 hold the credentials, 21 the management address and 31 the SNMP port. The last tests read
 * device properties from such files, which only layouts 233 and 320 provide.
 */
#include "networkmodel/access/device_setting.h"
#include "networkmodel/record/basic_device_property.h"

#include "core/codec/ov_des.h"
#include "core/text/csv_line_parser.h"
#include "testing/file_helpers.h"
#include "testing/test_env.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <sstream>

namespace {

// Gives a field the enciphered form that some layouts expect, so a test can compose a file without
// the record's own writer.
std::string Enc(const std::string& text) {
    return OVDes::SimpleEncrypt(text.c_str());
}

// The fields of a saved file's settings line.
CSVLineParser SettingsLine(const std::string& path) {
    std::istringstream in(vexa::test::ReadFile(path));
    std::string version;
    // The version line is taken off first, because the settings record is the second line of the
    // file.
    std::getline(in, version);
    CSVLineParser line;
    line.ReadFromStream(in);
    return line;
}

// The result ends in a slash so that a file name can be appended directly. An existing folder is
// accepted, so a loop may ask for the same name in each round.
std::string Folder(const std::string& name) {
    const std::string dir = vexa::test::TempDir() + "/" + name + "/";
    std::filesystem::create_directories(dir);
    return dir;
}

// The texts carry a comma, a tilde and double quotes on purpose, since these are the characters
// that field separation, escaping and quoting have to get right.
DeviceSetting Sample() {
    DeviceSetting s;
    s.setHostName("r1");
    s.setLiveHostName("core,sw~1");
    s.setUserName("ADMIN1");
    s.setPassWord("s3cret");
    s.setEnablePW("en,able");
    s.setSnmpRO("public");
    s.setSnmpRW("private");
    s.setManageIp("10.1.2.3");
    s.setType(1024);
    Sorrel_Snmpv3 v3;
    v3.nValue1 = 3;
    Sorrel_Snmpv3::SetText(v3.text2, "authkey");
    s.SetSnmpV3(v3);
    s.SetDriverId(OV128Guid(true));
    s.setCPUExpression("cpu \"5s\"");
    s.defModeLoginScript("terminal length 0");
    return s;
}

TEST(AccessDeviceSettingFile, SaveWritesTheCurrentLayoutPrivately) {
    const std::string dir = Folder("devices");
    DeviceSetting s;
    s.setHostName("r1");
    // The file name is made from the folder, the host name and ".devInfo".
    ASSERT_TRUE(s.save(dir.c_str(), false));
    EXPECT_FALSE(s.isModified());
    const std::string path = dir + "r1.devInfo";
    const std::string text = vexa::test::ReadFile(path);
    // The 13 characters are the 11 of "version,410" plus the carriage return and line feed.
    EXPECT_EQ(text.substr(0, 13), "version,410\r\n");
    const CSVLineParser line = SettingsLine(path);
    // ASSERT, because the checks below index into the line; fields run from 0 to 42.
    ASSERT_EQ(line.size(), 43u);
    EXPECT_EQ(line.GetAt(0), "0");
    // Field 22 is the Telnet port, 26 the SSH port and 31 the SNMP port, so an untouched record
    // writes the usual 23, 22 and 161.
    EXPECT_EQ(line.GetAt(22), "23");
    EXPECT_EQ(line.GetAt(26), "22");
    EXPECT_EQ(line.GetAt(31), "161");
    EXPECT_EQ(line.GetAt(21), "0.0.0.0");
    EXPECT_EQ(line.GetAt(38), "{00000000-0000-0000-0000-000000000000}");
    EXPECT_NE(text.find("Login Script,Version 410\r\n"), std::string::npos);
    struct stat st {};
    ASSERT_EQ(::stat(path.c_str(), &st), 0);
    // The mask drops the file type bits. 0600 lets the owner alone read and write the file, which
    // carries credentials.
    EXPECT_EQ(st.st_mode & 0777, 0600u);

    // Replacing a file that was readable by others narrows it too.
    ASSERT_EQ(::chmod(path.c_str(), 0644), 0);
    // The third argument forces the save. The record is unmodified after the first one, so without
    // it the file would be left alone and keep mode 0644.
    ASSERT_TRUE(s.saveFile(path.c_str(), false, true));
    ASSERT_EQ(::stat(path.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);
}

TEST(AccessDeviceSettingFile, RoundTripKeepsEveryStoredMember) {
    const std::string path = Folder("rt") + "r1.devInfo";
    DeviceSetting a = Sample();
    ASSERT_TRUE(a.saveFile(path.c_str(), false, false));
    const std::string text = vexa::test::ReadFile(path);
    // Searches the raw text, so a secret would be found wherever it stood. "core,sw" is listed
    // because the live host name is not stored readably either.
    for (const char* secret : {"s3cret", "public", "private", "authkey", "core,sw"})
        EXPECT_EQ(text.find(secret), std::string::npos) << secret;

    DeviceSetting b;
    // The second argument keeps the record's own credentials and the third forces a second read;
    // both are off here.
    ASSERT_TRUE(b.load(path.c_str(), false, false));
    EXPECT_FALSE(b.isModified());
    EXPECT_EQ(b.getHostName(), "r1");
    EXPECT_EQ(b.getLiveHostName(), "core,sw~1");
    EXPECT_EQ(b.getUserName(), "ADMIN1"); // plain in this layout, not deciphered
    EXPECT_EQ(b.getPassWord(), "s3cret");
    EXPECT_EQ(b.getEnablePW(), "en,able");
    EXPECT_EQ(b.getSnmpRO(), "public");
    EXPECT_EQ(b.getSnmpRW(), "private");
    EXPECT_EQ(b.getManageIpAddr().textForm(), "10.1.2.3");
    EXPECT_EQ(b.getType(), 1024);
    EXPECT_EQ(b.GetSnmpV3(), a.GetSnmpV3());
    EXPECT_EQ(b.GetDriverId(), a.GetDriverId());
    EXPECT_EQ(b.getCPUExpression(), "cpu \"5s\"");
    // Compared with the source record and not with a literal, as the login script's text is built
    // by defModeLoginScript.
    EXPECT_EQ(b.getDeviceModeString(), a.getDeviceModeString());
    EXPECT_TRUE(b.doesEnableLoginScript());
}

// Covers the three ways credentials are held back: left out on saving, kept on loading, and erased
// from an existing file.
TEST(AccessDeviceSettingFile, CredentialsExcludedKeptAndErased) {
    const std::string path = Folder("cred") + "r1.devInfo";
    DeviceSetting a = Sample();
    // With the second argument true the user name and both passwords are written as empty fields,
    // while the record itself keeps them.
    ASSERT_TRUE(a.saveFile(path.c_str(), true, false));
    CSVLineParser line = SettingsLine(path);
    EXPECT_EQ(line.GetAt(11), "");
    EXPECT_EQ(line.GetAt(12), "");
    EXPECT_EQ(line.GetAt(13), "");

    DeviceSetting b;
    b.setUserName("keep");
    b.setPassWord("kept");
    // The file has no credentials, so "keep" and "kept" can only come from the record as it was
    // before the load.
    ASSERT_TRUE(b.load(path.c_str(), true, false));
    EXPECT_EQ(b.getUserName(), "keep");
    EXPECT_EQ(b.getPassWord(), "kept");
    EXPECT_EQ(b.getEnablePW(), ""); // all three come back, the empty one too

    DeviceSetting c;
    c.setUserName("drop");
    ASSERT_TRUE(c.load(path.c_str(), false, false));
    // Without the keep option an empty field in the file counts as a value and clears the user
    // name.
    EXPECT_EQ(c.getUserName(), "");

    // Erasing: user name and password go, the enable password stays.
    ASSERT_TRUE(a.saveFile(path.c_str(), false, true));
    ASSERT_TRUE(DeviceSetting::eraseUsernamePW(path.c_str()));
    line = SettingsLine(path);
    EXPECT_EQ(line.GetAt(11), "");
    EXPECT_EQ(line.GetAt(12), "");
    // The enable password is deciphered before comparing, which shows that rewriting the file kept
    // it in a readable enciphered form.
    EXPECT_EQ(OVDes::SimpleDecrypt(line.GetAt(13).c_str()), "en,able");

    // Without a user name the file stays as it is.
    const std::string before = vexa::test::ReadFile(path);
    ASSERT_TRUE(DeviceSetting::eraseUsernamePW(path.c_str()));
    // Having no user name to erase is a success, and the file must not change by a single byte.
    EXPECT_EQ(vexa::test::ReadFile(path), before);
    EXPECT_FALSE(DeviceSetting::eraseUsernamePW((path + ".missing").c_str()));
}

TEST(AccessDeviceSettingFile, RefusedSavesWriteNothing) {
    const std::string dir = Folder("refused");
    // The host name becomes the file name, so an empty name, the two dot names and names with
    // either kind of slash are refused.
    for (const char* name : {"", "a/b", "a\\b", ".", "..", "../up"}) {
        DeviceSetting s;
        s.setHostName(name);
        EXPECT_FALSE(s.save(dir.c_str(), false)) << name;
    }
    DeviceSetting off;
    off.setHostName("r1");
    // A record that is marked as not to be saved reports false, unlike an unmodified one, whose
    // skipped save reports true.
    off.setNeedSave(false);
    EXPECT_FALSE(off.save(dir.c_str(), false));
    DeviceSetting nowhere;
    nowhere.setHostName("r1");
    EXPECT_FALSE(nowhere.save(nullptr, false)); // no folder and no current baseline
    // A file for "../up" would land in the parent folder, which this check does not look at; for
    // that name the false result above is the evidence.
    EXPECT_TRUE(vexa::test::FolderNames(dir).empty());
}

TEST(AccessDeviceSettingFile, SecretTooLongForTheCipherKeepsTheOldFile) {
    const std::string path = Folder("long") + "r1.devInfo";
    DeviceSetting s = Sample();
    ASSERT_TRUE(s.saveFile(path.c_str(), false, false));
    const std::string before = vexa::test::ReadFile(path);
    // Each change goes beyond the 127 characters that fit. The login prompt is included because
    // the limit applies to it as well as to the passwords. The unary plus gives the three lambdas
    // one common pointer type, which the braced list needs.
    for (auto set : {+[](DeviceSetting& d) { d.setPassWord(std::string(128, 'p')); },
                     +[](DeviceSetting& d) { d.setSnmpRW(std::string(300, 'c')); },
                     +[](DeviceSetting& d) { d.setLoginPrompt(std::string(128, 'l')); }}) {
        DeviceSetting d = s;
        set(d);
        EXPECT_FALSE(d.saveFile(path.c_str(), false, true));
        // Keeping the modified mark matters: without it the next unforced save would return true
        // and write nothing.
        EXPECT_TRUE(d.isModified());
        // The refusal must come before the old file is replaced, so its text is compared as a
        // whole.
        EXPECT_EQ(vexa::test::ReadFile(path), before);
    }
    // 127 characters still fit.
    s.setPassWord(std::string(127, 'p'));
    ASSERT_TRUE(s.saveFile(path.c_str(), false, false));
    DeviceSetting back;
    ASSERT_TRUE(back.load(path.c_str(), false, false));
    EXPECT_EQ(back.getPassWord(), std::string(127, 'p'));
}

TEST(AccessDeviceSettingFile, UnmodifiedRecordLeavesTheFile) {
    const std::string path = Folder("same") + "r1.devInfo";
    // "old" is not a valid settings file, so writing anything at all would show.
    vexa::test::WriteFile(path, "old");
    DeviceSetting s;
    EXPECT_TRUE(s.saveFile(path.c_str(), false, false));
    EXPECT_EQ(vexa::test::ReadFile(path), "old");
    // Forced, so that the check reaches the null path instead of ending at the unmodified record.
    EXPECT_FALSE(s.saveFile(nullptr, false, true));
}

// A 320 data line: 38 fields, enciphered names, prompts and field 11.
std::string Line320() {
    // Fields not set below stay empty, which the layout accepts for numbers as well as texts.
    std::vector<std::string> f(38);
    f[0] = "0";
    f[1] = "6656";
    f[5] = "2";
    f[7] = Enc("core-live");
    f[11] = Enc("ADMIN1");
    f[12] = Enc("pw");
    f[13] = Enc("en");
    f[14] = Enc("ro");
    f[15] = Enc("rw");
    f[16] = Enc("login:");
    f[17] = Enc("pass:");
    f[18] = Enc("enpass:");
    f[19] = Enc("##");
    f[20] = Enc(">>");
    f[21] = "192.168.0.1";
    f[22] = "2323";
    f[25] = "4";
    f[26] = "2222";
    f[28] = Enc("core1");
    f[29] = "2001";
    f[31] = "0";
    f[32] = "1";
    f[33] = "2";
    f[34] = "3";
    f[35] = Enc("v3a");
    // The last field needs a text, since a final empty field would not count towards the 38; the
    // empty field 36 before it does count.
    f[37] = Enc("v3c");
    std::string line = f[0];
    for (std::size_t i = 1; i < f.size(); ++i)
        line += "," + f[i];
    return line;
}

TEST(AccessDeviceSettingFile, Layout320) {
    // The part after the settings line holds the login script: mode 0 with two steps, one
    // expecting $(privilege prompt) and the other $(hostname)>.
    std::istringstream in("version,320\r\n" + Line320() +
                          "\r\ndevice modes,1,1\r\n0,a,b,$(privilege prompt),x,0,$(hostname)>,y,1\r\n");
    DeviceSetting s;
    ASSERT_TRUE(s.loadFromString(in, false));
    EXPECT_EQ(s.getCurVersion(), 320);
    EXPECT_EQ(s.getAccessMethod(), 6656);
    EXPECT_EQ(s.getSnmpVersion(), 2);
    EXPECT_EQ(s.getLiveHostName(), "core-live");
    EXPECT_EQ(s.getUserName(), "ADMIN1");
    EXPECT_EQ(s.getPassWord(), "pw");
    EXPECT_EQ(s.getEnablePW(), "en");
    EXPECT_EQ(s.getSnmpRO(), "ro");
    EXPECT_EQ(s.getSnmpRW(), "rw");
    EXPECT_EQ(s.getLoginPrompt(), "login:");
    EXPECT_EQ(s.getPasswordPrompt(), "pass:");
    EXPECT_EQ(s.getEnPasswordPrompt(), "enpass:");
    EXPECT_EQ(s.getPrivilegePrompt(), "##");
    EXPECT_EQ(s.getNonPrivilegePrompt(), ">>");
    EXPECT_EQ(s.getManageIpAddr().textForm(), "192.168.0.1");
    EXPECT_EQ(s.getTelnetPort(), 2323);
    EXPECT_EQ(s.getMonitorMethod(), 4);
    EXPECT_EQ(s.getSSHPort(), 2222);
    EXPECT_EQ(s.getHostName(), "core1");
    EXPECT_EQ(s.getType(), 2001);
    // The line holds "0" in field 31, which reads as the default port.
    EXPECT_EQ(s.getSNMPPort(), 161);
    EXPECT_EQ(s.GetSnmpV3().nValue3, 3);
    EXPECT_EQ(Sorrel_Snmpv3::GetText(s.GetSnmpV3().text1), "v3a");
    EXPECT_EQ(Sorrel_Snmpv3::GetText(s.GetSnmpV3().text3), "v3c");
    const auto steps = s.getLoginScript(0).GetExpectItems();
    ASSERT_EQ(steps.size(), 2u);
    EXPECT_EQ(steps[0].strExpect, "##"); // the record's privilege prompt, read just before
    // The host name placeholder stays as written, although the file names the device core1. Only
    // the privilege prompt is filled in while loading.
    EXPECT_EQ(steps[1].strExpect, "$(hostname)>");
    EXPECT_TRUE(s.doesEnableLoginScript());
}

TEST(AccessDeviceSettingFile, Layout233EscapesNamesAndKeepsPromptsPlain) {
    std::vector<std::string> f(36);
    f[1] = "6144";
    // In this layout "~A" stands for a comma and "~~" for a tilde, so "core~Asw~~1" reads as
    // "core,sw~1".
    f[7] = "core~Asw~~1";
    f[11] = "ADMIN1";
    f[12] = Enc("pw");
    // Passwords are enciphered here although the user name and the prompts around them are plain,
    // so the reader has to choose field by field.
    f[16] = "User:";
    f[21] = "10.0.0.1";
    f[28] = "edge~A2";
    f[29] = "7";
    f[31] = "1161";
    f[35] = "end"; // a final empty field would not count
    std::string line = "0";
    for (std::size_t i = 1; i < f.size(); ++i)
        line += "," + f[i];
    std::istringstream in("version,233\n" + line + "\n");
    DeviceSetting s;
    ASSERT_TRUE(s.loadFromString(in, false));
    EXPECT_EQ(s.getCurVersion(), 233);
    EXPECT_EQ(s.getLiveHostName(), "core,sw~1");
    EXPECT_EQ(s.getHostName(), "edge,2");
    EXPECT_EQ(s.getUserName(), "ADMIN1");
    EXPECT_EQ(s.getPassWord(), "pw");
    EXPECT_EQ(s.getLoginPrompt(), "User:");
    EXPECT_EQ(s.getSNMPPort(), 1161);
    EXPECT_EQ(s.getType(), 7);

    // One field short of the layout's minimum.
    std::istringstream shortLine("version,233\n" + line.substr(0, line.rfind(',')) + "\n");
    DeviceSetting t;
    // Cutting at the last comma leaves 35 fields, numbered 0 to 34, where the layout needs 36.
    EXPECT_FALSE(t.loadFromString(shortLine, false));
    EXPECT_TRUE(t.isModified());
}

TEST(AccessDeviceSettingFile, Layouts101And100) {
    // The leading record number is dropped; 101 enciphers the secrets, 100 keeps them plain.
    auto line = [](const std::string& pw, int fields) {
        // The list has 25 entries. Entry 0 is the record number, so the entry at index n becomes
        // field n - 1 once the number is dropped.
        std::vector<std::string> f = {"5",         "x",  "live1", "",   "",   "Vend", "Mod", "", "3",
                                      "bob",       pw,   "en",    "ro", "rw", "2",    "1",   "", "",
                                      "167772417", "#!", ">!",    "L:", "P:", "9",    "8"};
        std::string out;
        // fields does not count the record number, so one more is written: 24 uses all the
        // entries, and 19 stops after the privilege prompt "#!".
        for (int i = 0; i < fields + 1; ++i)
            out += (i ? "," : "") + f[i];
        return out;
    };
    {
        std::istringstream in("version,1.01\n" + line(Enc("pw"), 24) + "\n");
        DeviceSetting s;
        // This layout carries no host name, so the one set here has to survive the load.
        s.setHostName("kept");
        ASSERT_TRUE(s.loadFromString(in, false));
        EXPECT_EQ(s.getCurVersion(), 101);
        // The load succeeds but leaves the record marked as modified, so an unforced save would
        // still write it.
        EXPECT_TRUE(s.isModified());
        EXPECT_EQ(s.getHostName(), "kept");
        EXPECT_EQ(s.getLiveHostName(), "live1");
        EXPECT_EQ(s.getVendor(), "Vend");
        EXPECT_EQ(s.getModel(), "Mod");
        EXPECT_EQ(s.getAccessMethod(), 3);
        EXPECT_EQ(s.getUserName(), "bob");
        EXPECT_EQ(s.getPassWord(), "pw");
        EXPECT_EQ(s.getSnmpVersion(), 2);
        EXPECT_EQ(s.getLiveStatus(), 1);
        // The address is a decimal number in these layouts: 167772417 is 0x0A000101, which is
        // 10.0.1.1.
        EXPECT_EQ(s.getManageIpAddr().textForm(), "10.0.1.1");
        EXPECT_EQ(s.getPrivilegePrompt(), "#!");
        EXPECT_EQ(s.getNonPrivilegePrompt(), ">!");
        EXPECT_EQ(s.getLoginPrompt(), "L:");
        EXPECT_EQ(s.getPasswordPrompt(), "P:");
        EXPECT_EQ(s.getTelnetProxyID(), 9);
        EXPECT_EQ(s.getApplianceID(), 8);
    }
    {
        // No version line: version 100 from the second line, secrets plain, optional fields left out.
        std::istringstream in("some head\n" + line("plainpw", 19) + "\n");
        DeviceSetting s;
        ASSERT_TRUE(s.loadFromString(in, false));
        EXPECT_EQ(s.getCurVersion(), 100);
        EXPECT_EQ(s.getPassWord(), "plainpw");
        EXPECT_EQ(s.getPrivilegePrompt(), "#!");
        // The line ended before this prompt, so the record's default ">" remains in place of the
        // ">!" that the longer line gave.
        EXPECT_EQ(s.getNonPrivilegePrompt(), ">");
    }
}

TEST(AccessDeviceSettingFile, MalformedFilesFailTheLoad) {
    std::string full;
    {
        std::ostringstream out;
        // A complete text made by the record itself, so the case that reuses its body can fail
        // only because of the version line put before it.
        Sample().generateString(out, false);
        full = out.str();
    }
    // "0" and 41 commas make 42 fields at most, below the 43 that the current layout writes.
    const std::string lines42 = "version,410\n0" + std::string(41, ',') + "\n";
    const std::pair<const char*, std::string> cases[] = {
        {"42 fields", lines42},
        {"no settings line", "version,410\n"},
        {"version without comma", "version410\n" + full.substr(full.find('\n') + 1)},
        {"100 line ending at field 15", "head\nx,a,b,c,d,e,f,g,h,i,j,k,l,m,n,o\n"},
        {"101 line without comma", "version,1.01\n7\n"},
        {"empty", ""},
    };
    for (const auto& [name, text] : cases) {
        std::istringstream in(text);
        DeviceSetting s;
        EXPECT_FALSE(s.loadFromString(in, false)) << name;
        // A failed load must not leave the record looking as if it matched a file.
        EXPECT_TRUE(s.isModified()) << name;
    }
    const std::string path = Folder("bad") + "r.devInfo";
    vexa::test::WriteFile(path, lines42);
    DeviceSetting s;
    EXPECT_FALSE(s.load(path.c_str(), false, false));
    EXPECT_TRUE(s.isModified());
    EXPECT_TRUE(s.load(path.c_str(), false, false)); // loaded now: no second read
    // The third argument makes the record read the file again, so the bad line is met a second
    // time.
    EXPECT_FALSE(s.load(path.c_str(), false, true));
    DeviceSetting none;
    EXPECT_FALSE(none.load((path + "x").c_str(), false, false));
    EXPECT_FALSE(none.load(nullptr, false, false));
}

// Takes the record's own output and changes field 31 alone, so the port is the only difference
// between the rounds.
TEST(AccessDeviceSettingFile, SnmpPortZeroOrEmptyReadsAs161) {
    for (const char* port : {"0", "", "-5"}) {
        std::ostringstream out;
        DeviceSetting a;
        a.setHostName("r");
        a.generateString(out, false);
        CSVLineParser line;
        std::istringstream in(out.str());
        std::string version;
        // The version line is taken off so that the parser gets the settings line, and a new one
        // is put in front below.
        std::getline(in, version);
        line.ReadFromStream(in);
        line.SetAt(31, port);
        // The text ends after the settings line: a file without a login script section still
        // loads.
        std::istringstream back("version,410\n" + line.GetFullString() + "\n");
        DeviceSetting b;
        ASSERT_TRUE(b.loadFromString(back, false));
        EXPECT_EQ(b.getSNMPPort(), 161) << port;
    }
}

} // namespace

namespace {

// A data line of the given fields, numbered from 0.
std::string DataLine(const std::vector<std::string>& f) {
    // Starting with the first field avoids a leading comma, so f must not be empty. Fields are
    // joined without quoting, and a comma inside one would split it.
    std::string line = f[0];
    for (std::size_t i = 1; i < f.size(); ++i)
        line += "," + f[i];
    return line;
}

// The inventory fields of the older layouts, each made by form.
std::vector<std::string> InventoryFields(std::string (*form)(const std::string&)) {
    // 36 fields is the least that layout 233 accepts, and the last one is filled so that it
    // counts.
    std::vector<std::string> f(36);
    f[0] = "0";
    // The comma here and the tilde in the next field come back right only if the reader undoes the
    // form that was used.
    f[8] = form("Acme,Inc");
    // Under Escape this becomes "X~~9", and under Enc an enciphered text; both must read as "X~9".
    f[9] = form("X~9");
    // The address is written plain in both layouts, so it does not go through form.
    f[21] = "10.9.8.7";
    f[28] = form("core,1");
    f[32] = form("SN42");
    f[33] = form("15.2(4)");
    f[34] = form("noc");
    f[35] = form("rack 3");
    return f;
}

// Writes a text the way layout 233 holds it. The tilde has to be doubled as well, or a text that
// really contains "~A" would come back as a comma.
std::string Escape(const std::string& text) {
    std::string out;
    for (char c : text)
        out += c == ',' ? std::string("~A") : c == '~' ? std::string("~~") : std::string(1, c);
    return out;
}

TEST(AccessDeviceSettingFile, LineBreaksInTextsSurviveSaveAndLoad) {
    // Plain texts and login-script steps may hold line breaks; saving and loading again, twice over,
    // gives them back as they were.
    const std::string path = Folder("breaks") + "r1.devInfo";
    DeviceSetting a;
    a.setHostName("r1");
    a.setUserName("us,er\nx");
    // The texts use a line feed, a lone carriage return and the two together, because each could
    // be changed or taken for the end of a record.
    a.setEnableUserName("en\r\nuser");
    a.setEnUserNamePrompt("a\rb");
    a.setCPUExpression("cpu\nload");
    a.setMemoryExpression("mem\r\n");
    ExpectItem item;
    item.strExpect = "Banner\nMore:";
    item.strAnswer = "y\r\n";
    ModeLoginScript scripts;
    scripts.AddExpectItem(0, item);
    scripts.SetUseLoginScript(true);
    a.setModeLoginScript(scripts);
    ASSERT_TRUE(a.saveFile(path.c_str(), false, false));
    // The first round reads what a wrote and the second what b wrote, so a break that loading
    // altered and saving then fixed in place would show in the second.
    for (int round = 0; round < 2; ++round) {
        DeviceSetting b;
        ASSERT_TRUE(b.load(path.c_str(), false, false));
        EXPECT_EQ(b.getUserName(), a.getUserName()) << round;
        EXPECT_EQ(b.getEnableUserName(), a.getEnableUserName()) << round;
        EXPECT_EQ(b.getEnUserNamePrompt(), a.getEnUserNamePrompt()) << round;
        EXPECT_EQ(b.getCPUExpression(), a.getCPUExpression()) << round;
        EXPECT_EQ(b.getMemoryExpression(), a.getMemoryExpression()) << round;
        EXPECT_EQ(b.getDeviceModeString(), a.getDeviceModeString()) << round;
        // Forced, because a record just loaded is unmodified and its save would leave the file
        // alone.
        ASSERT_TRUE(b.saveFile(path.c_str(), false, true));
    }
    // A file with bare line feeds reads the same.
    std::string text = vexa::test::ReadFile(path), lf;
    // Drops a carriage return only where a line feed follows, so the lone one in "a\rb" stays. The
    // test on i + 1 keeps the look ahead inside the text.
    for (std::size_t i = 0; i < text.size(); ++i)
        if (!(text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n'))
            lf += text[i];
    vexa::test::WriteFile(path, lf);
    DeviceSetting c;
    ASSERT_TRUE(c.load(path.c_str(), false, false));
    // Just texts whose breaks are bare line feeds are compared here, not those with a carriage
    // return of their own.
    EXPECT_EQ(c.getCPUExpression(), "cpu\nload");
    EXPECT_EQ(c.getUserName(), "us,er\nx");
    EXPECT_TRUE(c.doesEnableLoginScript());
}

} // namespace

TEST(AccessDeviceSettingFile, DevicePropertiesFromLayouts233And320) {
    // Pairs each version with the way it writes texts: 233 escapes them and 320 enciphers them.
    // The expected properties are therefore the same for both.
    const struct {
        const char* version;
        std::string (*form)(const std::string&);
    } layouts[] = {{"233", &Escape}, {"320", &Enc}};
    for (const auto& l : layouts) {
        SCOPED_TRACE(l.version);
        const std::string path = Folder("props") + l.version + ".devInfo";
        vexa::test::WriteFile(path, std::string("version,") + l.version + "\r\n" +
                                        DataLine(InventoryFields(l.form)) + "\r\ndevice modes,0\r\n");
        BasicDeviceProperty p;
        // The file has no value for the site or the subnet mask, so the values set here must come
        // through the call unchanged.
        p.site = "kept";
        p.managementSubnetMask = "255.0.0.0";
        ASSERT_TRUE(DeviceSetting::getDevicePropertyFromDeviceSettingFile(p, path));
        EXPECT_EQ(p.vendor, "Acme,Inc");
        EXPECT_EQ(p.model, "X~9");
        EXPECT_EQ(p.managementIp, "10.9.8.7");
        EXPECT_EQ(p.deviceName, "core,1");
        EXPECT_EQ(p.serialNumber, "SN42");
        EXPECT_EQ(p.softwareVersion, "15.2(4)");
        EXPECT_EQ(p.contact, "noc");
        EXPECT_EQ(p.location, "rack 3");
        EXPECT_EQ(p.site, "kept");
        EXPECT_EQ(p.managementSubnetMask, "255.0.0.0");
    }

    // Not an address: the unset one.
    std::vector<std::string> f = InventoryFields(&Escape);
    // The other fields remain valid, so a bad address costs only the address and does not fail the
    // whole read.
    f[21] = "core";
    const std::string noAddress = Folder("props") + "noaddr.devInfo";
    vexa::test::WriteFile(noAddress, "version,233\n" + DataLine(f) + "\n");
    BasicDeviceProperty p;
    ASSERT_TRUE(DeviceSetting::getDevicePropertyFromDeviceSettingFile(p, noAddress));
    EXPECT_EQ(p.managementIp, "0.0.0.0");
}

TEST(AccessDeviceSettingFile, DevicePropertiesRefuseOtherLayouts) {
    // A current-layout file written by the record itself.
    DeviceSetting s = Sample();
    const std::string current = Folder("refused") + "r1.devInfo";
    // Forced, and asserted, so that the refusal below is due to the layout and not to an absent
    // file.
    ASSERT_TRUE(s.saveFile(current.c_str(), false, true));

    std::vector<std::string> shortLine = InventoryFields(&Escape);
    // Leaves 35 fields, one below what layout 233 needs.
    shortLine.pop_back();
    // The first four texts carry a full data line, so the version line alone is the cause of their
    // refusal. The last two have an accepted version but too few fields or no data line at all.
    const struct {
        const char* name;
        std::string text;
    } files[] = {
        {"v201", "version,201\n" + DataLine(InventoryFields(&Escape)) + "\n"},
        {"v101", "version,1.01\n" + DataLine(InventoryFields(&Escape)) + "\n"},
        {"none", "0,a,b\n" + DataLine(InventoryFields(&Escape)) + "\n"},
        {"other", "version,999\n" + DataLine(InventoryFields(&Escape)) + "\n"},
        {"short", "version,233\n" + DataLine(shortLine) + "\n"},
        {"nodata", "version,320\n"},
    };
    BasicDeviceProperty p;
    p.vendor = "untouched";
    EXPECT_FALSE(DeviceSetting::getDevicePropertyFromDeviceSettingFile(p, current)) << "layout 410";
    for (const auto& f : files) {
        const std::string path = Folder("refused") + f.name + ".devInfo";
        vexa::test::WriteFile(path, f.text);
        EXPECT_FALSE(DeviceSetting::getDevicePropertyFromDeviceSettingFile(p, path)) << f.name;
    }
    EXPECT_FALSE(DeviceSetting::getDevicePropertyFromDeviceSettingFile(p, ""));
    EXPECT_FALSE(
        DeviceSetting::getDevicePropertyFromDeviceSettingFile(p, Folder("refused") + "missing.devInfo"));
    // One p goes through all the calls, so this single check shows that none of the refusals wrote
    // to the vendor.
    EXPECT_EQ(p.vendor, "untouched");
}
