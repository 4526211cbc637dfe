/*
 * Checks how a device, a command and a time become a result file name, how that name is parsed
 * back, and how stored results are found by device and command. The manager searches a real
 * scratch folder and fills two parallel lists, the parsed names and the plain strings. Building
 * and parsing have to mirror each other, because the second test rebuilds each string from its
 * parsed form.
 */
#include "core/storage/show_command_result.h"
#include "testing/file_helpers.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <string>
#include <vector>

using vexa::test::TempPath;

TEST(StorageShowCommandResult, FileNames) {
    CShowCommandResultFileName name("core-1", "show ip route", "t1");
    EXPECT_EQ(name.ToStr(), "core-1$$$show ip route$$$t1.txt");
    EXPECT_EQ(name.ToDeviceFilterStr(), "core-1$$$*.txt");
    EXPECT_EQ(name.ToDeviceAndCommandFilterStr(), "core-1$$$show ip route$$$*.txt");
    // A colon is stored as XC and a dot as Xj, while the dot of the .txt ending stays.
    EXPECT_EQ(CShowCommandResultFileName("a:b", "show run.bak", "1.2").ToStr(),
              "aXCb$$$show runXjbak$$$1Xj2.txt");

    const struct {
        const char* file;
        bool ok;
        const char* device;
        const char* command;
        const char* time;
    } cases[] = {
        {"core-1$$$show ip route$$$t1.txt", true, "core-1", "show ip route", "t1"},
        {"aXCb$$$show runXjbak$$$1Xj2.txt", true, "a:b", "show run.bak", "1.2"},
        {"d$$$c$$$t", true, "d", "c", "t"},
        {"d$$$c$$$t$$$u.txt", true, "d", "c", "t$$$u"},
        {"no separator.txt", false, "", "", ""},
        {"core-1$$$show version.txt", false, "core-1", "", ""},
    };
    // The first two separators split the name, so a third one stays in the time as "t$$$u". With a
    // single separator parsing fails but the device is already set, so the device is compared on
    // failure too.
    for (const auto& c : cases) {
        CShowCommandResultFileName parsed;
        EXPECT_EQ(parsed.FromStr(c.file), c.ok) << c.file;
        EXPECT_STREQ(parsed.GetDevice(), c.device) << c.file;
        if (c.ok) {
            EXPECT_STREQ(parsed.GetCommand(), c.command) << c.file;
            EXPECT_STREQ(parsed.GetTime(), c.time) << c.file;
        }
    }
}

TEST(StorageShowCommandResult, GetResultsPairByPairInNameOrder) {
    const std::string folder = TempPath("results");
    // Made out of name order, so the listing has to sort. The last three lack a separator or end
    // in .log, and the directory below matches by name but is no file.
    for (const char* file : {"edge$$$show version$$$t1.txt", "core-1$$$show version$$$t2.txt",
                             "core-1$$$show version$$$t1.txt", "core-1$$$show ip route$$$t1.txt",
                             "core-1$$$only.txt", "junk.txt", "core-1$$$show version$$$t3.log"})
        vexa::test::Touch(folder + "/" + file);
    ::mkdir((folder + "/core-1$$$show version$$$dir.txt").c_str(), 0777);

    auto files = [&](std::vector<std::string> devices, std::vector<std::string> commands) {
        std::vector<CShowCommandResultFileName> results;
        std::vector<std::string> names;
        CShowCommandResultManager(folder).GetResults(results, names, devices, commands);
        EXPECT_EQ(results.size(), names.size());
        for (size_t i = 0; i < results.size() && i < names.size(); ++i)
            EXPECT_EQ(results[i].ToStr(), names[i]);
        return names;
    };
    const std::string v1 = "core-1$$$show version$$$t1.txt", v2 = "core-1$$$show version$$$t2.txt",
                      r1 = "core-1$$$show ip route$$$t1.txt", e1 = "edge$$$show version$$$t1.txt";
    EXPECT_EQ(files({}, {}), (std::vector<std::string>{r1, v1, v2, e1}));
    // Each pair is searched on its own and duplicates stay: "show version" gives v1 and v2, then
    // "*" gives r1 and both again.
    EXPECT_EQ(files({"core-1"}, {"show version", "*"}), (std::vector<std::string>{v1, v2, r1, v1, v2}));
    EXPECT_EQ(files({"*"}, {"show version"}), (std::vector<std::string>{v1, v2, e1}));
    EXPECT_EQ(files({"edge", "core-1"}, {"show ip route"}), (std::vector<std::string>{r1}));
    EXPECT_EQ(files({"nobody"}, {}), std::vector<std::string>{});

    std::vector<CShowCommandResultFileName> results(1);
    std::vector<std::string> names{"kept"};
    CShowCommandResultManager(folder + "/").GetResults(results, names, {"edge"}, {});
    EXPECT_EQ(names, (std::vector<std::string>{"kept", e1})) << "appended, not cleared";
    CShowCommandResultManager(TempPath("missing")).GetResults(results, names, {}, {});
    EXPECT_EQ(names.size(), 2u);
}
