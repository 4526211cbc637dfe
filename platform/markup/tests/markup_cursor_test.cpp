/*
 * Checks CMarkup as a cursor over a document's elements: finding, entering, leaving, adding and
 * removing them, saving positions, and the text that results. The current position ties the calls
 * together: a search goes forward from the current element, IntoElem needs a current element, and
 * OutOfElem makes the enclosing one current again. Several tests build a document with one object
 * and parse its GetDoc() text with another, so that writing and reading are checked together.
 */
#include "platform/markup/markup.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <string>
#include <vector>

namespace {

// A page-like record: the reader asks for its elements in writer order.
const char* const kRecord = "<Component Type=\"3\">"
                            "<OBJ>OBJ</OBJ><Type>3</Type>"
                            "<ObjectID>17</ObjectID>"
                            "<Unknown>skip me</Unknown>"
                            "<RectLeft>-5</RectLeft>"
                            "<Radian>0.5</Radian>"
                            "<Name>edge</Name>"
                            "</Component>";

TEST(MarkupCursor, SearchPassesOverUnknownAndToleratesMissingElements) {
    CMarkup m(kRecord);
    ASSERT_TRUE(m.FindElem("Component"));
    ASSERT_TRUE(m.IntoElem());

    // top and version start at values the record does not hold for them, so a failed read that
    // wrote anything, even 0, would show.
    int id = 0, left = 0, top = 99, version = 7;
    double radian = 0;
    std::string name;
    EXPECT_TRUE(m.GetData("ObjectID", id));
    EXPECT_EQ(id, 17);
    // "RectLeft" lies beyond the unknown element.
    EXPECT_TRUE(m.GetData("RectLeft", left));
    EXPECT_EQ(left, -5);
    // A missing optional element changes neither the value nor the position...
    EXPECT_FALSE(m.GetData("RectTop", top));
    EXPECT_EQ(top, 99);
    EXPECT_EQ(m.GetTagName(), "RectLeft");
    // ...so the next element is still found.
    EXPECT_TRUE(m.GetData("Radian", radian));
    EXPECT_DOUBLE_EQ(radian, 0.5);
    // An element before the current one is not seen again.
    EXPECT_FALSE(m.GetData("ObjectID", version));
    EXPECT_EQ(version, 7);
    EXPECT_TRUE(m.GetData("Name", name));
    EXPECT_EQ(name, "edge");
    // Name is the last child, so even a search for any element finds nothing more.
    EXPECT_FALSE(m.FindElem());

    // The failed searches above must not have lost the level: leaving it makes Component current,
    // with its attributes readable.
    ASSERT_TRUE(m.OutOfElem());
    EXPECT_EQ(m.GetTagName(), "Component");
    EXPECT_EQ(m.GetAttrib("Type"), "3");
}

// Walks one small tree up and down to pin which element is current after each move, since every
// later search and listing starts from there.
TEST(MarkupCursor, LevelsAndPositions) {
    CMarkup m("<Root><A><A1/><A2>t</A2></A><B x=\"1\" y=\"2\"/><C/></Root>");
    EXPECT_FALSE(m.IntoElem());  // nothing current yet
    EXPECT_FALSE(m.OutOfElem()); // no enclosing element at the top
    ASSERT_TRUE(m.FindElem());
    EXPECT_EQ(m.GetTagName(), "Root");
    EXPECT_FALSE(m.FindElem()); // one root only

    ASSERT_TRUE(m.IntoElem());
    EXPECT_EQ(m.GetTagName(), ""); // no element of the new level is current
    EXPECT_EQ(m.GetElemNames(), (std::vector<std::string>{"A", "B", "C"}));
    ASSERT_TRUE(m.FindElem("A"));
    // The listing starts after the current element: with none current it gave A, B and C, with A
    // current it gives just B and C.
    EXPECT_EQ(m.GetElemNames(), (std::vector<std::string>{"B", "C"}));
    EXPECT_EQ(m.GetTagName(), "A"); // unchanged by the listing
    ASSERT_TRUE(m.SavePos("a"));

    ASSERT_TRUE(m.IntoElem());
    ASSERT_TRUE(m.FindElem("A2"));
    EXPECT_EQ(m.GetData(), "t");
    ASSERT_TRUE(m.OutOfElem());
    EXPECT_EQ(m.GetTagName(), "A");
    // Back in, the element left last is current again.
    ASSERT_TRUE(m.IntoElem());
    EXPECT_EQ(m.GetTagName(), "A2");
    ASSERT_TRUE(m.OutOfElem());

    // B is found because A, not its child A2, is current after OutOfElem.
    ASSERT_TRUE(m.FindElem("B"));
    EXPECT_EQ(m.GetAttribNams(), (std::vector<std::string>{"x", "y"}));
    EXPECT_EQ(m.GetAttribName(1), "y");
    // Attribute positions count from 0, so 2 is one past the end and gives an empty name instead
    // of failing.
    EXPECT_EQ(m.GetAttribName(2), "");
    EXPECT_EQ(m.GetData(), "");

    // B is current here and a forward search could not get back to A; the saved position can. The
    // search for C then passes over B.
    ASSERT_TRUE(m.RestorePos("a"));
    EXPECT_EQ(m.GetTagName(), "A");
    EXPECT_TRUE(m.FindElem("C"));
    EXPECT_FALSE(m.RestorePos("never saved"));

    // Resetting returns to the top level with nothing current, so the listing shows the root
    // rather than its children.
    m.ResetPos();
    EXPECT_EQ(m.GetTagName(), "");
    EXPECT_EQ(m.GetElemNames(), std::vector<std::string>{"Root"});
}

TEST(MarkupCursor, IntoElemWithoutCurrentElementChangesNothing) {
    CMarkup m("<Paths><id>4</id></Paths>");
    ASSERT_TRUE(m.FindElem("Paths"));
    ASSERT_TRUE(m.IntoElem());
    // The refused call must leave the cursor before the first child. Had it moved on or gone down
    // a level, the search for id below would fail.
    EXPECT_FALSE(m.IntoElem()); // already inside, no child current
    int id = 0;
    EXPECT_TRUE(m.GetData("id", id));
    EXPECT_EQ(id, 4);
}

// Writes values at the ends of their ranges and doubles with many digits, then parses the text and
// expects equal values. Twenty decimals give 0.1 twenty significant digits, more than the 17 that
// any double needs to read back exactly.
TEST(MarkupCursor, TypedValuesRoundTrip) {
    const double doubles[] = {0.1, -1234.5678901234567, 3.141592653589793, 1e15 + 0.5, -0.0, 123456789.123};
    const int ints[] = {0, -1, INT_MIN, INT_MAX, -16777216};
    const long long longs[] = {LLONG_MIN, LLONG_MAX, -4294967296LL};

    CMarkup w;
    ASSERT_TRUE(w.AddElem("Root"));
    ASSERT_TRUE(w.IntoElem());
    for (double d : doubles)
        ASSERT_TRUE(w.AddElem("D", d));
    for (int i : ints)
        ASSERT_TRUE(w.AddElem("I", i));
    for (long long l : longs)
        ASSERT_TRUE(w.AddElem("L", l));
    // This is the largest 32-bit unsigned value. It does not fit an int, so it is read back into a
    // long, which must have 64 bits here.
    ASSERT_TRUE(w.AddElem("U", 4294967295u));
    ASSERT_TRUE(w.AddElem("B", 1));

    CMarkup r(w.GetDoc());
    ASSERT_TRUE(r.FindElem("Root"));
    ASSERT_TRUE(r.IntoElem());
    // Elements of the same name are read in the order they were written, because each GetData
    // makes the element it found current and the next search starts after it. v starts at 7, which
    // is in none of the lists, so a read that stored nothing would fail.
    for (double d : doubles) {
        double v = 7;
        ASSERT_TRUE(r.GetData("D", v));
        EXPECT_EQ(v, d);
    }
    for (int i : ints) {
        int v = 7;
        ASSERT_TRUE(r.GetData("I", v));
        EXPECT_EQ(v, i);
    }
    for (long long l : longs) {
        long long v = 7;
        ASSERT_TRUE(r.GetData("L", v));
        EXPECT_EQ(v, l);
    }
    long u = 0;
    ASSERT_TRUE(r.GetData("U", u));
    EXPECT_EQ(u, 4294967295L);
    bool b = false;
    ASSERT_TRUE(r.GetData("B", b));
    EXPECT_TRUE(b);
}

TEST(MarkupCursor, WritesDoublesWithTwentyDecimalsAndIntsInDecimal) {
    CMarkup m;
    ASSERT_TRUE(m.AddElem("Root"));
    ASSERT_TRUE(m.IntoElem());
    ASSERT_TRUE(m.AddElem("Pointsx", 0.1));
    // AddElem makes the new element current, so GetData without a name reads back what was just
    // written. The digits are those of the double nearest to 0.1, rounded at the twentieth
    // decimal.
    EXPECT_EQ(m.GetData(), "0.10000000000000000555");
    ASSERT_TRUE(m.AddElem("Height", -2.5));
    EXPECT_EQ(m.GetData(), "-2.50000000000000000000");
    ASSERT_TRUE(m.AddElem("Big", 1e20));
    // Large values stay in fixed notation, with no exponent.
    EXPECT_EQ(m.GetData(), "100000000000000000000.00000000000000000000");
    ASSERT_TRUE(m.AddElem("Color", -16777216));
    EXPECT_EQ(m.GetData(), "-16777216");
}

TEST(MarkupCursor, ReadsNumbersTheWayTheCLibraryDoes) {
    // One text and what it should give for each type read. In every row asBool equals asInt != 0.
    // The last row shows that the int reading matters: "-1e-400" is zero as a double, but its
    // leading -1 makes the bool true. "1e3" is 1 as an int, since the digits stop at the e, and
    // 1000 as a double.
    struct Case {
        const char* text;
        int asInt;
        double asDouble;
        bool asBool;
    };
    const Case cases[] = {
        {"42", 42, 42.0, true},
        {"  -7xyz", -7, -7.0, true},
        {"+3.75", 3, 3.75, true},
        {"abc", 0, 0.0, false},
        {"", 0, 0.0, false},
        {"true", 0, 0.0, false},
        {"99999999999", INT_MAX, 99999999999.0, true},
        {"-99999999999", INT_MIN, -99999999999.0, true},
        {"1e3", 1, 1000.0, true},
        {"1e400", 1, HUGE_VAL, true},
        {"-1e-400", -1, -0.0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        CMarkup m;
        ASSERT_TRUE(m.AddElem("R"));
        ASSERT_TRUE(m.IntoElem());
        // Three equal elements, one for each typed read below, because every successful GetData
        // moves on to the next.
        ASSERT_TRUE(m.AddElem("V", c.text));
        ASSERT_TRUE(m.AddElem("V", c.text));
        ASSERT_TRUE(m.AddElem("V", c.text));
        // The last V added is current and nothing follows it, so the reads have to start again
        // from the top.
        m.ResetPos();
        ASSERT_TRUE(m.FindElem());
        ASSERT_TRUE(m.IntoElem());
        int i = -1;
        double d = -1;
        // Starts as the opposite of the expected value, so a read that stores nothing cannot pass.
        bool b = !c.asBool;
        ASSERT_TRUE(m.GetData("V", i));
        ASSERT_TRUE(m.GetData("V", d));
        ASSERT_TRUE(m.GetData("V", b));
        EXPECT_EQ(i, c.asInt);
        EXPECT_EQ(d, c.asDouble);
        EXPECT_EQ(b, c.asBool);
    }
}

// Builds a level out of order and checks where each new element lands, then sets attributes on the
// last one added and reads them back from the parsed text.
TEST(MarkupCursor, AddsAfterTheCurrentElement) {
    CMarkup m;
    EXPECT_FALSE(m.AddElem(""));
    ASSERT_TRUE(m.AddElem("Root"));
    EXPECT_FALSE(m.AddElem("Second")); // one root element only
    ASSERT_TRUE(m.IntoElem());
    ASSERT_TRUE(m.AddElem("A", "1"));
    ASSERT_TRUE(m.AddElem("C", std::string("3")));
    // C is current after the additions, so going back to A takes a reset and a new search.
    m.ResetPos();
    ASSERT_TRUE(m.FindElem("Root"));
    ASSERT_TRUE(m.IntoElem());
    ASSERT_TRUE(m.FindElem("A"));
    ASSERT_TRUE(m.AddElem("B", 2)); // between A and C
    // B became current when it was added, so Empty goes right after it and the level ends as A, B,
    // Empty, C.
    ASSERT_TRUE(m.AddNode(CMarkup::kNodeElement, "Empty"));
    EXPECT_FALSE(m.AddNode(8, "comment"));
    // The refused AddNode must leave Empty current, since the attributes set here are looked for
    // on Empty after parsing.
    ASSERT_TRUE(m.SetAttrib("n", 5));
    ASSERT_TRUE(m.AddAttrib("s", "a\"b<"));
    int n = 0;
    EXPECT_TRUE(m.GetAttrib("n", n));
    EXPECT_EQ(n, 5);
    EXPECT_TRUE(m.GetAttrib("missing", n)) << "a missing attribute reads as 0, not as the old value";
    EXPECT_EQ(n, 0);
    // A blank cannot stand in an attribute name, and the name is refused rather than encoded.
    EXPECT_FALSE(m.SetAttrib("bad name", "x"));
    ASSERT_TRUE(m.OutOfElem());
    // Root is current here and is still listed, unlike inside a level, where the listing leaves
    // out the current element.
    EXPECT_EQ(m.GetElemNames(), std::vector<std::string>{"Root"});
    ASSERT_TRUE(m.IntoElem());
    m.ResetPos();
    ASSERT_TRUE(m.FindElem());
    ASSERT_TRUE(m.IntoElem());
    EXPECT_EQ(m.GetElemNames(), (std::vector<std::string>{"A", "B", "Empty", "C"}));

    CMarkup back(m.GetDoc());
    ASSERT_TRUE(back.FindElem("Root"));
    ASSERT_TRUE(back.IntoElem());
    ASSERT_TRUE(back.FindElem("Empty"));
    EXPECT_EQ(back.GetAttrib("s"), "a\"b<");
}

TEST(MarkupCursor, DataKeepsMarkupCharactersAndWhitespace) {
    // Each text tempts a writer or parser to alter it: markup characters, padding, a lone blank, a
    // line feed, quotes, and "]]>", which would end a CDATA section early. All must come back
    // unchanged, both as plain text and with the CDATA flag.
    const std::string texts[] = {"a < b && c > d", "  padded  ", " ",
                                 "line1\nline2",   "]]> inside", "\"q\" 'a'"};
    for (int flags : {0, static_cast<int>(CMarkup::kWithCData)}) {
        CMarkup m;
        ASSERT_TRUE(m.AddElem("Root"));
        ASSERT_TRUE(m.IntoElem());
        for (const std::string& t : texts)
            ASSERT_TRUE(m.AddElem("T", t, flags));
        CMarkup r(m.GetDoc());
        ASSERT_TRUE(r.FindElem());
        ASSERT_TRUE(r.IntoElem());
        for (const std::string& t : texts) {
            std::string v;
            ASSERT_TRUE(r.GetData("T", v));
            EXPECT_EQ(v, t) << "flags " << flags;
        }
    }
}

// A parser reads a raw carriage return in text as a line feed, so text must keep its own; a CDATA section
// cannot hold a reference, so its carriage returns stay raw.
TEST(MarkupCursor, CarriageReturnsInTextComeBack) {
    const std::string texts[] = {"line1\r\nline2\r\n", "lone\rreturn", "\r", "no return"};
    CMarkup m;
    ASSERT_TRUE(m.AddElem("Root"));
    // A parser turns raw line breaks in an attribute value into blanks, so these come back just
    // when they are written as references.
    ASSERT_TRUE(m.SetAttrib("a", "x\r\ny"));
    ASSERT_TRUE(m.IntoElem());
    for (const std::string& t : texts)
        ASSERT_TRUE(m.AddElem("T", t));
    CMarkup r(m.GetDoc());
    ASSERT_TRUE(r.FindElem());
    EXPECT_EQ(r.GetAttrib("a"), "x\r\ny");
    ASSERT_TRUE(r.IntoElem());
    for (const std::string& t : texts) {
        std::string v;
        ASSERT_TRUE(r.GetData("T", v));
        EXPECT_EQ(v, t);
    }
    EXPECT_EQ(CMarkup(r.GetDoc()).GetDoc(), r.GetDoc()) << "a second save writes the same bytes";

    CMarkup withCData;
    ASSERT_TRUE(withCData.AddElem("Root"));
    ASSERT_TRUE(withCData.IntoElem());
    // Checked in the written text and not by reading back, since a parser would turn the raw pair
    // into a single line feed.
    ASSERT_TRUE(withCData.AddElem("C", "a\r\nb", CMarkup::kWithCData));
    EXPECT_NE(withCData.GetDoc().find("<![CDATA[a\r\nb]]>"), std::string::npos) << withCData.GetDoc();
}

TEST(MarkupCursor, SetDataReplacesTextButNotChildElements) {
    CMarkup m("<R><T>old</T><P><C/></P></R>");
    ASSERT_TRUE(m.FindElem());
    ASSERT_TRUE(m.IntoElem());
    ASSERT_TRUE(m.FindElem("T"));
    ASSERT_TRUE(m.SetData("new & more"));
    EXPECT_EQ(m.GetData(), "new & more");
    ASSERT_TRUE(m.FindElem("P"));
    // P holds the element C, so setting text is refused instead of dropping the child.
    EXPECT_FALSE(m.SetData("x"));
    EXPECT_EQ(m.GetData(), ""); // an element with children has no data
}

// A parse in place keeps an element's leading text in the element itself; every reading and writing
// must answer as after a copying parse.
TEST(MarkupCursor, InPlaceParseAnswersAsACopyingParse) {
    const std::string doc = "<R a=\"1\"><T>text</T><E/><W> </W><M>x<C>in</C>y</M><D><!--c-->after</D>"
                            "<X><![CDATA[<raw>]]></X><Y>one<![CDATA[two]]>three</Y><N>-12</N><Z>x<!--c-->y</Z></R>";
    // The text expected for each child of R, in document order so that forward searches reach them
    // all. Text split by a CDATA section or a comment is joined, as in Y and Z, while M gives
    // nothing because it has a child element.
    const struct {
        const char* name;
        std::string text;
    } cases[] = {{"T", "text"}, {"E", ""},       {"W", " "},          {"M", ""},   {"D", "after"},
                 {"X", "<raw>"}, {"Y", "onetwothree"}, {"N", "-12"}, {"Z", "xy"}};
    CMarkup copied(doc);
    CMarkup inPlace;
    ASSERT_TRUE(inPlace.SetDocInPlace(std::string(doc))) << inPlace.GetError();
    EXPECT_EQ(inPlace.GetDoc(), copied.GetDoc());
    for (CMarkup* m : {&copied, &inPlace}) {
        ASSERT_TRUE(m->FindElem("R"));
        ASSERT_TRUE(m->IntoElem());
        for (const auto& c : cases) {
            // A starting value that no element holds shows that the empty texts of E and M are
            // really stored.
            std::string value = "unset";
            ASSERT_TRUE(m->GetData(c.name, value)) << c.name;
            EXPECT_EQ(value, c.text) << c.name;
            EXPECT_EQ(m->GetData(), c.text) << c.name;
        }
        m->ResetPos();
        ASSERT_TRUE(m->FindElem("R") && m->IntoElem());
        int n = 0;
        ASSERT_TRUE(m->GetData("N", n));
        EXPECT_EQ(n, -12);
        // Replacing an element's text leaves neither the old text nor an empty node behind.
        ASSERT_TRUE(m->FindElem("Z"));
        ASSERT_TRUE(m->SetData("new"));
        EXPECT_EQ(m->GetData(), "new");
        // Z is the last child and T the first, so the next edit needs a reset. T, E and W then
        // follow in document order.
        m->ResetPos();
        ASSERT_TRUE(m->FindElem("R") && m->IntoElem() && m->FindElem("T"));
        ASSERT_TRUE(m->SetData(""));
        EXPECT_EQ(m->GetData(), "");
        ASSERT_TRUE(m->FindElem("E"));
        ASSERT_TRUE(m->SetData("filled", CMarkup::kWithCData));
        // A child added under an element holding text comes after the text.
        ASSERT_TRUE(m->FindElem("W"));
        ASSERT_TRUE(m->IntoElem());
        ASSERT_TRUE(m->AddElem("Sub", "s"));
    }
    // Both objects went through the same edits, so equal output shows that the way of parsing
    // leaves no trace in later changes.
    EXPECT_EQ(inPlace.GetDoc(), copied.GetDoc());
    // Setting an empty text leaves the element in place, written like one that had no content.
    EXPECT_NE(copied.GetDoc().find("<T />"), std::string::npos);
    EXPECT_NE(copied.GetDoc().find("<W> <Sub>s</Sub>"), std::string::npos);
}

TEST(MarkupCursor, RemoveElemDropsTheElementAndGoesOnAfterIt) {
    for (bool inPlace : {false, true}) {
        const std::string doc = "<R><A>1</A><!--c--><B><B1/></B><C>3</C><D>4</D></R>";
        CMarkup m;
        ASSERT_TRUE(inPlace ? m.SetDocInPlace(std::string(doc)) : m.SetDoc(doc));
        EXPECT_FALSE(m.RemoveElem()); // nothing current
        ASSERT_TRUE(m.FindElem("R") && m.IntoElem());
        ASSERT_TRUE(m.FindElem("B") && m.IntoElem() && m.FindElem("B1"));
        // Three positions are saved around B: at its child, at B itself and at the enclosing R.
        // Removing B must make the first two unusable, while the third has to survive.
        ASSERT_TRUE(m.SavePos("inside"));
        ASSERT_TRUE(m.OutOfElem());
        ASSERT_TRUE(m.SavePos("at B"));
        ASSERT_TRUE(m.OutOfElem());
        ASSERT_TRUE(m.SavePos("outside"));
        // Going back into R makes B current again, as it was the element last left there, so it is
        // B that the next call removes.
        ASSERT_TRUE(m.IntoElem());
        // The middle element: the one before it becomes current, the comment is passed over.
        ASSERT_TRUE(m.RemoveElem());
        EXPECT_EQ(m.GetTagName(), "A");
        EXPECT_FALSE(m.RestorePos("inside"));
        EXPECT_FALSE(m.RestorePos("at B"));
        ASSERT_TRUE(m.RestorePos("outside"));
        // Entering R from the restored position starts before its first child; otherwise the
        // forward search for A would fail.
        ASSERT_TRUE(m.IntoElem());
        // The first element: none is current, and the search starts again at the level's start.
        ASSERT_TRUE(m.FindElem("A"));
        ASSERT_TRUE(m.RemoveElem());
        EXPECT_EQ(m.GetTagName(), "");
        std::string v;
        ASSERT_TRUE(m.GetData("C", v));
        EXPECT_EQ(v, "3");
        // GetData made C current, so C is what goes. D must still be found afterwards, although no
        // element is left before it.
        ASSERT_TRUE(m.RemoveElem());
        ASSERT_TRUE(m.GetData("D", v));
        EXPECT_EQ(v, "4");
        // The comment is not an element and outlives its neighbours.
        EXPECT_EQ(m.GetDoc(), "<R>\n\t<!--c-->\n\t<D>4</D>\n</R>\n") << "in place " << inPlace;
        // The root too.
        m.ResetPos();
        ASSERT_TRUE(m.FindElem("R"));
        ASSERT_TRUE(m.RemoveElem());
        // Without a root element, nothing is left that counts as a well-formed document.
        EXPECT_FALSE(m.IsWellFormed());
    }
}

TEST(MarkupCursor, EscapeText) {
    EXPECT_EQ(CMarkup::EscapeText("a&b<c>\"d'"), "a&amp;b&lt;c&gt;\"d'");
    // Quotes are replaced just when the flag asks for it, while &, < and > are replaced in both
    // calls.
    EXPECT_EQ(CMarkup::EscapeText("a&b<c>\"d'", CMarkup::kEscapeQuotes), "a&amp;b&lt;c&gt;&quot;d&apos;");
}

} // namespace
