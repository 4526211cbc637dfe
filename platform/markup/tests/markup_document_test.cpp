/*
 * Drives CMarkup from text, files and edits, and checks both what the cursor reads and what is
 * written back. Reading follows one pattern: FindElem places the cursor, IntoElem goes down to the
 * children, and GetData or GetAttrib read from there. The table tests share ExpectTable, so a
 * loaded, a saved and a built document have to give the same values. Other tests feed bad input
 * and check that the object reports an error and stays usable.
 */
#include "platform/markup/markup.h"
#include "testing/file_helpers.h"
#include "testing/test_env.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

using vexa::test::ReadFile;

std::string Fixture(const char* name) {
    return std::string(VEXA_TEST_DATA_DIR) + "/" + name;
}

// Reads the table part of a record the way the table component does: in writer order, names with
// a blank found by the part before the blank.
void ExpectTable(CMarkup& m) {
    // A failed ASSERT returns from this helper only; the calling test goes on, though gtest still
    // marks it failed.
    ASSERT_TRUE(m.FindElem("Component"));
    ASSERT_TRUE(m.IntoElem());
    int rows = 0, cols = 0;
    ASSERT_TRUE(m.GetData("AllRowNum", rows));
    ASSERT_TRUE(m.GetData("ColumnNum", cols));
    ASSERT_EQ(rows, 2);
    ASSERT_EQ(cols, 3);
    std::vector<int> widths, heights;
    for (int c = 0; c < cols; ++c) {
        int w = -1;
        ASSERT_TRUE(m.GetData(("Col " + std::to_string(c)).c_str(), w)) << c;
        // A search compares names only up to the blank, so "Col 1" is found as the next "Col"
        // after the cursor. This check on the full name is what proves that the columns come in
        // order.
        EXPECT_EQ(m.GetTagName(), "Col " + std::to_string(c));
        widths.push_back(w);
    }
    for (int r = 0; r < rows; ++r) {
        int h = -1;
        ASSERT_TRUE(m.GetData(("Row " + std::to_string(r)).c_str(), h)) << r;
        heights.push_back(h);
    }
    EXPECT_EQ(widths, (std::vector<int>{100, 50, 0}));
    EXPECT_EQ(heights, (std::vector<int>{20, 30}));
    std::string text, note;
    // Text that merely looks like a tag with a blank name must come back unchanged.
    ASSERT_TRUE(m.GetData("CellText00", text));
    EXPECT_EQ(text, "<Col 9> stays text");
    ASSERT_TRUE(m.GetData("Note", note));
    EXPECT_EQ(note, "x <Row 9>");
    // The attribute belongs to Note, where the last GetData left the cursor.
    EXPECT_EQ(m.GetAttrib("kind"), "a b");
    ASSERT_TRUE(m.OutOfElem());
}

TEST(MarkupDocument, ReadsBlankNamesOfOlderFilesAndWritesThemWellFormed) {
    CMarkup old;
    ASSERT_TRUE(old.Load(Fixture("old_table.xml"))) << old.GetError();
    ExpectTable(old);

    // The comment keeps its text; names with blanks are written encoded.
    std::string written = old.GetDoc();
    // A blank is character hex 20, hence _x0020_ in the written name.
    EXPECT_NE(written.find("<Col_x0020_0>100</Col_x0020_0>"), std::string::npos) << written;
    EXPECT_NE(written.find("<!-- <Keep this> as it is -->"), std::string::npos);
    EXPECT_EQ(written.find("<Col 0"), std::string::npos);

    // The new form is plain XML: it parses without any repair and reads back the same way.
    std::string path = vexa::test::TempDir() + "/table.xml";
    ASSERT_TRUE(old.Save(path));
    CMarkup again;
    ASSERT_TRUE(again.Load(path)) << again.GetError();
    ExpectTable(again);
}

