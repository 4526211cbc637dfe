/*
 * Checks CConf, which binds an object to an INI file and reads or writes that file on request,
 * with section, key and file names matched regardless of case. The tests go from resolving the
 * name, through reads with their defaults, to writes, removal and lists, and end with tables of
 * file contents and the results expected from them. Writes reach the file at once, so several
 * tests compare the file's text or read it through a second object.
 */
#include "core/settings/conf.h"
#include "testing/file_helpers.h"
#include "testing/test_env.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

namespace fs = std::filesystem;

namespace {

using vexa::test::ReadFile;
using vexa::test::WriteFile;

std::string Root() {
    return vexa::test::RootDir() + "/";
}

TEST(ConfBinding, BareNameIsInTheConfFolderAndAPathIsKept) {
    CConf bare("graphics.ini");
    EXPECT_STREQ(bare.GetConfFileName(), (Root() + "conf/graphics.ini").c_str());

    // Either kind of slash makes the name a path, which is stored as given, backslash included; a
    // name without one goes to the conf folder under the root.
    for (const char* path : {"/tmp/x/a.ini", "sub\\a.ini", "rel/a.ini"}) {
        CConf conf(path);
        EXPECT_STREQ(conf.GetConfFileName(), path);
    }

    CConf none;
    EXPECT_STREQ(none.GetConfFileName(), "");
    // A null name is refused and leaves the binding as it was, unlike a name that is too long,
    // which clears it.
    EXPECT_FALSE(none.SetConfFileName(nullptr));
    CConf kept("a.ini");
    EXPECT_FALSE(kept.SetConfFileName(nullptr));
    EXPECT_STREQ(kept.GetConfFileName(), (Root() + "conf/a.ini").c_str());
}

TEST(ConfBinding, NamesThatDoNotFitThePathBufferAreRefused) {
    CConf conf("a.ini");
    std::string longPath = "/" + std::string(258, 'x'); // 259 characters: fits with its NUL
    EXPECT_TRUE(conf.SetConfFileName(longPath.c_str()));
    EXPECT_FALSE(conf.SetConfFileName((longPath + "y").c_str()));
    EXPECT_STREQ(conf.GetConfFileName(), ""); // never cut to some other file
    // The limit holds for the complete path. This name brings root, "conf/" and name to 260
    // characters, which leaves no room for the NUL; one character less gives 259 and fits.
    std::string bare(260 - (Root() + "conf/").size(), 'n');
    EXPECT_FALSE(conf.SetConfFileName(bare.c_str()));
    bare.pop_back();
    EXPECT_TRUE(conf.SetConfFileName(bare.c_str()));
}

TEST(ConfBinding, EitherSpellingOfTheFolderAndFileIsFound) {
    // With the lower-case folder gone, Conf/Graphics.INI is the single match, and a write must go
    // into it instead of creating a second conf folder beside it.
    fs::remove_all(Root() + "conf");
    WriteFile(Root() + "Conf/Graphics.INI", "[Display]\nZoom=150\n");
    CConf conf("graphics.ini");
    EXPECT_TRUE(conf.IsFileExist());
    EXPECT_EQ(conf.GetIntValue("DISPLAY", "zoom", 0), 150);
    conf.SetValue("display", "Width", 800);
    // Existing names keep their spelling even when addressed in another case, and the new key goes
    // to the end of the found section as the caller spelled it.
    EXPECT_EQ(ReadFile(Root() + "Conf/Graphics.INI"), "[Display]\nZoom=150\nWidth=800\n");
    EXPECT_FALSE(fs::exists(Root() + "conf"));

    // A backslash path reaches the same file.
    CConf byPath((Root() + "CONF\\graphics.ini").c_str());
    EXPECT_EQ(byPath.GetIntValue("Display", "Width", 0), 800);
}

TEST(ConfReads, EmptyBindingAndMissingFileGiveTheDefaults) {
    CConf none;
    EXPECT_EQ(none.GetIntValue("s", "k", 7), 7);
    EXPECT_EQ(none.GetIniKeyValue("s", "k", "dflt"), "dflt");
    EXPECT_FALSE(none.IsFileExist());
    // Without a bound name a write is dropped, so no stray file appears.
    none.SetValue("s", "k", 1);
    none.SetValue("s", "k", "text");
    EXPECT_TRUE(fs::is_empty(vexa::test::TempDir()));

    CConf missing((vexa::test::TempDir() + "/missing.ini").c_str());
    EXPECT_TRUE(missing.GetBoolValue("s", "k", true));
    EXPECT_DOUBLE_EQ(missing.GetDoubleValue("s", "k", 2.5), 2.5);
    EXPECT_FLOAT_EQ(missing.GetFloatValue("s", "k", 1.5f), 1.5f);
    // The vector starts with an entry to show that a failed read leaves the caller's list
    // untouched.
    std::vector<std::string> v{"kept"};
    EXPECT_FALSE(missing.GetIniAllSection(v));
    EXPECT_FALSE(missing.GetIniSectionAllKey("s", v));
    EXPECT_EQ(v, std::vector<std::string>{"kept"});
    EXPECT_EQ(missing.GetIniKeyValue("s", "k"), "");
    EXPECT_EQ(missing.GetIniKeyValue2("s", "k"), nullptr);
    EXPECT_EQ(missing.GetIniSectionValue("s"), "");
    char buf[16];
    missing.GetStringValue("s", "k", buf, sizeof buf, "default");
    EXPECT_STREQ(buf, "default");
}

TEST(ConfReads, EmptyValueAndTypedReads) {
    std::string f = vexa::test::TempDir() + "/t.ini";
    WriteFile(f, "[S]\nempty=\nnum=42abc\nneg=-3\nword=yes\ndbl=0.75x\nlong=abcdefghijklmnop\n");
    CConf conf(f.c_str());
    char buf[8];
    // A key present with an empty value counts as found for GetStringValue and GetIntValue, giving
    // "" and 0, while GetIniKeyValue and GetDoubleValue fall back to the default.
    conf.GetStringValue("s", "EMPTY", buf, sizeof buf, "dflt");
    EXPECT_STREQ(buf, "");
    EXPECT_EQ(conf.GetIniKeyValue("s", "empty", "dflt"), "dflt");
    EXPECT_DOUBLE_EQ(conf.GetDoubleValue("s", "empty", 9.5), 9.5);
    EXPECT_EQ(conf.GetIntValue("s", "empty", 5), 0);

    EXPECT_EQ(conf.GetIntValue("s", "num", 0), 42);
    EXPECT_EQ(conf.GetIntValue("s", "neg", 0), -3);
    EXPECT_EQ(conf.GetIntValue("s", "word", 9), 0);
    EXPECT_EQ(conf.GetIntValue("s", "none", 9), 9);
    // GetBoolValue goes by the number read: 42 is true, and "yes" has no leading digits, so it
    // reads as 0 and gives false despite the default of true.
    EXPECT_TRUE(conf.GetBoolValue("s", "num", false));
    EXPECT_FALSE(conf.GetBoolValue("s", "word", true));
    EXPECT_TRUE(conf.GetBoolValue("s", "none", true));
    EXPECT_DOUBLE_EQ(conf.GetDoubleValue("s", "dbl", 0), 0.75);
    EXPECT_DOUBLE_EQ(conf.GetDoubleValue("s", "word", 1), 0);

    conf.GetStringValue("s", "long", buf, sizeof buf, nullptr); // cut to the buffer, terminated
    EXPECT_STREQ(buf, "abcdefg");
    // The 8-byte buffer has room for 7 bytes and the NUL. "ab" and the first character take 5, and
    // the second would bring them to 8, so it is left out whole.
    conf.SetValue("s", "utf", "ab\xe5\x90\x8d\xe5\x9c\xb0"); // two 3-byte characters
    conf.GetStringValue("s", "utf", buf, sizeof buf, nullptr);
    EXPECT_STREQ(buf, "ab\xe5\x90\x8d"); // never cut inside a character
    // A default is cut the same way: 4 bytes hold one 3-byte character and the NUL.
    conf.GetStringValue("s", "none", buf, 4, "\xe5\x90\x8d\xe5\x9c\xb0");
    EXPECT_STREQ(buf, "\xe5\x90\x8d");
    // The copy is an array the caller must free with delete[]; null stands for a missing key as
    // well as for an empty value.
    char* copy = conf.GetIniKeyValue2("S", "long");
    ASSERT_NE(copy, nullptr);
    EXPECT_STREQ(copy, "abcdefghijklmnop");
    delete[] copy;
    EXPECT_EQ(conf.GetIniKeyValue2("s", "empty"), nullptr);
}

TEST(ConfReads, NameListsThroughStringValue) {
    std::string f = vexa::test::TempDir() + "/l.ini";
    WriteFile(f, "[one]\na=1\nb=2\n[two]\n");
    CConf conf(f.c_str());
    char buf[32];
    // A null section asks for the section names and a null key for the keys of a section. The
    // names come back NUL-terminated one after another with one more NUL at the end, so the
    // comparison needs explicit lengths: "one" and "two" take 8 bytes plus 1.
    conf.GetStringValue(nullptr, nullptr, buf, sizeof buf, nullptr);
    EXPECT_EQ(std::string(buf, 9), std::string("one\0two\0\0", 9));
    conf.GetStringValue("ONE", nullptr, buf, sizeof buf, nullptr);
    EXPECT_EQ(std::string(buf, 5), std::string("a\0b\0\0", 5));
    // A list that is cut still keeps its two closing NULs, so a reader looking for the end stays
    // in the buffer: 4 bytes leave "on" and two NULs.
    char small[4];
    conf.GetStringValue(nullptr, nullptr, small, sizeof small, nullptr);
    EXPECT_EQ(std::string(small, 4), std::string("on\0\0", 4));
}

TEST(ConfWrites, NumbersAreWrittenInTheirFixedForms) {
    std::string f = vexa::test::TempDir() + "/w.ini";
    CConf conf(f.c_str());
    conf.SetValue("n", "f", 0.1f);
    conf.SetValue("n", "d", 0.1);
    conf.SetValue("n", "b1", true);
    conf.SetValue("n", "b0", false);
    conf.SetValue("n", "i", -12);
    conf.SetValue("n", "t", "as is");
    // Written with 20 decimals, this takes 31 digits, a point and 20 more, 52 characters in total,
    // so a short read buffer would lose digits and change the magnitude.
    conf.SetValue("n", "big", 1e30);
    EXPECT_EQ(conf.GetIniKeyValue("n", "f"), "0.1000");
    EXPECT_EQ(conf.GetIniKeyValue("n", "d"), "0.10000000000000000555");
    EXPECT_EQ(conf.GetIniKeyValue("n", "b1"), "1");
    EXPECT_EQ(conf.GetIniKeyValue("n", "b0"), "0");
    EXPECT_EQ(conf.GetIniKeyValue("n", "i"), "-12");
    EXPECT_EQ(conf.GetIniKeyValue("n", "t"), "as is");
    EXPECT_DOUBLE_EQ(conf.GetDoubleValue("n", "big", 0), 1e30); // read back whole, never cut
    EXPECT_FLOAT_EQ(conf.GetFloatValue("n", "f", 0), 0.1f);
}

TEST(ConfWrites, ListingAndRemoval) {
    std::string f = vexa::test::TempDir() + "/r.ini";
    WriteFile(f, "[B]\nx=1\ny=2\n[a]\nk=v\n");
    CConf conf(f.c_str());
    // The entry "pre" survives because names are appended to the caller's list, which is not
    // cleared first.
    std::vector<std::string> sections{"pre"};
    EXPECT_TRUE(conf.GetIniAllSection(sections));
    EXPECT_EQ(sections, (std::vector<std::string>{"pre", "B", "a"}));
    std::vector<std::pair<std::string, std::string>> pairs;
    EXPECT_TRUE(conf.GetIniSectionAllValues("b", pairs));
    EXPECT_EQ(pairs, (std::vector<std::pair<std::string, std::string>>{{"x", "1"}, {"y", "2"}}));
    // The map form keeps an entry that is already there, so x stays "old" and just y is added from
    // the file.
    std::map<std::string, std::string> map{{"x", "old"}};
    EXPECT_TRUE(conf.GetIniSectionAllValues("B", map));
    EXPECT_EQ(map, (std::map<std::string, std::string>{{"x", "old"}, {"y", "2"}}));
    EXPECT_FALSE(conf.GetIniSectionAllValues("", pairs));
    EXPECT_FALSE(conf.GetIniSectionAllValues("none", pairs));
    EXPECT_EQ(conf.GetIniSectionValue("B"), "x=1\ny=2\n");

    // RemoveSection refuses an empty name and RemoveKey a null one; removing by passing null is
    // left to SetValue, as used below.
    EXPECT_FALSE(conf.RemoveSection(""));
    EXPECT_FALSE(conf.RemoveKey("B", nullptr));
    EXPECT_TRUE(conf.RemoveKey("b", "X"));
    conf.SetValue("a", "k", static_cast<const char*>(nullptr)); // null text removes the key
    EXPECT_TRUE(conf.RemoveSection("B"));
    conf.SetValue("a", nullptr, "ignored"); // null key removes the section
    EXPECT_EQ(ReadFile(f), "");
    std::vector<std::string> empty;
    EXPECT_FALSE(conf.GetIniAllSection(empty));
}

TEST(ConfWrites, TwoFileReadsPreferTheSecondFile) {
    std::string t = vexa::test::TempDir();
    WriteFile(t + "/fix.ini", "[P]\nboth=1\nfixOnly=2\ntext=fix\n");
    WriteFile(t + "/user.ini", "[p]\nBOTH=3\ntext=\n");
    CConf fix((t + "/fix.ini").c_str()), user((t + "/user.ini").c_str());
    // The second file is asked first, then the first, then the default: "both" gives 3 from
    // user.ini, "fixOnly" 2 from fix.ini and "none" 10000.
    EXPECT_EQ(CConf::LoadIntValue(fix, user, "P", "both", 10000), 3);
    EXPECT_EQ(CConf::LoadIntValue(fix, user, "P", "fixOnly", 10000), 2);
    EXPECT_EQ(CConf::LoadIntValue(fix, user, "P", "none", 10000), 10000);
    char buf[16];
    CConf::LoadStringValue(fix, user, "P", "fixOnly", buf, sizeof buf, "d");
    EXPECT_STREQ(buf, "2");
    CConf::LoadStringValue(fix, user, "P", "text", buf, sizeof buf, "d");
    EXPECT_STREQ(buf, ""); // the user file's empty value wins
    CConf::LoadStringValue(fix, user, "P", "none", buf, sizeof buf, "d");
    EXPECT_STREQ(buf, "d");
}

TEST(ConfWrites, TwoThreadsWithTheirOwnObjectsKeepEveryKey) {
    constexpr int kKeys = 100;
    auto writer = [](int id) {
        // Both threads have an object of their own on one file. A write has to read, change and
        // store the file as one step; otherwise one thread would store a copy that lacks a key the
        // other has just added.
        CConf conf("shared.ini");
        for (int i = 0; i < kKeys; ++i)
            conf.SetValue("Section", ("t" + std::to_string(id) + "_" + std::to_string(i)).c_str(), i);
    };
    std::thread a(writer, 1), b(writer, 2);
    a.join();
    b.join();

    CConf reader("SHARED.INI");
    std::vector<std::string> sections;
    ASSERT_TRUE(reader.GetIniAllSection(sections));
    EXPECT_EQ(sections, std::vector<std::string>{"Section"});
    std::vector<std::string> keys;
    ASSERT_TRUE(reader.GetIniSectionAllKey("section", keys));
    // The prefixes t1_ and t2_ keep the names distinct, which makes 2 * 100 keys, so a smaller
    // count means lost writes.
    EXPECT_EQ(keys.size(), 2u * kKeys);
    for (int id : {1, 2})
        for (int i = 0; i < kKeys; ++i)
            EXPECT_EQ(reader.GetIntValue("section",
                                         ("T" + std::to_string(id) + "_" + std::to_string(i)).c_str(), -1),
                      i);
}

// Files written by other tools, read as the private-profile functions read them. Each row is a
// file's content and one read of it.
TEST(ConfFidelity, FilesReadAsThePrivateProfileFunctionsReadThem) {
    enum Read { Text, Int, Sections, Keys, Lines };
    struct Case {
        const char* file;
        Read read;
        const char* section;
        const char* key;
        const char* expected; // for Int the number as text; lists joined by ','
    };
    const char* const crOnly = "[section1]\rname1=val1\r[section2]\rname2=val2\r";
    // Some rows worked out: 4294967297 is 2^32 + 1 and leaves 1, 4294967295 is 2^32 - 1, which is
    // -1 as a signed 32-bit number, and 2147483648 is 2^31, which wraps to -2147483648. Quotes go
    // just as an outer pair, so "a" "b" keeps its inner two and a lone quote stays.
    const Case cases[] = {
        // One pair of double quotes around a whole value is dropped by key reads, kept by section reads.
        {"[s]\nk=\"val2\"\n", Text, "s", "k", "val2"},
        {"[s]\nn=\"5\"\n", Int, "s", "n", "5"},
        {"[s]\nk= \"x y\" \n", Text, "s", "k", "x y"},
        {"[s]\nk=\"\"\n", Text, "s", "k", ""},
        {"[s]\nk=\"a\" \"b\"\n", Text, "s", "k", "a\" \"b"},
        {"[s]\nk=\"open\n", Text, "s", "k", "\"open"},
        {"[s]\nk=\"\n", Text, "s", "k", "\""},
        {"[s]\nk=\"q\"\n", Lines, "s", nullptr, "k=\"q\"\n"},
        // CR LF, LF and a lone CR all end a line.
        {crOnly, Text, "section1", "name1", "val1"},
        {crOnly, Text, "section2", "name2", "val2"},
        {crOnly, Sections, nullptr, nullptr, "section1,section2"},
        {crOnly, Keys, "section1", nullptr, "name1"},
        {"[a]\r\nx=1\r\n[b]\ny=2\rz=3\n", Text, "b", "z", "3"},
        {"[a]\r\rx=1\r", Lines, "a", nullptr, "x=1\n"},
        // Integers: the leading digits modulo 2^32, then the sign, as a 32-bit int.
        {"[s]\nn=4294967297\n", Int, "s", "n", "1"},
        {"[s]\nn=4294967295\n", Int, "s", "n", "-1"},
        {"[s]\nn=-4294967297\n", Int, "s", "n", "-1"},
        {"[s]\nn=2147483648x\n", Int, "s", "n", "-2147483648"},
        // A line with an empty key.
        {"[s]\n=val5\nk=v\n", Text, "s", "", "val5"},
        {"[s]\n=val5\nk=v\n", Lines, "s", nullptr, "=val5\nk=v\n"},
        {"[s]\nk=v\n=val5\n", Keys, "s", nullptr, "k"}, // a name list ends at an empty name
        // A default's trailing blanks go when the file exists.
        {"[s]\nk=v\n", Text, "s", "missing", "dflt"},
        {"[s]\nk=v\n", Text, "t", "k", "dflt"},
    };
    const std::string f = vexa::test::TempDir() + "/fidelity.ini";
    for (const Case& c : cases) {
        WriteFile(f, c.file);
        CConf conf(f.c_str());
        std::string got;
        switch (c.read) {
        case Text: {
            char buf[64];
            conf.GetStringValue(c.section, c.key, buf, sizeof buf, "dflt  ");
            got = buf;
            break;
        }
        case Int:
            // No row expects -99, so a key that is not found shows up as a mismatch.
            got = std::to_string(conf.GetIntValue(c.section, c.key, -99));
            break;
        case Sections:
        case Keys: {
            std::vector<std::string> names;
            if (c.read == Sections)
                conf.GetIniAllSection(names);
            else
                conf.GetIniSectionAllKey(c.section, names);
            for (const std::string& n : names)
                got += (got.empty() ? "" : ",") + n;
            break;
        }
        case Lines:
            got = conf.GetIniSectionValue(c.section);
            break;
        }
        EXPECT_EQ(got, c.expected) << "file: " << c.file;
    }

    // Without the file the default comes back exactly as given.
    CConf missing((vexa::test::TempDir() + "/none.ini").c_str());
    char buf[16];
    missing.GetStringValue("s", "k", buf, sizeof buf, "dflt  ");
    EXPECT_STREQ(buf, "dflt  ");
}

TEST(ConfFidelity, LinesAddedFollowTheFilesOwnEndings) {
    // A new key goes to the end of its section, ahead of the next header, and takes the line
    // ending found in the file. A last line without an ending gets one first, and an empty file
    // gets the section header with LF.
    struct Case {
        const char* before;
        const char* after;
    } cases[] = {
        {"[section1]\rname1=val1\r[section2]\r", "[section1]\rname1=val1\rname2=x\r[section2]\r"},
        {"[section1]\r\nname1=val1\r\n", "[section1]\r\nname1=val1\r\nname2=x\r\n"},
        {"[section1]\nname1=val1", "[section1]\nname1=val1\nname2=x\n"},
        {"", "[section1]\nname2=x\n"},
    };
    const std::string f = vexa::test::TempDir() + "/endings.ini";
    for (const auto& c : cases) {
        WriteFile(f, c.before);
        CConf conf(f.c_str());
        conf.SetValue("section1", "name2", "x");
        EXPECT_EQ(ReadFile(f), c.after) << "before: " << c.before;
    }
}

} // namespace
