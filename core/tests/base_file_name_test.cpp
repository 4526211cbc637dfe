/*
 * Checks how arbitrary text is turned into file names and back, and when a map page's set of paths
 * counts as valid. The escape tests run texts through ToSysFileName and FromSysFileName, so the
 * two must stay exact inverses for printable characters. The show command tests build on similar
 * escapes, joining device, command and time with "$$$" and splitting them again. The last test
 * works on real files in the temporary folder, because validity depends on what exists on disk.
 */
#include "core/base/file_name.h"
#include "core/base/map_internal_file_path.h"
#include "testing/test_env.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>

TEST(BaseFileName, EscapeTable) {
    struct Case {
        const char* text;
        const char* escaped;
    };
    const Case cases[] = {
        {"show ip route", "show ip route"},       {"a/b:c", "aXbbXcc"}, {"XY", "XXY"},
        {"\\/:*?\"<>|.", "XaXbXcXdXeXfXgXhXiXj"}, {"x~ ", "x~ "},       {"", ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(CFileName::ToSysFileName(c.text, 0), c.escaped) << c.text;
        EXPECT_EQ(CFileName::FromSysFileName(c.escaped, 0), c.text) << c.escaped;
    }
    EXPECT_EQ(CFileName::ToSysFileName("a\tb", 0), "")
        << "a character outside blank..tilde empties the result";
    EXPECT_EQ(CFileName::ToSysFileName("caf\xc3\xa9", 0), "");
    EXPECT_EQ(CFileName::ToSysFileName(nullptr, 0), "");
    EXPECT_EQ(CFileName::ToSysFileName("abc", 1), "") << "only the Windows rules are defined";
    EXPECT_EQ(CFileName::FromSysFileName("aXbb", 2), "");
    EXPECT_EQ(CFileName::FromSysFileName(nullptr, 0), "");
}

TEST(BaseFileName, UnescapeOddInput) {
    struct Case {
        const char* text;
        const char* restored;
    };
    // Read from left to right, two characters per escape: in "XXXa" the pair XX gives X and the
    // pair Xa gives a backslash.
    const Case cases[] = {
        {"abX", "ab"},   // a lone escape at the end is dropped
        {"Xk", "k"},     // above the code letters: the character itself
        {"X~", "~"},     //
        {"aXAb", "ab"},  // below the code letters: both dropped
        {"X1X.", ""},    //
        {"XXXa", "X\\"}, //
    };
    for (const Case& c : cases)
        EXPECT_EQ(CFileName::FromSysFileName(c.text, 0), c.restored) << c.text;
}

TEST(BaseFileName, EveryPrintableCharacterRoundTrips) {
    std::string printable;
    for (int c = ' '; c <= '~'; ++c)
        printable += static_cast<char>(c);
    std::string escaped = CFileName::ToSysFileName(printable.c_str(), 0);
    EXPECT_TRUE(CFileName::SysFileNameIsValid(escaped.c_str(), 0, false)) << escaped;
    EXPECT_EQ(CFileName::FromSysFileName(escaped.c_str(), 0), printable);
    // Starts at 1 because a 0 byte would end the C string. Values from 128 up turn negative as a
    // signed char, and must still be refused like the control characters.
    for (int c = 1; c < 256; ++c) {
        char text[] = {'a', static_cast<char>(c), 'b', '\0'};
        bool isPrintable = c >= ' ' && c <= '~';
        std::string one = CFileName::ToSysFileName(text, 0);
        EXPECT_EQ(one.empty(), !isPrintable) << c;
        if (isPrintable) {
            EXPECT_EQ(CFileName::FromSysFileName(one.c_str(), 0), text) << c;
        }
    }
}

TEST(BaseFileName, Validity) {
    EXPECT_FALSE(CFileName::SysFileNameIsValid("a.txt", 0, false));
    EXPECT_TRUE(CFileName::SysFileNameIsValid("a.txt", 0, true));
    EXPECT_FALSE(CFileName::SysFileNameIsValid("a.txt", 1, true));
    EXPECT_FALSE(CFileName::SysFileNameIsValid("a/b", 0, true));
    EXPECT_FALSE(CFileName::SysFileNameIsValid("a\x7f", 0, true));
    EXPECT_FALSE(CFileName::SysFileNameIsValid(nullptr, 0, true));
    EXPECT_TRUE(CFileName::SysFileNameIsValid("", 0, false));
    EXPECT_EQ(CFileName::SysFileNameForbiddenChars(0), "\\/:*?\"<>|.");
    EXPECT_EQ(CFileName::SysFileNameForbiddenChars(3), "");
}

TEST(BaseFileName, ShowCommandResultNames) {
    struct Case {
        const char* device;
        const char* command;
        const char* time;
        const char* fileName;
    };
    // The device field uses capital letters after X and also escapes '$' as XJ, so a device such
    // as a$b can't be confused with the separator. Dots in the time become Xj, which leaves the
    // extension's dot as the only plain one.
    const Case cases[] = {
        {"R1", "show ip route", "2024-01-02 10.20.30", "R1$$$show ip route$$$2024-01-02 10Xj20Xj30.txt"},
        {"core/1:X", "show run | inc X", "t", "coreXA1XCXX$$$show run Xi inc XX$$$t.txt"},
        {"a$b", "dir C:\\", "", "aXJb$$$dir CXcXa$$$.txt"},
    };
    for (const Case& c : cases) {
        std::string name = CFileName::ToShowCommandResultFileName(c.device, c.command, c.time, "txt");
        EXPECT_EQ(name, c.fileName);
        std::string device, command, time;
        EXPECT_TRUE(CFileName::FromShowCommandResultFileName2(name, device, command, time)) << name;
        EXPECT_EQ(device, c.device);
        EXPECT_EQ(command, c.command);
        EXPECT_EQ(time, c.time);
        // rfind with position 0 can match only at the start, so this tests that both filters are
        // prefixes of the full name.
        EXPECT_EQ(name.rfind(CFileName::ToShowCommandResultFilter(c.device, c.command), 0), 0u);
        EXPECT_EQ(name.rfind(CFileName::ToShowCommandFilter(c.device), 0), 0u);
    }
    // Preset values show which outputs a failed split touches: "R1$$$only.txt" has one separator,
    // so device is written while command and time stay.
    std::string device = "d", command = "c", time = "t";
    EXPECT_FALSE(CFileName::FromShowCommandResultFileName2("R1$$$only.txt", device, command, time));
    EXPECT_EQ(device, "R1") << "the device is set once its separator is found";
    EXPECT_EQ(command, "c");
    EXPECT_FALSE(CFileName::FromShowCommandResultFileName2("none.txt", device, command, time));
    EXPECT_EQ(device, "R1");
    // Without an extension the rest runs to the end.
    CFileName::FromShowCommandResultFileName("R2$$$cmd$$$time", device, command, time);
    EXPECT_EQ(device, "R2");
    EXPECT_EQ(command, "cmd");
    EXPECT_EQ(time, "time");
}

TEST(BaseMapInternalFilePath, PathsAndValidity) {
    const std::string tmp = vexa::test::TempDir();
    std::ofstream(tmp + "/net.vexa") << "p";
    std::ofstream(tmp + "/page.VEXA") << "x";
    std::ofstream(tmp + "/page.vexa") << "x";

    CMapInternalFilePath paths;
    EXPECT_EQ(paths.GetMapFilePath(), "");
    EXPECT_FALSE(paths.IsValid());
    paths.SetMapFilePath(tmp + "/net.vexa");
    paths.SetInternalMapFilePath(tmp + "/page.VEXA");
    paths.SetInternalMapFolderPath(tmp);
    // page.VEXA does exist, so only the spelling of its extension can make the set invalid.
    EXPECT_FALSE(paths.IsValid()) << "the extension's case matters";
    EXPECT_EQ(paths.GetMapName(true), "");
    EXPECT_EQ(paths.GetMapName(false), "net");
    EXPECT_EQ(paths.GetMapNameForce(), "net");

    for (const char* ext : {".vexa", ".map", ".l2map"}) {
        std::ofstream(tmp + "/page" + ext) << "x";
        paths.SetInternalMapFilePath(tmp + "/page" + ext);
        EXPECT_TRUE(paths.IsValid()) << ext;
    }
    EXPECT_EQ(paths.GetMapName(true), "net");
    // The page file set last in the loop still exists; the missing map file alone is enough to
    // make the set invalid.
    paths.SetMapFilePath(tmp + "/gone.vexa");
    EXPECT_FALSE(paths.IsValid());

    CMapInternalFilePath copy = paths;
    copy.SetInternalMapFolderPath("/elsewhere");
    EXPECT_TRUE(copy.IsEqual(paths)) << "the working folder takes no part";
    EXPECT_EQ(copy.GetInternalMapFilePath(), paths.GetInternalMapFilePath());
    copy.SetInternalMapFilePath("other");
    EXPECT_FALSE(copy.IsEqual(paths));
}