TEST(MarkupDocument, OldFormRepairTouchesOnlyTagNames) {
    struct Case {
        const char* text;
        const char* tag;  // of the first element inside R
        const char* attr; // value of its attribute "k"
        const char* data;
    };
    // The first case hides "<A 1>" in a processing instruction, which must not be taken for a tag.
    // In the second, the tab and the CR LF inside the name each read as one blank, giving "A 1 2",
    // and the name ends before "k" although blanks surround the '='. The third puts '<' in a
    // comment, an attribute value and CDATA, while the real D 3 element still needs the repair.
    const Case cases[] = {
        {"<?pi <A 1>?><R><A 1 k=\"v w\">t</A 1></R>", "A 1", "v w", "t"},
        {"<!DOCTYPE R [<!ELEMENT R ANY>]><R><A\t1\r\n2 k = 'x'/></R>", "A 1 2", "x", ""},
        {"<R><!-- <A 1> --><B k=\"<\"><![CDATA[<C 1>]]></B><D 3>x</D 3></R>", "B", "<", "<C 1>"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        CMarkup m;
        ASSERT_TRUE(m.SetDoc(c.text)) << m.GetError();
        ASSERT_TRUE(m.FindElem("R"));
        ASSERT_TRUE(m.IntoElem());
        // Without a name the next element of any name is taken; in the third case that is B, past
        // the comment.
        ASSERT_TRUE(m.FindElem());
        EXPECT_EQ(m.GetTagName(), c.tag);
        EXPECT_EQ(m.GetAttrib("k"), c.attr);
        EXPECT_EQ(m.GetData(), c.data);
    }
    // A blank name whose end tag disagrees stays malformed.
    CMarkup bad;
    EXPECT_FALSE(bad.SetDoc("<R><A 1>t</A 2></R>"));
}

TEST(MarkupDocument, WritesBlankNamesThatReadBack) {
    CMarkup m;
    ASSERT_TRUE(m.AddElem("Component"));
    ASSERT_TRUE(m.IntoElem());
    ASSERT_TRUE(m.AddElem("AllRowNum", 2));
    ASSERT_TRUE(m.AddElem("ColumnNum", 3));
    // The values and the order of the elements must match what ExpectTable reads, since its
    // searches move forward.
    const int widths[] = {100, 50, 0};
    for (int c = 0; c < 3; ++c)
        ASSERT_TRUE(m.AddElem(("Col " + std::to_string(c)).c_str(), widths[c]));
    ASSERT_TRUE(m.AddElem("Row 0", 20));
    ASSERT_TRUE(m.AddElem("Row 1", 30));
    ASSERT_TRUE(m.AddElem("CellText00", "<Col 9> stays text"));
    ASSERT_TRUE(m.AddElem("Note", "x <Row 9>"));
    // Goes to Note, the element added last.
    ASSERT_TRUE(m.SetAttrib("kind", "a b"));
    // A constructor cannot return failure, so the result of the parse is asked for through
    // IsWellFormed.
    CMarkup back(m.GetDoc());
    ASSERT_TRUE(back.IsWellFormed()) << back.GetError();
    ExpectTable(back);
}

TEST(MarkupDocument, NamesOutsideXmlRulesRoundTripExactly) {
    // "a_x0020_b" already looks encoded: written as it is, it would read back as "a b". "2nd"
    // starts with a digit and "x&y" holds a character that XML names do not allow. The tab has to
    // survive as a tab, and the names with a plain underscore must not be mistaken for encoded
    // ones.
    const std::string names[] = {"Col 0", "Row 10", "2nd", "a_x0020_b", "x&y", "with\ttab", "Node_x", "a_ b"};
    CMarkup m;
    ASSERT_TRUE(m.AddElem("Root"));
    ASSERT_TRUE(m.IntoElem());
    for (const std::string& n : names)
        ASSERT_TRUE(m.AddElem(n, std::string("v")));
    CMarkup back(m.GetDoc());
    ASSERT_TRUE(back.IsWellFormed()) << back.GetError() << "\n" << m.GetDoc();
    ASSERT_TRUE(back.FindElem());
    ASSERT_TRUE(back.IntoElem());
    for (const std::string& n : names) {
        ASSERT_TRUE(back.FindElem(n));
        // Finding the element is not enough, as the search ignores what follows a blank; this
        // compares the whole name.
        EXPECT_EQ(back.GetTagName(), n);
    }
}

TEST(MarkupDocument, SearchComparesTheNameUpToBlankEqualsSlashOrBracket) {
    CMarkup m("<R><Col_x0020_0/><Col/><Colour/><Row_x0020_5/></R>");
    ASSERT_TRUE(m.FindElem());
    ASSERT_TRUE(m.IntoElem());
    // "Col 7" is cut to "Col", and so is the stored "Col 0", so the first child matches.
    EXPECT_TRUE(m.FindElem("Col 7"));
    EXPECT_EQ(m.GetTagName(), "Col 0");
    EXPECT_TRUE(m.FindElem("Col[1]"));
    EXPECT_EQ(m.GetTagName(), "Col");
    EXPECT_FALSE(m.FindElem("Col")); // "Colour" is another name
    // Cut at '=', this looks for "Row" and finds "Row 5"; the failed search before it does not get
    // in the way.
    EXPECT_TRUE(m.FindElem("Row=5"));
    // The cursor is among the children, so it goes back to the top before the root is searched;
    // "R/x" is cut to "R".
    m.ResetPos();
    ASSERT_TRUE(m.FindElem("R/x"));
}

TEST(MarkupDocument, MalformedTextFailsWithAReason) {
    // Among these, the first two have no root element, "<a/><b/>" has two, "<a x=1/>" lacks
    // quotes, and the last two never close their comment or CDATA section.
    const char* const texts[] = {
        "",
        "just text",
        "<a>",
        "<a></b>",
        "<a><b></a></b>",
        "<a x=1/>",
        "<a/><b/>",
        "<a><!-- unterminated </a>",
        "<a><![CDATA[ open </a>",
    };
    for (const char* t : texts) {
        SCOPED_TRACE(t);
        // Starting from a good document shows that a failed SetDoc drops the old content:
        // otherwise FindElem below would find "old".
        CMarkup m("<old/>");
        EXPECT_FALSE(m.SetDoc(t));
        EXPECT_FALSE(m.GetError().empty());
        EXPECT_FALSE(m.IsWellFormed());
        // The cursor stays usable on the empty document.
        EXPECT_FALSE(m.FindElem());
        EXPECT_FALSE(m.IntoElem());
        EXPECT_EQ(m.GetData(), "");
        EXPECT_TRUE(m.AddElem("fresh"));
    }
    // Every cut of an old-form document fails cleanly, the repair pass included.
    std::ifstream in(Fixture("old_table.xml"), std::ios::binary);
    std::string full((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // Whatever follows the last '>' is left out, because a cut that lost only a trailing line end
    // would still parse. The longest cut tried lacks just the final '>'.
    std::size_t rootEnd = full.rfind('>') + 1;
    for (std::size_t n = 0; n < rootEnd; ++n) {
        CMarkup cut;
        EXPECT_FALSE(cut.SetDoc(full.substr(0, n))) << n;
    }
    EXPECT_TRUE(CMarkup().SetDoc(full.substr(0, rootEnd)));

    CMarkup ok;
    // A declaration, a comment and line ends may stand outside the root element.
    EXPECT_TRUE(ok.SetDoc("<?xml version=\"1.0\"?>\n<!-- c --><a/>\n"));
    EXPECT_TRUE(ok.GetError().empty());
}

TEST(MarkupDocument, RefusesEntityDeclarationsAndNeverExpandsEntities) {
    std::string laughs = "<?xml version=\"1.0\"?>\n<!DOCTYPE lolz [\n <!ENTITY lol \"lol\">\n";
    laughs += " <!ENTITY lol1 \"&lol;&lol;&lol;&lol;&lol;&lol;&lol;&lol;&lol;&lol;\">\n";
    // Each level names the one before ten times, so lol9 would stand for 10^9 copies of "lol",
    // three billion characters, from a short text.
    for (int i = 2; i <= 9; ++i) {
        std::string prev = "&lol" + std::to_string(i - 1) + ";";
        laughs += " <!ENTITY lol" + std::to_string(i) + " \"";
        for (int k = 0; k < 10; ++k)
            laughs += prev;
        laughs += "\">\n";
    }
    laughs += "]>\n<lolz>&lol9;</lolz>\n";
    CMarkup m;
    EXPECT_FALSE(m.SetDoc(laughs));
    EXPECT_NE(m.GetError().find("entit"), std::string::npos);
    EXPECT_FALSE(m.IsWellFormed());

    std::string path = vexa::test::TempDir() + "/lolz.xml";
    // The unnamed stream closes at the end of this statement, so the file is complete before Load
    // reads it.
    std::ofstream(path) << laughs;
    EXPECT_FALSE(m.Load(path));

    // Without declarations a reference stays the text it was; nothing is expanded.
    CMarkup plain("<!DOCTYPE a><a>&lol9;&amp;</a>");
    ASSERT_TRUE(plain.FindElem("a")) << plain.GetError();
    // The predefined &amp; is decoded, while the undeclared &lol9; is kept as written.
    EXPECT_EQ(plain.GetData(), "&lol9;&");
}

TEST(MarkupDocument, SavesAndLoadsFiles) {
    std::string path = vexa::test::TempDir() + "/page.xml";
    CMarkup m;
    ASSERT_TRUE(m.AddElem("Root"));
    ASSERT_TRUE(m.IntoElem());
    ASSERT_TRUE(m.AddElem("Name", "Seite \xc3\xbc"));
    ASSERT_TRUE(m.Save(path));
    // Narrower than the usual mode of a new file, so a save that lost the permissions would show.
    fs::permissions(path, fs::perms::owner_read | fs::perms::owner_write);

    // Saving over an existing file replaces it whole, keeps its permissions and leaves no temporary.
    ASSERT_TRUE(m.AddElem("More", 1));
    ASSERT_TRUE(m.Save(path));
    EXPECT_EQ(fs::status(path).permissions() & fs::perms::all,
              fs::perms::owner_read | fs::perms::owner_write);
    // The count of 1 relies on TempDir giving this test a folder of its own, as other tests save
    // files there too.
    int files = 0;
    for (auto& e : fs::directory_iterator(vexa::test::TempDir()))
        files += e.is_regular_file();
    EXPECT_EQ(files, 1);
    EXPECT_EQ(ReadFile(path), m.GetDoc());
    EXPECT_EQ(ReadFile(path).rfind("<?xml", 0), std::string::npos); // no declaration of our own

    CMarkup r;
    ASSERT_TRUE(r.Load(path));
    ASSERT_TRUE(r.FindElem("Root"));
    ASSERT_TRUE(r.IntoElem());
    std::string name;
    ASSERT_TRUE(r.GetData("Name", name));
    EXPECT_EQ(name, "Seite \xc3\xbc");

    // r held a good document until now; a failed Load does not leave it well-formed.
    EXPECT_FALSE(r.Load(vexa::test::TempDir() + "/missing.xml"));
    EXPECT_FALSE(r.GetError().empty());
    EXPECT_FALSE(r.IsWellFormed());
    // Save does not create missing folders.
    EXPECT_FALSE(m.Save(vexa::test::TempDir() + "/no/such/folder/x.xml"));
}

TEST(MarkupDocument, ReadsUtf16AndWindowsLineEnds) {
    std::string path = vexa::test::TempDir() + "/utf16.xml";
    {
        std::ofstream out(path, std::ios::binary);
        const char16_t text[] = u"\xFEFF<R>\r\n<N>\x00FC</N>\r\n</R>";
        // The terminating zero is left out. The units are written in the machine's byte order,
        // which the leading U+FEFF tells the reader.
        out.write(reinterpret_cast<const char*>(text), sizeof text - sizeof(char16_t));
    }
    CMarkup m;
    ASSERT_TRUE(m.Load(path)) << m.GetError();
    ASSERT_TRUE(m.FindElem("R"));
    ASSERT_TRUE(m.IntoElem());
    std::string n;
    ASSERT_TRUE(m.GetData("N", n));
    EXPECT_EQ(n, "\xc3\xbc");
}

// A declaration naming a single-byte encoding: text that is UTF-8 (as pages converted from a legacy code
// page are) reads as UTF-8, a file that really is Latin-1 still reads, and what is saved reads back the same.
TEST(MarkupDocument, DeclaredLatin1KeepsNonAsciiTextThroughLoadAndSave) {
    const std::string decl = "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>";
    // The bytes C3 A9 are valid UTF-8 for one letter and would read as two characters in Latin-1.
    // A lone E9 before '<' is not valid UTF-8, so there the declared encoding applies.
    const struct {
        std::string text;
        bool inPlace;
    } cases[] = {
        {decl + "<R><N>Caf\xc3\xa9</N></R>", false},
        {decl + "<R><N>Caf\xc3\xa9</N></R>", true},
        {decl + "<R><N>Caf\xe9</N></R>", false},
    };
    const std::string path = vexa::test::TempDir() + "/latin1.xml";
    for (const auto& c : cases) {
        CMarkup m;
        ASSERT_TRUE(c.inPlace ? m.SetDocInPlace(std::string(c.text)) : m.SetDoc(c.text)) << m.GetError();
        std::string n;
        ASSERT_TRUE(m.FindElem("R") && m.IntoElem() && m.GetData("N", n));
        EXPECT_EQ(n, "Caf\xc3\xa9") << c.text;

        ASSERT_TRUE(m.Save(path));
        // The text is UTF-8 once loaded, so the saved declaration has to say so, or a reader that
        // trusts it would misread the file.
        EXPECT_NE(ReadFile(path).find("encoding=\"UTF-8\""), std::string::npos);
        CMarkup back;
        ASSERT_TRUE(back.Load(path)) << back.GetError();
        // Clears the first result, so that it cannot pass for the second.
        n.clear();
        ASSERT_TRUE(back.FindElem("R") && back.IntoElem() && back.GetData("N", n));
        EXPECT_EQ(n, "Caf\xc3\xa9") << ReadFile(path);
    }
}

} // namespace

TEST(MarkupDocument, InPlaceParseKeepsItsTextThroughMovesAndRefusesWithoutRepair) {
    // A short text lives inside the string object itself; the document must not point there.
    for (std::string text : {std::string("<a>1</a>"), "<Root><Name>" + std::string(4000, 'x') + "</Name></Root>"}) {
        CMarkup parsed;
        ASSERT_TRUE(parsed.SetDocInPlace(std::move(text))) << parsed.GetError();
        CMarkup moved(std::move(parsed));
        CMarkup assigned;
        assigned = std::move(moved);
        ASSERT_TRUE(assigned.FindElem());
        const std::string tag = assigned.GetTagName();
        std::string value = assigned.GetData();
        if (tag == "Root") {
            ASSERT_TRUE(assigned.IntoElem());
            ASSERT_TRUE(assigned.GetData("Name", value));
            EXPECT_EQ(value, std::string(4000, 'x'));
        } else {
            EXPECT_EQ(tag, "a");
            EXPECT_EQ(value, "1");
        }
        // Writing touches the document, not the text it was read from.
        EXPECT_TRUE(assigned.SetData("changed"));
        EXPECT_NE(assigned.GetDoc().find("changed"), std::string::npos);
    }

    // Older blank names need the copying parse; in place they fail and leave an empty document.
    CMarkup old;
    EXPECT_FALSE(old.SetDocInPlace(ReadFile(Fixture("old_table.xml"))));
    EXPECT_FALSE(old.GetError().empty());
    EXPECT_FALSE(old.IsWellFormed());
    EXPECT_TRUE(old.SetDoc(ReadFile(Fixture("old_table.xml")))) << old.GetError();

    // A later copying parse replaces an in-place one.
    CMarkup both;
    ASSERT_TRUE(both.SetDocInPlace("<x>in place</x>"));
    ASSERT_TRUE(both.SetDoc("<y>copied</y>"));
    ASSERT_TRUE(both.FindElem("y"));
    EXPECT_EQ(both.GetData(), "copied");
}
