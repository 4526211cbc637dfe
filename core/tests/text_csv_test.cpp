/*
 * Checks reading and writing of comma separated records, first one record at a time and then as a
 * table of rows. FieldsOf turns a record into a plain vector, so that parsed, streamed and saved
 * forms can be compared with the same expected fields. The central rule is the round trip: what
 * the writer puts out must come back as the same fields from text, stream and file. The remaining
 * tests fix index errors, growth and the difference between replacing and appending rows.
 */
#include "core/text/csv_parser.h"

#include "testing/test_env.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

using Fields = std::vector<std::string>;

Fields FieldsOf(const CSVLineParser& line) {
    Fields out;
    for (unsigned int i = 0; i < line.size(); ++i)
        out.push_back(line.GetAt(static_cast<int>(i)));
    return out;
}

TEST(TextCsvLine, ParsesFields) {
    struct Case {
        std::string text;
        Fields fields;
    };
    // A comma ends one field and starts the next, so "," gives two empty fields and an empty text
    // gives one. In the quoted x "y" z case the first quote opens, each doubled quote yields one,
    // and the last closes. Four quotes are read the same way: open, one pair, close.
    const Case cases[] = {
        {"", {""}},
        {",", {"", ""}},
        {"a,", {"a", ""}},
        {"a,\"b,c\",d", {"a", "b,c", "d"}},
        {"a\"b,c\"d", {"ab,cd"}}, // a quote inside a field switches quoting
        {"\"x \"\"y\"\" z\"", {"x \"y\" z"}},
        {"\"\"\"\"", {"\""}}, // one quote, as the writer writes it
        {"\"\"", {""}},       // an empty quoted field
        {"\"\"\"\"\"\"", {"\"\""}},
        {"x\"\"y", {"x\"y"}}, // a pair inside an unquoted field is one quote
        {"\"abc", {"abc"}},   // an unterminated quote runs to the end
        {"\"a,b", {"a,b"}},
        {"a\r\nb,c", {"a\r\nb", "c"}},           // line breaks are plain characters in a line
        {std::string("a,b\0,c", 6), {"a", "b"}}, // parsing stops at NUL
        {" a , b ", {" a ", " b "}},
        {"\xe5\x90\x8d,\"\xe5\x9c\xb0,\"", {"\xe5\x90\x8d", "\xe5\x9c\xb0,"}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FieldsOf(CSVLineParser(c.text)), c.fields) << c.text;
}

TEST(TextCsvLine, WritesAndReadsBack) {
    // The samples hold the characters that have a meaning in the format: commas, quotes and line
    // breaks at the start, middle and end of a field.
    const Fields samples[] = {
        {"plain", "", "with,comma", "\"", "\"\"", "say \"hi\"", "end\""},
        {""},
        {"", ""},
        {"two\nlines", "cr\rhere", "crlf\r\nend", "\"start", "\n"},
        {"\r\nlead", "trail\r"},
    };
    for (const Fields& fields : samples) {
        CSVLineParser line;
        for (std::size_t i = 0; i < fields.size(); ++i)
            line.SetAt(static_cast<int>(i), fields[i]);
        EXPECT_EQ(FieldsOf(CSVLineParser(line.GetFullString())), fields) << line.GetFullString();

        std::stringstream stream;
        line.WriteToStream(stream);
        // The record is written twice so that the second read proves the first one stopped exactly
        // at the end of its record, even with line breaks inside fields.
        line.WriteToStream(stream);
        // The old content "x" would show up in the comparison if a read added to the record
        // instead of replacing it.
        CSVLineParser back("x");
        for (int pass = 0; pass < 2; ++pass) {
            ASSERT_TRUE(back.ReadFromStream(stream));
            EXPECT_EQ(FieldsOf(back), fields) << stream.str();
        }
        EXPECT_FALSE(back.ReadFromStream(stream));
        EXPECT_EQ(FieldsOf(back), fields); // a failed read changes nothing
    }
    CSVLineParser q;
    q.SetAt(0, "\"");
    q.SetAt(1, "a b");
    // A lone quote is written as four: one opens, two stand for the character, one closes. A space
    // alone does not cause quoting.
    EXPECT_EQ(q.GetFullString(), "\"\"\"\",a b");
}

TEST(TextCsvLine, IndexesAndSwaps) {
    CSVLineParser line("a,b,c");
    // A plain try block is used because the message in the exception is checked as well as its
    // type.
    try {
        line.GetAt(3);
        FAIL() << "no throw";
    } catch (const CSVLineParser::Range& e) {
        EXPECT_EQ(e.msg, "Out of colnum range");
    }
    EXPECT_THROW(line.GetAt(-1), CSVLineParser::Range);
    EXPECT_THROW(line.SetAt(-1, "x"), CSVLineParser::Range);
    EXPECT_EQ(line.size(), 3u);
    // Swapping reports a bad index by returning false, unlike GetAt and SetAt, which throw.
    // Swapping a column with itself counts as success.
    EXPECT_FALSE(line.swapColumn(0, 3));
    EXPECT_FALSE(line.swapColumn(-1, 0));
    EXPECT_TRUE(line.swapColumn(1, 1));
    EXPECT_TRUE(line.swapColumn(0, 2));
    EXPECT_EQ(line.GetFullString(), "c,b,a");
    // Writing past the end grows the record: with three fields held, index 5 first adds empty
    // fields 3 and 4.
    line.SetAt(5, "x");
    EXPECT_EQ(FieldsOf(line), (Fields{"c", "b", "a", "", "", "x"}));
    line.SetFullString("only");
    EXPECT_EQ(line.size(), 1u);
}

TEST(TextCsvLine, StreamLineEnds) {
    // Carriage returns outside quotes are dropped, even several in a row, so the first record is
    // just "a" and "b". The last record has no line end and must still be delivered.
    std::istringstream in("\r\ra,b\r\r\n\"open\r\nstill\"\r\nlast");
    CSVLineParser line;
    ASSERT_TRUE(line.ReadFromStream(in));
    EXPECT_EQ(FieldsOf(line), (Fields{"a", "b"}));
    ASSERT_TRUE(line.ReadFromStream(in));
    EXPECT_EQ(FieldsOf(line), Fields{"open\r\nstill"}); // line break kept inside quotes
    ASSERT_TRUE(line.ReadFromStream(in));
    EXPECT_EQ(FieldsOf(line), Fields{"last"});
    EXPECT_FALSE(line.ReadFromStream(in));

    // A quote at the start of a field that is never closed runs to the end of the stream. The
    // inner line break stays in the field, the final one does not.
    std::istringstream unterminated("\"a\nb\n");
    ASSERT_TRUE(line.ReadFromStream(unterminated));
    EXPECT_EQ(FieldsOf(line), Fields{"a\nb"});
}

TEST(TextCsvTable, AStrayQuoteInsideAFieldEndsWithItsLine) {
    // An inch mark opens quoting in the middle of a field; the rows behind it must survive.
    CSVParser table("R1,12\" panel,ok\nR2,b\"c\"d,e\nR3,x\n");
    ASSERT_EQ(table.size(), 3u);
    // The quote after 12 is dropped and turns the next comma into content. Because it came in
    // mid-field, the line feed still ends the row; a quote at the start of a field would carry on
    // across it.
    EXPECT_EQ(FieldsOf(table.GetAt(0)), (Fields{"R1", "12 panel,ok"}));
    EXPECT_EQ(FieldsOf(table.GetAt(1)), (Fields{"R2", "bcd", "e"}));
    EXPECT_EQ(FieldsOf(table.GetAt(2)), (Fields{"R3", "x"}));
    std::istringstream in("a\"b\nnext\n");
    CSVLineParser line;
    ASSERT_TRUE(line.ReadFromStream(in));
    EXPECT_EQ(FieldsOf(line), Fields{"ab"});
    ASSERT_TRUE(line.ReadFromStream(in));
    EXPECT_EQ(FieldsOf(line), Fields{"next"});
}

TEST(TextCsvTable, LoadsRowsAndColumns) {
    // Each line feed ends a row, so the empty line counts as a third row with one empty field,
    // while nothing after the last line feed adds another. column() is the width of the widest
    // loaded row.
    CSVParser table("a,b,c\nd\n\n");
    ASSERT_EQ(table.size(), 3u);
    EXPECT_EQ(table.column(), 3u);
    EXPECT_EQ(table.GetAt(0).size(), 3u);
    EXPECT_EQ(table.GetAt(1).size(), 1u);
    EXPECT_EQ(table.GetAt(2, 0), "");
    EXPECT_EQ(CSVParser("x").size(), 1u);
    EXPECT_EQ(CSVParser("").size(), 0u);
    EXPECT_EQ(CSVParser("\n").size(), 1u);

    std::istringstream in("1,2\n3,4,5\n");
    std::string skip;
    std::getline(in, skip);
    std::getline(in, skip); // already read to its end
    CSVParser fromStream;
    // Loading goes back to the start of the stream, otherwise nothing would be left to read here.
    // Two rows per load make four, and row 3 is "3,4,5" again.
    fromStream.LoadFromStream(in);
    fromStream.LoadFromStream(in); // appends behind the rows already held
    EXPECT_EQ(fromStream.size(), 4u);
    EXPECT_EQ(fromStream.column(), 3u);
    EXPECT_EQ(fromStream.GetAt(3, 2), "5");
}

TEST(TextCsvTable, IndexesAndGrowth) {
    CSVParser table;
    // Rows 0 and 1 are created with one empty field each, and row 2 grows to two. Writing a cell
    // does not raise column(), so it stays 0.
    table.SetAt(2, 1, "x");
    ASSERT_EQ(table.size(), 3u);
    EXPECT_EQ(table.column(), 0u);
    EXPECT_EQ(table.GetAt(0).size(), 1u);
    EXPECT_EQ(table.GetAt(2, 0), "");
    EXPECT_EQ(table.GetAt(2, 1), "x");
    try {
        table.GetAt(3);
        FAIL() << "no throw";
    } catch (const CSVParser::Range& e) {
        EXPECT_EQ(e.msg, "Out of row range");
    }
    EXPECT_THROW(table.GetAt(-1, 0), CSVParser::Range);
    // Row 0 exists but has no field 1, so the error comes from the record and has its exception
    // type, not that of the table.
    EXPECT_THROW(table.GetAt(0, 1), CSVLineParser::Range);
    EXPECT_THROW(table.SetAt(-1, 0, "x"), CSVParser::Range);
    // The column must be checked before rows are added, or the table would be left with six rows
    // after the throw.
    EXPECT_THROW(table.SetAt(5, -1, "x"), CSVLineParser::Range);
    EXPECT_EQ(table.size(), 3u); // nothing grew before the throw
    CSVLineParser row("p,q");
    table.SetAt(4, row);
    EXPECT_EQ(table.size(), 5u);
    EXPECT_EQ(table.GetAt(4, 1), "q");
    // GetAt hands out the stored row itself, so this edit changes the table. The table holds its
    // own copy of row, which therefore keeps "p".
    table.GetAt(4).SetAt(0, "changed");
    EXPECT_EQ(table.GetAt(4, 0), "changed");
    EXPECT_EQ(row.GetAt(0), "p");
    // Rows 0, 1 and 3 hold one empty field and are written as bare line feeds; the last row ends
    // with a line feed too.
    EXPECT_EQ(table.GetFullString(), "\n\n,x\n\nchanged,q\n");

    CSVParser copy(table);
    CSVParser assigned;
    assigned = table;
    CSVParser& self = assigned;
    assigned = self; // self-assignment keeps the rows
    // Changing the source after copying would show through if the copies shared its rows.
    table.SetAt(0, 0, "only in the original");
    EXPECT_EQ(copy.GetAt(0, 0), "");
    EXPECT_EQ(assigned.GetFullString(), copy.GetFullString());
}

TEST(TextCsvTable, WriterAndReaderAgree) {
    const std::vector<Fields> rows = {
        {"Device", "Address", "Note"},    {"R1", "10.0.0.1", "core, main"},
        {"S\"2", "", "two\nlines"},       {"", "", ""},
        {"\"", "\"\"", "crlf\r\ninside"}, {"x"},
        {"tab\tand space ", ",", "\r"},
    };
    CSVParser table;
    for (std::size_t r = 0; r < rows.size(); ++r)
        for (std::size_t c = 0; c < rows[r].size(); ++c)
            table.SetAt(static_cast<int>(r), static_cast<int>(c), rows[r][c]);

    const std::string path = vexa::test::TempDir() + "/table.csv";
    ASSERT_TRUE(table.SaveToFile(path));
    std::stringstream stream;
    table.SaveToStream(stream);
    EXPECT_EQ(stream.str(), table.GetFullString());

    CSVParser fromText(table.GetFullString());
    CSVParser fromFile;
    ASSERT_TRUE(fromFile.LoadFromFile(path));
    CSVParser fromStream;
    fromStream.LoadFromStream(stream);
    // All three ways of loading must agree. The single field row "x" stays at one field and is not
    // padded to the width of three.
    for (const CSVParser* back : {&fromText, &fromFile, &fromStream}) {
        ASSERT_EQ(back->size(), rows.size());
        EXPECT_EQ(back->column(), 3u);
        for (std::size_t r = 0; r < rows.size(); ++r)
            EXPECT_EQ(FieldsOf(back->GetAt(static_cast<int>(r))), rows[r]) << "row " << r;
    }
}

TEST(TextCsvTable, Files) {
    CSVParser table;
    ASSERT_TRUE(table.LoadFromFile(std::string(VEXA_TEST_DATA_DIR) + "/text/arp_table.csv"));
    ASSERT_EQ(table.size(), 4u);
    EXPECT_EQ(table.GetAt(1, 2), "core, main");
    EXPECT_EQ(table.GetAt(2, 0), "S\"2");
    // A line break inside quotes is kept as it stands in the file, carriage return included.
    EXPECT_EQ(table.GetAt(2, 2), "two\r\nlines");
    EXPECT_EQ(FieldsOf(table.GetAt(3)), (Fields{"", "", ""}));

    const std::string dir = vexa::test::TempDir() + "/";
    EXPECT_FALSE(table.LoadFromFile(dir + "missing.csv"));
    EXPECT_FALSE(table.LoadFromFile(""));
    EXPECT_EQ(table.size(), 4u); // a failed load keeps the rows
    // A table loaded from a file saves back to it when given no path.
    std::ofstream(dir + "t.csv") << "a,b\n";
    // Loading a file replaces the four rows held before, whereas LoadFromStream appends.
    ASSERT_TRUE(table.LoadFromFile(dir + "t.csv"));
    EXPECT_EQ(table.size(), 1u);
    EXPECT_EQ(table.column(), 3u); // the column count is never lowered
    table.SetAt(1, 0, "c");
    ASSERT_TRUE(table.SaveToFile(""));
    CSVParser back;
    ASSERT_TRUE(back.LoadFromFile(dir + "t.csv"));
    EXPECT_EQ(back.GetFullString(), "a,b\nc\n");

    CSVParser never;
    // A table that was never loaded from or saved to a file has no path to fall back on.
    EXPECT_FALSE(never.SaveToFile(""));
    // Saving does not create the folders in its path.
    EXPECT_FALSE(table.SaveToFile(dir + "no/such/folder.csv"));
}

} // namespace
