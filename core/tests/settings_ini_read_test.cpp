/*
 * Checks the ini reader COVIniRead: how it parses, looks up, merges and saves. Text goes through a
 * temporary file into LoadIni, and the values are then read with the typed getters or compared
 * with the bytes SaveIni wrote. An object built with true keeps the order of SetValue calls for
 * saving, while a default one saves sorted by name.
 */
#include "core/settings/ov_ini_read.h"
#include "testing/test_env.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

namespace {

std::string Path(const char* name) {
    return vexa::test::TempDir() + "/" + name;
}

// The stream is a temporary and closes at the end of its statement, so LoadIni finds the complete
// text. Each call overwrites the same file.
std::string Load(COVIniRead& ini, const std::string& text) {
    const std::string path = Path("in.ini");
    std::ofstream(path, std::ios::binary) << text;
    EXPECT_TRUE(ini.LoadIni(path.c_str()));
    return path;
}

std::string Value(const COVIniRead& ini, const char* group, const char* key) {
    char buffer[256];
    ini.GetValue(group, key, buffer, sizeof buffer, "<none>");
    return buffer;
}

std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// Each row is a complete text with one lookup, so a rule often takes two rows. In "k=v=w x" the
// first equals sign splits and the second belongs to the value. "k=" followed by a line break
// stores an empty value, but at the very end of the text it stores nothing.
TEST(SettingsIniRead, ParserCases) {
    const struct {
        const char* text;
        const char* group;
        const char* key;
        const char* value;
    } cases[] = {
        {"[g]\na=1\nb = two words\n", "g", "a", "1"},
        {"[g]\na=1\nb = two words\n", "g", "b", "two words"},
        {"[g]\r\na=1\r\nb = two words", "g", "b", "two words"}, // CR LF, last line without a break
        {"[g]\nx\ny=5\n", "g", "x", "5"},                       // a pending key takes the next value
        {"[g]\nx\ny=5\n", "g", "y", "<none>"},
        {"[g]\na=1\tc=2\n", "g", "a", "2"}, // a tab ends a value
        {"[g]\na=1\tc=2\n", "g", "c", "<none>"},
        {"[]\na=1\n", "", "a", "1"},
        {"junk=1\n[g]\na=1\n", "", "junk", "<none>"}, // text before the first group is ignored
        {"[g]\n;note=1\n", "g", ";note", "1"},        // no comment syntax
        {"[g]\nk=v=w x\n", "g", "k", "v=w x"},
        {"[g]\nk=\n", "g", "k", ""},
        {"[g]\nk=", "g", "k", "<none>"}, // key and '=' at the very end are not stored
        {"[g]\nk=1\nk=2\n", "g", "k", "2"},
        {"[ g ]\n  k  =  v  \n", "g", "k", "v"},
        {"[g\ta]\nk=1\n", "g", "k", "1"}, // a tab ends the group name
        {"[g]\n=x\n", "g", "=x", "<none>"},
        {"[g]\na=1\n[h]\na=3\n", "h", "a", "3"},
    };
    for (const auto& c : cases) {
        // A new object for each row is needed because LoadIni adds to what the object already
        // holds.
        COVIniRead ini;
        Load(ini, c.text);
        EXPECT_EQ(Value(ini, c.group, c.key), c.value) << c.text;
    }
}

TEST(SettingsIniRead, TypedGettersAndLookupRules) {
    COVIniRead ini;
    Load(ini, "[g]\nn=42x\nf=2.5\nw=word\n[G]\nn=7\n");
    int n = 0;
    // Number parsing stops at the first character that does not fit, so "42x" gives 42 and "word"
    // gives 0. The default of -1 is used for a missing key and not for text that is no number.
    ini.GetValue("g", "n", n, -1);
    EXPECT_EQ(n, 42);
    ini.GetValue("g", "w", n, -1);
    EXPECT_EQ(n, 0);
    ini.GetValue("g", "missing", n, -1);
    EXPECT_EQ(n, -1);
    ini.GetValue("G", "n", n, -1); // lookups keep case
    EXPECT_EQ(n, 7);
    ini.GetValue(" g", "n", n, -1); // and are not trimmed
    EXPECT_EQ(n, -1);
    float f = 0;
    ini.GetValue("g", "f", f, 1.0f);
    EXPECT_FLOAT_EQ(f, 2.5f);

    // Room for three characters and the terminator. Values and defaults are both cut to fit:
    // "word" becomes "wor" and "default" becomes "def".
    char small[4];
    ini.GetValue("g", "w", small, sizeof small, "d");
    EXPECT_STREQ(small, "wor");
    ini.GetValue("g", "zz", small, sizeof small, "default");
    EXPECT_STREQ(small, "def");

    // Sorted by character code, so the capital "G" comes before "g".
    EXPECT_EQ(ini.GetGroupList(), (std::vector<std::string>{"G", "g"}));
    EXPECT_EQ(ini.GetSectionList("g"), (std::vector<std::string>{"f", "n", "w"}));
    EXPECT_TRUE(ini.GetSectionList("x").empty());
    // Answers with a pointer to the group's entries, or null for an unknown group, so it has to be
    // checked before use.
    ASSERT_NE(ini.GetSecond("g"), nullptr);
    EXPECT_EQ(ini.GetSecond("g")->at("w"), "word");
    EXPECT_EQ(ini.GetSecond("x"), nullptr);

    EXPECT_FALSE(ini.LoadIni(nullptr));
    EXPECT_FALSE(ini.LoadIni(""));
    EXPECT_FALSE(ini.LoadIni(Path("missing.ini").c_str()));
    EXPECT_EQ(ini.GetGroupList().size(), 2u); // a failed load keeps the document

    // A second load adds to the document; its values replace those of the same keys.
    Load(ini, "[g]\nn=8\n[h]\nk=v\n");
    EXPECT_EQ(ini.GetGroupList(), (std::vector<std::string>{"G", "g", "h"}));
    ini.GetValue("g", "n", n, -1);
    EXPECT_EQ(n, 8);
    // The second file does not mention "w", and its value from the first load is still there.
    EXPECT_EQ(Value(ini, "g", "w"), "word");
}

// Covers the default mode, where neither groups nor keys keep the order in which they were set.
TEST(SettingsIniRead, SortedSaveWritesByNameWithCrLf) {
    COVIniRead ini;
    ini.SetValue("b", "z", 1);
    ini.SetValue("b", "a", "text");
    ini.SetValue("A", "k", 1.5f);
    // Trimmed, this is group "b" and key "a" again, so it replaces "text" and the file shows
    // "spaced".
    ini.SetValue(" b ", " a ", " spaced "); // stored trimmed
    const std::string out = Path("sorted.ini");
    ASSERT_TRUE(ini.SaveIni(out.c_str()));
    // A float is written with six decimals, so 1.5 becomes "1.500000". There is no blank line
    // between groups in this mode.
    EXPECT_EQ(ReadFile(out), "[A]\r\nk=1.500000\r\n[b]\r\na=spaced\r\nz=1\r\n");

    COVIniRead back;
    ASSERT_TRUE(back.LoadIni(out.c_str()));
    EXPECT_EQ(Value(back, "b", "a"), "spaced");
    EXPECT_FALSE(ini.SaveIni((vexa::test::TempDir() + "/no/such/dir/x.ini").c_str()));
}

TEST(SettingsIniRead, OrderedSaveKeepsInsertionOrderAndOnlyWhatSetValueAdded) {
    COVIniRead ini(true);
    Load(ini, "[loaded]\nq=1\n");
    ini.SetValue("b", "y", 1);
    ini.SetValue("A", "k", "v");
    ini.SetValue("b", "x", 2);
    // Setting a key again changes its value and keeps its place: y was set first and is written
    // first, now with 3.
    ini.SetValue("b", "y", 3);
    ini.SetValue("loaded", "q", 9); // a group only the file had stays out of the ordered list
    const std::string out = Path("ordered.ini");
    ASSERT_TRUE(ini.SaveIni(out.c_str()));
    // Unlike the sorted form, a blank line follows each group here, the last one included.
    EXPECT_EQ(ReadFile(out), "[b]\r\ny=3\r\nx=2\r\n\r\n[A]\r\nk=v\r\n\r\n");
    // The value set for the loaded group can be read back although the saved file left it out.
    EXPECT_EQ(Value(ini, "loaded", "q"), "9");
    ASSERT_NE(ini.FindGroup("b"), nullptr);
    EXPECT_EQ(ini.FindSection(ini.FindGroup("b"), "x")->value, "2");
    EXPECT_EQ(ini.FindSection(ini.FindGroup("b"), "nope"), nullptr);
    // A null group is accepted, so the result of FindGroup can be passed on unchecked.
    EXPECT_EQ(ini.FindSection(nullptr, "x"), nullptr);

    ini.Destroy();
    EXPECT_TRUE(ini.GetGroupList().empty());
    // Destroy empties the ordered list along with the lookup data.
    EXPECT_EQ(ini.FindGroup("b"), nullptr);
}

} // namespace
