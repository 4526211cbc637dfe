/*
 * Exercises the bridge between the program and its Python scripts: starting and stopping it, the
 * module path, the conversion of arguments and results, errors, signals and threads. Install first
 * puts fixture modules into the PyLib resource folder, then pythonlib_init starts the bridge, and
 * the call functions run script functions by name. Outputs are preset with a marker such as "-",
 * because a failed call leaves them unchanged or gives a fixed default. The interpreter, the
 * working folder, the environment and the signal handlers belong to the whole process, so tests
 * put back what they change.
 */
#include "networkmodel/script/ov_parse_tool.h"
#include "networkmodel/script/python_lib.h"
#include "networkmodel/script/python_util.h"

#include "core/storage/ov_file_system.h"
#include "testing/file_helpers.h"
#include "testing/test_env.h"

#include <gtest/gtest.h>

#include <signal.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <functional>
#include <thread>

namespace {

namespace fs = std::filesystem;

// Installs the fixture modules of one variant ("full", "bare" or none) into the test's installation.
void Install(const char* variant) {
    // The folder is emptied first because copy_file refuses to overwrite and because a module of
    // an earlier variant would hide the missing-module case. A null variant leaves it empty. The
    // fixture folder must be flat, as copy_file does not copy folders.
    const fs::path lib = OVFileSystem::GetSystemResourceFolder() + "PyLib";
    fs::remove_all(lib);
    fs::create_directories(lib);
    if (variant)
        for (const auto& entry : fs::directory_iterator(fs::path(VEXA_TEST_DATA_DIR) / "script" / variant))
            fs::copy_file(entry.path(), lib / entry.path().filename());
}

// The notes record starts and stops as "init <folder> <debug flag>" and "clear", and grow over
// restarts. Without the file the result is empty.
std::string PyinitNotes() {
    const std::string path = OVFileSystem::GetLogFolder() + "pyinit.txt";
    return vexa::test::Exists(path) ? vexa::test::ReadFile(path) : std::string();
}

std::string Call(const char* function, const std::string& a) {
    std::string out = "<none>";
    call_python_func_parseconfig("snmpmod", function, a, out);
    return out;
}

// TearDown also runs after a failed ASSERT, so no test leaves a running interpreter to the next.
// It may follow a test that has already stopped the bridge, since a second stop does nothing.
class ScriptBridge : public ::testing::Test {
protected:
    void TearDown() override { pythonlib_destroy(); }
};

TEST_F(ScriptBridge, StartStopAndRestart) {
    Install("full");
    EXPECT_FALSE(pythonlib_is_inited());
    // An empty folder name falls back to the log folder, as the note below shows.
    EXPECT_TRUE(pythonlib_init_ex(""));
    EXPECT_TRUE(pythonlib_is_inited());
    // A start while the bridge is running is refused and adds no second init note.
    EXPECT_FALSE(pythonlib_init());
    const std::string log = OVFileSystem::GetLogFolder();
    EXPECT_EQ(PyinitNotes(), "init " + log + " 0\n");
    pythonlib_destroy();
    EXPECT_FALSE(pythonlib_is_inited());
    EXPECT_EQ(PyinitNotes(), "init " + log + " 0\nclear\n");
    pythonlib_destroy();

    const std::string own = vexa::test::TempDir() + "/";
    // Restarted with a folder of its own, the bridge writes its notes there instead of in the log
    // folder.
    EXPECT_TRUE(pythonlib_init_ex(own.c_str()));
    EXPECT_EQ(vexa::test::ReadFile(own + "pyinit.txt"), "init " + own + " 0\n");
    EXPECT_EQ(Call("text", "again"), "again");
}

TEST_F(ScriptBridge, DebugFlagFromBothFiles) {
    Install("full");
    const std::string conf = OVFileSystem::GetSystemConfFolder();
    // With this file alone the flag is 1. Once livesetting.ini exists as well, its 0 wins,
    // although fix_livesetting.ini still says 1.
    vexa::test::WriteFile(conf + "fix_livesetting.ini", "[discover]\npythondebug=1\n");
    ASSERT_TRUE(pythonlib_init());
    pythonlib_destroy();
    vexa::test::WriteFile(conf + "livesetting.ini", "[discover]\npythondebug=0\n");
    ASSERT_TRUE(pythonlib_init());
    const std::string log = OVFileSystem::GetLogFolder();
    // The last number of an init note is the debug flag: 1 for the first start, 0 for the second.
    EXPECT_EQ(PyinitNotes(), "init " + log + " 1\nclear\ninit " + log + " 0\n");
}

TEST_F(ScriptBridge, IsolatedModulePath) {
    Install("full");
    // Set before the start, which is when an interpreter would read it, and removed afterwards so
    // that later tests and child processes do not inherit it.
    setenv("PYTHONPATH", "/from/environment", 1);
    ASSERT_TRUE(pythonlib_init());
    unsetenv("PYTHONPATH");
    const std::string resource = OVFileSystem::GetSystemResourceFolder();
    const std::string paths = Call("firstpaths", "");
    EXPECT_EQ(paths.find("/from/environment"), std::string::npos) << paths;
    // Searching backwards from position 0 can match at the very beginning only, so Lib must be the
    // first folder on the path.
    EXPECT_EQ(paths.rfind(resource + "Lib|", 0), 0u) << paths;
    const std::size_t ovlib = paths.find(resource + "python/ovlib");
    const std::size_t pylib = paths.find(resource + "PyLib");
    ASSERT_NE(ovlib, std::string::npos) << paths;
    // The order decides which module wins when two folders hold the same name: Lib, the standard
    // library, python/ovlib, then PyLib.
    EXPECT_LT(ovlib, pylib);
    EXPECT_NE(paths.find("python3"), std::string::npos) << paths; // the standard library in between
    EXPECT_LT(paths.find("python3"), ovlib);
    // Neither "." nor the working folder may be on the path; otherwise a script lying where the
    // program was started could be imported.
    EXPECT_EQ(paths.find("|.|"), std::string::npos);
    EXPECT_EQ(paths.find(fs::current_path().string() + "|"), std::string::npos);
}

TEST_F(ScriptBridge, FoldersAddedOnceAndOnlyInsideTheResources) {
    Install("full");
    const std::string inside = OVFileSystem::GetSystemResourceFolder() + "Extra";
    fs::create_directories(inside);
    EXPECT_FALSE(pythonlib_add_directory(inside)); // not started
    ASSERT_TRUE(pythonlib_init());
    EXPECT_TRUE(pythonlib_add_directory(inside));
    // Adding a folder again succeeds without a second path entry, as the count of 1 shows.
    EXPECT_TRUE(pythonlib_add_directory(inside));
    EXPECT_EQ(Call("pathcount", inside), "1");

    const std::string outside = vexa::test::TempDir() + "/outside";
    fs::create_directories(outside);
    const std::string link = OVFileSystem::GetSystemResourceFolder() + "LinkOut";
    fs::create_directory_symlink(outside, link);
    // The link lies inside the resources but leads out of them, and the path with ../conf begins
    // with the resource folder yet leaves it. Both are refused, so the check must look at the
    // resolved folder and not at the text of the path.
    for (const std::string& folder : {outside, link, OVFileSystem::GetSystemResourceFolder() + "../conf",
                                      OVFileSystem::GetSystemResourceFolder() + "Missing", std::string()})
        EXPECT_FALSE(pythonlib_add_directory(folder)) << folder;
    EXPECT_EQ(Call("pathcount", outside), "0");

    // After a restart the folder is added anew.
    pythonlib_destroy();
    ASSERT_TRUE(pythonlib_init());
    // The new interpreter starts without the folder. The bridge must forget its added folders on a
    // stop, or the next call would take this one for already present.
    EXPECT_EQ(Call("pathcount", inside), "0");
    EXPECT_TRUE(pythonlib_add_directory(inside));
    EXPECT_EQ(Call("pathcount", inside), "1");
}

// The folder put on the module path is the one that was checked: a relative folder does not follow a
// later change of the working folder to modules outside the resources.
TEST_F(ScriptBridge, AddedFolderStaysTheCheckedOne) {
    // Only the outside Rel folder holds strayed.py. If the path kept the relative name "Rel", the
    // import would find that module after the change of folder and the text would be "stray x".
    Install("full");
    const std::string resource = OVFileSystem::GetSystemResourceFolder();
    fs::create_directories(resource + "Rel");
    const std::string elsewhere = vexa::test::TempDir() + "/elsewhere";
    fs::create_directories(elsewhere + "/Rel");
    vexa::test::WriteFile(elsewhere + "/Rel/strayed.py", "def text(a):\n    return 'stray ' + a\n");
    ASSERT_TRUE(pythonlib_init());
    const fs::path before = fs::current_path();
    fs::current_path(resource);
    const bool added = pythonlib_add_directory("Rel");
    fs::current_path(elsewhere);
    std::string out = "-";
    call_python_func_parseconfig("strayed", "text", "x", out);
    // Restored ahead of the checks, because the working folder is shared by the whole process.
    fs::current_path(before);
    EXPECT_TRUE(added);
    EXPECT_EQ(out, "-");
    // The path holds the canonical, absolute form of the folder.
    EXPECT_EQ(Call("pathcount", fs::canonical(resource + "Rel").string()), "1");
}

TEST_F(ScriptBridge, ResultTexts) {
    Install("full");
    ASSERT_TRUE(pythonlib_init());
    // None and bytes are no text, so the value from before the call must stay.
    std::string out = "kept";
    call_python_func_parseconfig("snmpmod", "text", "none", out);
    EXPECT_EQ(out, "kept");
    call_python_func_parseconfig("snmpmod", "text", "bytes", out);
    EXPECT_EQ(out, "kept"); // str only
    call_python_func_parseconfig("snmpmod", "text", "utf8", out);
    EXPECT_EQ(out, "gr\u00fc\u00dfe");
    call_python_func_parseconfig("snmpmod", "text", "long", out);
    // The expected text has 3000 characters but 6000 bytes, as this letter takes two bytes in
    // UTF-8. A length counted in characters would cut it in half.
    std::string longText;
    for (int i = 0; i < 3000; ++i)
        longText += "\u00e9";
    EXPECT_EQ(out, longText); // the whole text, every character
    std::string any;
    call_python_get_showcmd(1, "b", "c", 2, any);
    EXPECT_EQ(any, "1 b c 2");
    // A text that is not UTF-8 cannot be passed: the call keeps its default.
    out = "kept";
    call_python_func_parseconfig("snmpmod", "text", "\xff", out);
    EXPECT_EQ(out, "kept");
}

// Texts are UTF-8 whatever the locale (the tests run under the C locale): a script opens the files they
// name and imports modules from folders named with letters past ASCII.
TEST_F(ScriptBridge, FileNamesPastAsciiUnderAnyLocale) {
    Install("full");
    // The folder name is written as UTF-8 bytes. It must reach both the module path and the import
    // machinery unharmed, although the C locale knows ASCII only.
    const std::string folder = OVFileSystem::GetSystemResourceFolder() + "Z\u00fcrich";
    fs::create_directories(folder);
    vexa::test::WriteFile(folder + "/zmod.py", "def text(a):\n    return 'z ' + a\n");
    ASSERT_TRUE(pythonlib_init());
    ASSERT_TRUE(pythonlib_add_directory(folder));
    std::string out = "-";
    call_python_func_parseconfig("zmod", "text", "x", out);
    EXPECT_EQ(out, "z x");
    const std::string path = vexa::test::TempDir() + "/Z\u00fcrich rows.json";
    call_python_export_excel({{"\u00e9"}}, 1, path.c_str());
    ASSERT_TRUE(vexa::test::Exists(path));
    // The letter past ASCII is in the file name; the JSON content has it as an escape and stays
    // plain ASCII.
    EXPECT_EQ(vexa::test::ReadFile(path), "[[\"\\u00e9\"]]");
}

// Each call's conversion with the fixture modules, and its default without the module or the function.
TEST_F(ScriptBridge, CallsAndTheirDefaults) {
    // One call with its two expected outcomes, written as text so that numbers, flags, maps and
    // lists compare alike. The fallback holds both for modules without the function and for no
    // modules.
    struct Row {
        const char* name;
        std::function<std::string()> call;
        std::string converted;
        std::string fallback;
    };
    Sorrel_SnmpRoInfo info;
    auto b = [](bool v) { return std::string(v ? "true" : "false"); };
    // Runs a call on an output preset to "-", so a "-" in the result means that the output was not
    // touched.
    auto text = [](auto f) {
        std::string out = "-";
        f(out);
        return out;
    };
    // Writes a map as key=value; pairs. An empty map gives an empty text.
    auto map = [](const ScriptMap& m) {
        std::string s;
        for (const auto& [k, v] : m)
            s += k + "=" + v + ";";
        return s;
    };
    // Many rows put the returned flag or number in front of the output text: "true15" is true with
    // 15, "false-" is false with the output untouched. In o = b(call(..., o)) + o the operator
    // takes o by reference, so it reads the text after the call has changed it.
    const std::vector<Row> rows = {
        {"onlyusesnmp", [] { return std::to_string(call_python_onlyusesnmp(3, "ab", "c")); }, "6", "0"},
        {"notparse", [] { return std::to_string(call_python_notparse(4)); }, "8", "0"},
        {"property_isusesnmp no", [&] { return b(call_python_property_isusesnmp("no")); }, "false", "true"},
        {"property_isusesnmp x", [&] { return b(call_python_property_isusesnmp("yes")); }, "true", "true"},
        {"isusecdp 1", [&] { return b(call_python_isusecdp(1, "")); }, "true", "false"},
        {"isusecdp 2", [&] { return b(call_python_isusecdp(2, "")); }, "false", "false"},
        // Numbers beyond the int range read as -1, never as their low 32 bits.
        {"isusecdp 2^32+1", [&] { return b(call_python_isusecdp(0, "4294967297")); }, "false", "false"},
        {"is_msfc", [&] { return b(call_python_is_msfc(2, "", "", "")); }, "true", "false"},
        {"get_showversioncmd",
         [&] {
             return text([](auto& o) {
                 // An output that is empty after the call becomes "show version", with or without
                 // modules. The next row starts from "-", which is not empty and so stays when
                 // there is no script.
                 o.clear();
                 call_python_get_showversioncmd(1, "", "", o);
             });
         },
         "show version", "show version"},
        {"get_showversioncmd set",
         [&] { return text([](auto& o) { call_python_get_showversioncmd(1, "sv", "", o); }); }, "sv", "-"},
        {"have_more", [&] { return b(call_python_have_more("more")); }, "true", "false"},
        {"process_more", [&] { return text([&](auto& o) { o = b(call_python_process_more("ab", o)) + o; }); },
         "trueAB", "false-"},
        {"is_liveaccess 0", [&] { return b(call_python_is_liveaccess(0, "", "")); }, "false", "true"},
        {"is_liveaccess 2^32", [&] { return b(call_python_is_liveaccess(0, "4294967296", "")); }, "true",
         "true"},
        {"is_l2device 0", [&] { return b(call_python_is_l2device(0)); }, "false", "true"},
        {"isusefix", [&] { return b(call_python_isusefix(1)); }, "true", "false"},
        {"fix",
         [&] {
             return text([](auto& o) {
                 // The same text is input and output: the script strips it, and without a script
                 // the blanks must survive.
                 o = "  line ";
                 call_python_fix(o);
             });
         },
         "line", "  line "},
        {"get_value", [&] { return text([&](auto& o) { o = b(call_python_get_value(5, o)) + o; }); },
         "true15", "false-"},
        {"custom_report", [&] { return b(call_python_custom_report("r", 1)); }, "true", "false"},
        // A text that cannot be handed over is no report made.
        {"custom_report not UTF-8", [&] { return b(call_python_custom_report("r\xff", 1)); }, "false",
         "false"},
        {"get_subdevice 0", [&] { return b(call_python_get_subdevice("a", "b", 0, info, 1)); }, "false",
         "true"},
        {"get_subdevice 1", [&] { return b(call_python_get_subdevice("a", "b", 1, info, 1)); }, "true",
         "true"},
        {"hsrp_device", [&] { return text([](auto& o) { call_python_hsrp_device("7", o); }); }, "10.0.0.7",
         "-"},
        {"parse_data", [&] { return text([](auto& o) { call_python_parse_data("a", "b", 3, 4, o); }); },
         "a|b|3|4|0", "-"},
        {"parse_data_ex",
         [&] { return text([](auto& o) { call_python_parse_data_ex("a", "b", "c", 1, 2, o); }); },
         "a|b|c|1|2", "-"},
        {"func_cdp",
         [&] {
             // Starts empty, so the fallback shows that a failed call adds no pairs.
             ScriptMap m;
             call_python_func_cdp("a", "b", 1, 2, m);
             return map(m);
         },
         "x=ab;", ""},
        {"parse_cdp",
         [&] { return text([&](auto& o) { o = b(call_python_parse_cdp("a", "b", 1, 2, 3, o)) + o; }); },
         "trueab6", "true-"},
        {"guess str",
         [&] { return text([](auto& o) { o = std::to_string(call_python_guess("g", 0, 0, o)) + o; }); }, "0g",
         "0-"},
        {"guess int",
         [&] { return text([](auto& o) { o = std::to_string(call_python_guess("g", 2, 3, o)) + o; }); }, "5-",
         "0-"},
        {"process_cli_data",
         [&] {
             return text([&](auto& o) {
                 // The text goes in and comes back doubled, "ab" to "abab"; without the function
                 // it stays "ab" and the flag is false.
                 o = "ab";
                 o = b(call_python_process_cli_data(o, true)) + o;
             });
         },
         "trueabab", "falseab"},
        {"getpropertycmd",
         [&] {
             std::set<std::string> s;
             call_python_getpropertycmd("x", 1, "", "", 2, s);
             // The plus sign confirms that one of the two commands is "show run x", since the size
             // alone would not show what they are.
             return std::to_string(s.size()) + (s.count("show run x") ? "+" : "");
         },
         "2+", "0"},
        {"parseproperty",
         [&] {
             // Names and values do not line up here: k2 has no value and k9 is not among the
             // names. The call must cope with both and still return true.
             return b(call_python_parseproperty("a", "b", 1, "d", "e", info, 1, 2, {"k1", "k2", "k3"},
                                                {{"k1", "v1"}, {"k3", "v3"}, {"k9", "v9"}}));
         },
         "true", "false"},
        {"rtneighbor list",
         [&] {
             ScriptMap m;
             call_python_func_rtneighbor("a", info, 0, 0, "e", "f", m);
             return map(m);
         },
         "=;n1=;", ""}, // the number reads as the empty text
        {"rtneighbor dict",
         [&] {
             // A dict result fills the map as well. The pair with the empty key comes first in the
             // text.
             ScriptMap m;
             call_python_func_rtneighbor("a", info, 1, 0, "e", "f", m);
             return map(m);
         },
         "=f;k=e;", ""},
        {"getsnmpfuncname",
         [&] { return text([](auto& o) { call_python_getsnmpfuncname(1, "b", "c", o); }); }, "bc", "-"},
        {"get_route_count", [] { return std::to_string(call_python_get_route_count(1, "abc")); }, "4", "0"},
        {"get_route_count 2^32+5",
         [] { return std::to_string(call_python_get_route_count(1, "4294967301")); }, "-1", "0"},
        {"get_route_count 2^70",
         [] { return std::to_string(call_python_get_route_count(1, "1180591620717411303424")); }, "-1", "0"},
        {"parsedotfile", [&] { return text([&](auto& o) { o = b(call_python_parsedotfile("p", o)) + o; }); },
         "truep", "true-"},
        {"parsedotfile empty", [&] { return text([&](auto& o) { o = b(call_python_parsedotfile("", o)); }); },
         "false", "true"},
        {"splitecommand",
         [] {
             // Script results are appended, so the element already in the list must come out first
             // in all variants.
             std::vector<std::pair<std::string, int>> v{{"old", 9}};
             call_python_get_splitecommand(1, v);
             std::string s;
             for (const auto& [t, n] : v)
                 s += t + ":" + std::to_string(n) + ";";
             return s;
         },
         "old:9;show a:1;show c:3;", "old:9;"},
        {"match_rte",
         [&] {
             // The keys are numbers here, and an entry with an empty text, 2, is kept and not
             // dropped.
             std::map<int, std::string> m;
             const bool r = call_python_get_match_rte("a", 1, "c", info, 2, m);
             std::string s = b(r);
             for (const auto& [k, v] : m)
                 s += ";" + std::to_string(k) + "=" + v;
             return s;
         },
         "true;1=a;2=", "false"},
        {"get_interfaces 3",
         [&] {
             // With 3 the first map gets if0 and the third if2, while the fourth stays empty. The
             // maps must therefore be passed in their fixed order.
             ScriptMap m[5];
             const bool r = call_python_get_interfaces("x", info, 3, m[0], m[1], m[2], m[3], m[4]);
             return b(r) + map(m[0]) + map(m[2]) + map(m[3]);
         },
         "trueif0=x;if2=x;", "false"},
        {"get_interfaces 6",
         [&] {
             // With 6 the call still returns true, but the first map stays empty, so a true result
             // does not promise filled maps.
             ScriptMap m[5];
             const bool r = call_python_get_interfaces("x", info, 6, m[0], m[1], m[2], m[3], m[4]);
             return b(r) + map(m[0]);
         },
         "true", "false"},
        {"interfaceinfo str",
         [&] {
             // A plain text result goes to the first output and leaves the second at "-".
             std::string f = "-", s = "-";
             call_python_get_interfaceinfo("a", 0, "c", info, 1, f, s);
             return f + "," + s;
         },
         "a,-", "-,-"},
        {"interfaceinfo list",
         [&] {
             // A list result of the same function goes the other way: only the second output is
             // set, to "c".
             std::string f = "-", s = "-";
             call_python_get_interfaceinfo("a", 1, "c", info, 1, f, s);
             return f + "," + s;
         },
         "-,c", "-,-"},
        {"cdptablefull list",
         [&] {
             // For this call a list sets the first output and leaves the second alone, the reverse
             // of the interface info above.
             std::string f = "-", s = "-";
             call_python_snmp_getcdptablefull("a", "b", info, 1, 0, f, s);
             return f + "," + s;
         },
         "b,-", "-,-"},
        {"export_excel",
         [&] {
             const std::string path = vexa::test::TempDir() + "/rows.json";
             // The full variant runs first and leaves its file behind. Without the removal, the
             // variants without the function would read that file instead of giving "none".
             std::remove(path.c_str());
             // The second row is shorter than the two columns asked for and is filled up with an
             // empty text: ["c", ""].
             call_python_export_excel({{"a", "b"}, {"c"}}, 2, path.c_str());
             return vexa::test::Exists(path) ? vexa::test::ReadFile(path) : std::string("none");
         },
         "[[\"a\", \"b\"], [\"c\", \"\"]]", "none"},
        {"arp table",
         [&] { return text([&](auto& o) { o = b(OVPARSETOOL::ParseArpTable("a", "b", 7, o)) + o; }); },
         "truea|b|7|2|0", "false"},
        {"arp table empty",
         [&] { return text([&](auto& o) { o = b(OVPARSETOOL::ParseArpTable("empty", "b", 7, o)) + o; }); },
         "false", "false"},
        {"hsrp ip", [&] { return text([&](auto& o) { o = b(OVPARSETOOL::GetHsrpActiveIP("9", o)) + o; }); },
         "true10.0.0.9", "true-"},
    };
    // The null pointer needs its cast, because a bare nullptr has a type of its own and the list
    // would have no common element type.
    for (const char* variant : {"full", "bare", static_cast<const char*>(nullptr)}) {
        // The modules are exchanged while no interpreter runs. A module already imported would
        // stay loaded, and its functions would still answer after the files are gone.
        Install(variant);
        ASSERT_TRUE(pythonlib_init());
        for (const Row& row : rows) {
            const std::string expected =
                variant && std::string(variant) == "full" ? row.converted : row.fallback;
            EXPECT_EQ(row.call(), expected) << row.name << " with " << (variant ? variant : "no modules");
        }
        pythonlib_destroy();
    }
}

TEST_F(ScriptBridge, GenericCallsAndSnmpRecord) {
    Install("full");
    ASSERT_TRUE(pythonlib_init());
    Sorrel_SnmpRoInfo info;
    // The values set here come back from the script as one text, which shows that each of them
    // reaches the Python side in its proper place.
    Sorrel_Snmpv3::SetText(info.community, "public");
    info.port = 1161;
    info.version = 3;
    Sorrel_Snmpv3::SetText(info.v3.text1, "auth");
    info.v3.nValue2 = 7;
    std::string first = "-", second = "-";
    call_python_snmp_getconfig("snmpmod", "readinfo", "a", 0, "c", info, 0, first, second);
    EXPECT_EQ(second, "public:1161:v3:auth:7");

    struct Case {
        int b;
        const char* first;
        const char* second;
    };
    // The number chooses the script's answer: 0 fills the second output, 1 the first, 2 puts
    // "script error" into the second, and 3 and 4 change neither.
    for (const Case& c : {Case{0, "-", "cfg a"}, Case{1, "first", "-"}, Case{2, "-", "script error"},
                          Case{3, "-", "-"}, Case{4, "-", "-"}}) {
        // Both outputs are reset for each case, or a text left by the case before would pass for a
        // result.
        first = second = "-";
        call_python_snmp_getconfig("snmpmod", "getconfig", "a", c.b, "c", info, 0, first, second);
        EXPECT_EQ(first, c.first) << c.b;
        EXPECT_EQ(second, c.second) << c.b;
    }
    ScriptMap out;
    std::string message = "-";
    call_python_snmp_getcdptable("snmpmod", "getcdp", "a", 0, info, 0, out, message);
    EXPECT_EQ(out, (ScriptMap{{"", ""}, {"k", "v"}})); // numbers are no text: both sides empty
    call_python_snmp_getcdptable("snmpmod", "getcdp", "a", 1, info, 0, out, message);
    EXPECT_EQ(message, "msg");
    call_python_snmp_getcdptable("snmpmod", "getcdp", "a", 2, info, 0, out, message);
    EXPECT_EQ(message, "script error");

    // The new pair is merged into the map, and the old one stays.
    ScriptMap rt{{"old", "1"}};
    call_python_func_rt("snmpmod", "rt", "k", "v", rt);
    EXPECT_EQ(rt, (ScriptMap{{"k", "v"}, {"old", "1"}}));

    ScriptMap props;
    // With an empty map the script function is not called at all, so there are no seen properties
    // to report.
    call_python_telnet_getproperty("snmpmod", "property", "a", props); // nothing runs
    EXPECT_EQ(Call("seenprops", ""), "<none>");
    props = {{"k1", "v1"}, {"k2", "v2"}};
    call_python_telnet_getproperty("snmpmod", "property", "a", props);
    EXPECT_EQ(Call("seenprops", ""), "k1=v1,k2=v2");

    SnmpMgrDeviceInfo ui;
    // An ASSERT, because the checks below read the filled record and its first entry.
    ASSERT_TRUE(call_python_get_subdevice_forui("a", 1, info, 0, ui));
    EXPECT_EQ(ui.first + ui.second + ui.third + ui.fourth, "1234");
    ASSERT_EQ(ui.entries.size(), 1u);
    const auto& e = ui.entries[0];
    // The ten texts are joined with commas. The tenth is empty, which is why the expected text
    // ends in a comma.
    EXPECT_EQ(e.first + "," + e.second + "," + e.third + "," + e.fourth + "," + e.fifth + "," + e.sixth +
                  "," + e.seventh + "," + e.eighth + "," + e.ninth + "," + e.tenth,
              "1,2,Cisco,6,4,12,5,8,11,");
    EXPECT_FALSE(call_python_get_subdevice_forui("a", 0, info, 0, ui));
}

TEST_F(ScriptBridge, ErrorsArePrintedAndCleared) {
    Install("full");
    ASSERT_TRUE(pythonlib_init());
    // Capturing begins before the failing calls, as the bridge prints a script error during the
    // call itself.
    testing::internal::CaptureStderr();
    EXPECT_EQ(call_python_onlyusesnmp(-1, "", ""), 0);
    // The fixture adds the number and the lengths of the two texts: 1 + 1 + 0 = 2. An error left
    // pending from the call before would spoil this one.
    EXPECT_EQ(call_python_onlyusesnmp(1, "a", ""), 2); // the error did not stay pending
    std::string missing = "-";
    // A module that cannot be imported is handled like a script error: it is printed, and the
    // output keeps its value.
    call_python_func_parseconfig("nosuchmodule", "f", "a", missing);
    const std::string printed = testing::internal::GetCapturedStderr();
    EXPECT_NE(printed.find("negative device type"), std::string::npos) << printed;
    EXPECT_NE(printed.find("nosuchmodule"), std::string::npos) << printed;
    EXPECT_EQ(missing, "-");
}

// A module that puts another object in its place has no module dictionary: its functions count as
// missing.
TEST_F(ScriptBridge, ModuleReplacedByAnObjectHasNoFunctions) {
    Install("full");
    ASSERT_TRUE(pythonlib_init());
    std::string out = "-";
    call_python_func_parseconfig("swapped", "text", "x", out);
    EXPECT_EQ(out, "-");
    // A further call shows that the odd module left no error behind.
    EXPECT_EQ(Call("text", "after"), "after");
}

// A script that asks to exit ends its own call only; the program and the bridge go on.
TEST_F(ScriptBridge, ScriptExitEndsOnlyTheCall) {
    Install("full");
    ASSERT_TRUE(pythonlib_init());
    testing::internal::CaptureStderr();
    // CPython's usual error printing ends the process on SystemExit, whatever the code. The bridge
    // has to catch that case before it prints, and then the call counts as failed even for "0".
    for (const char* code : {"3", "0", "bye"}) {
        std::string out = "-";
        call_python_func_parseconfig("snmpmod", "leave", code, out);
        EXPECT_EQ(out, "-") << code;
    }
    const std::string printed = testing::internal::GetCapturedStderr();
    EXPECT_NE(printed.find("SystemExit"), std::string::npos) << printed;
    EXPECT_TRUE(pythonlib_is_inited());
    EXPECT_EQ(Call("text", "after"), "after");
}

// The script's own error hook shows the errors of later calls; a hook that asks to exit ends only the
// call whose error it shows.
TEST_F(ScriptBridge, ErrorHookOfAScript) {
    // Each hook gets an interpreter of its own, since a hook stays in force until the bridge
    // stops.
    for (const char* hook : {"log", "exit"}) {
        Install("full");
        ASSERT_TRUE(pythonlib_init());
        EXPECT_EQ(Call("sethook", hook), hook);
        testing::internal::CaptureStderr();
        // The script raises an error for -1, and the hook set above has to show it. With "exit"
        // the hook itself raises SystemExit, which must not end the program either.
        EXPECT_EQ(call_python_onlyusesnmp(-1, "", ""), 0) << hook;
        EXPECT_EQ(Call("text", "after"), "after") << hook;
        const std::string printed = testing::internal::GetCapturedStderr();
        // The word "hooked" comes from the script's hook, so the message did not take the normal
        // way of printing.
        EXPECT_NE(printed.find("hooked negative device type"), std::string::npos) << printed;
        EXPECT_TRUE(pythonlib_is_inited());
        pythonlib_destroy();
    }
}

// A script that loads the signal module (as the process and terminal modules do) leaves the program's
// interrupt handling as it was, so Ctrl+C still ends the program.
TEST_F(ScriptBridge, ScriptsLeaveTheInterruptSignalAlone) {
    Install("full");
    struct sigaction before {};
    // With a null new action sigaction only reads the current one.
    ASSERT_EQ(sigaction(SIGINT, nullptr, &before), 0);
    // The comparisons below mean something only if the signal starts out with its default action.
    ASSERT_EQ(before.sa_handler, SIG_DFL);
    ASSERT_TRUE(pythonlib_init());
    for (const char* module : {"subprocess", "signal"}) {
        EXPECT_EQ(Call("load", module), module);
        struct sigaction now {};
        // Python would normally put its own handler in place and turn the signal into a
        // KeyboardInterrupt, so the action is read again after each module.
        ASSERT_EQ(sigaction(SIGINT, nullptr, &now), 0);
        EXPECT_EQ(now.sa_handler, SIG_DFL) << module;
    }
    // A handler the program puts in place while the bridge runs outlives its stop.
    struct sigaction own {};
    own.sa_handler = SIG_IGN;
    ASSERT_EQ(sigaction(SIGINT, &own, nullptr), 0);
    // Stopping must not put back a handler remembered from the start, as that would undo the
    // SIG_IGN set just before.
    pythonlib_destroy();
    struct sigaction after {};
    // One call does two things: it restores the original action for the later tests and hands back
    // the one that was in force after the stop.
    ASSERT_EQ(sigaction(SIGINT, &before, &after), 0);
    EXPECT_EQ(after.sa_handler, SIG_IGN);
}

// No lock is taken here, so the bridge itself has to order the calls: 8 threads make 50 rounds of
// two calls, 800 in all.
TEST_F(ScriptBridge, CallsFromManyThreads) {
    Install("full");
    ASSERT_TRUE(pythonlib_init());
    std::vector<std::thread> threads;
    // A thread counts in its own element, which needs no lock. The elements are read only after
    // the threads have been joined.
    std::vector<int> wrong(8, 0);
    for (int t = 0; t < 8; ++t)
        threads.emplace_back([t, &wrong] {
            for (int i = 0; i < 50; ++i) {
                // The length changes with thread and round, from 0 to 11, so a result that belongs
                // to another thread is likely to differ.
                const std::string word(static_cast<std::size_t>(t + i % 5), 'w');
                std::string out;
                call_python_func_parseconfig("snmpmod", "text", word, out);
                // The count is the number plus the length of the word: thread 3 in round 4 sends 7
                // letters and expects 10. The text call must return the word itself.
                wrong[t] +=
                    call_python_get_route_count(t, word) != t + static_cast<int>(word.size()) || out != word;
            }
        });
    for (std::thread& thread : threads)
        thread.join();
    EXPECT_EQ(wrong, std::vector<int>(8, 0));
}

TEST_F(ScriptBridge, StartedOnlyCallsWaitForTheBridge) {
    // The modules are installed but the bridge is not started, so the defaults below come from the
    // missing start and not from missing functions.
    Install("full");
    std::string line = " x ";
    call_python_fix(line);
    EXPECT_EQ(line, " x ");
    EXPECT_FALSE(call_python_isusefix(1));
    std::string out = "-";
    EXPECT_EQ(call_python_guess("g", 0, 0, out), 0);
    EXPECT_EQ(out, "-");
    // Neither of these two calls may start the bridge as a side effect.
    python_test();
    call_python_func(1);
    EXPECT_FALSE(pythonlib_is_inited());
    // The table parsers start it themselves.
    std::string parsed;
    EXPECT_TRUE(OVPARSETOOL::ParseRoutingTable("a", "b", 1, parsed));
    // The fourth field is 1 for routing tables, whereas the ARP parser above passes 2 there.
    EXPECT_EQ(parsed, "a|b|1|1|0");
    EXPECT_TRUE(pythonlib_is_inited());
    parsed = "kept";
    // True comes back although the text is still "kept", so the result alone does not tell that
    // something was written.
    EXPECT_TRUE(OVPARSETOOL::ParseNetflow("a", "b", "c", 1, parsed));
    EXPECT_EQ(parsed, "kept");
}

} // namespace
