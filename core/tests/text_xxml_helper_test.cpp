/*
 * Checks an XML helper that reads and writes element text and attributes by blank-separated paths,
 * by XPath or from a node in hand. Path setters create missing elements, while reading and
 * deleting create none. Values convert between text and int, bool, double or OVGuid2, and a vector
 * is spread over the elements that the last name of the path selects. A lookup that finds nothing
 * gives an empty Node, which the calls tried here answer with failure or another empty Node.
 * Copies of a helper share one document.
 */
#include "core/text/xxml_helper.h"
#include "testing/test_env.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

namespace {

using Node = CXXmlHelper::Node;

TEST(TextXXmlHelper, PathSettersCreateMissingElements) {
    CXXmlHelper x;
    ASSERT_TRUE(x.SetNodeValue("a b c", "x"));
    EXPECT_EQ(x.str(nullptr), "<a><b><c>x</c></b></a>");
    std::string v;
    // Runs of blanks, tabs and outer blanks all separate names in the same way.
    for (const char* path : {"a b c", "a  b\tc", " a b c "}) {
        v.clear();
        EXPECT_TRUE(x.GetNodeValue(path, v)) << path;
        EXPECT_EQ(v, "x");
    }
    EXPECT_FALSE(x.GetNodeValue("a b missing", v));
    // An XML document has a single root element, so a path starting with another name cannot be
    // created.
    EXPECT_FALSE(x.SetNodeValue("other", "second root"));
    EXPECT_EQ(x.str("P:"), "P:<a><b><c>x</c></b></a>");

    EXPECT_FALSE(x.DeleteNode("a nothing"));
    EXPECT_EQ(x.str(nullptr), "<a><b><c>x</c></b></a>"); // nothing created
    EXPECT_TRUE(x.DeleteNode("a b c"));
    // Only the named element goes; its parent stays, though now empty.
    EXPECT_EQ(x.str(nullptr), "<a><b/></a>");
}

TEST(TextXXmlHelper, ValueConversions) {
    CXXmlHelper x;
    ASSERT_TRUE(x.LoadXml("<r><i1>42</i1><i2>0x2A</i2><i3>abc</i3><i4> -0x10</i4>"
                          "<b1>True</b1><b2>1</b2><b3>true</b3><b4>yes</b4>"
                          "<n a=\"abc\" h=\"0x10\"/><mixed>a<x>b</x>c</mixed></r>"));
    Node r = x.GetChildNode(Node(), "r");
    ASSERT_TRUE(r);
    int i = 0;
    EXPECT_TRUE(x.GetNodeValue("r i1", i));
    EXPECT_EQ(i, 42);
    EXPECT_TRUE(x.GetNodeValue("r i2", i));
    EXPECT_EQ(i, 42);
    // A known value, to show that text which is no number fails without touching the variable.
    i = 5;
    EXPECT_FALSE(x.GetNodeValue("r i3", i));
    EXPECT_EQ(i, 5);
    EXPECT_TRUE(x.GetNodeValue(r, "i4", i));
    // A leading blank and a sign are accepted before the hexadecimal prefix.
    EXPECT_EQ(i, -16);

    // True and 1 count as true. Other text, lower-case true included, reads as false and still
    // reports success, so the return value tells only that the element was found and read.
    const std::pair<const char*, bool> bools[] = {{"b1", true}, {"b2", true}, {"b3", false}, {"b4", false}};
    for (const auto& [path, expected] : bools) {
        // Starts as the opposite, so a call that stored nothing would be noticed.
        bool b = !expected;
        EXPECT_TRUE(x.GetNodeValue(r, path, b));
        EXPECT_EQ(b, expected) << path;
    }

    // The node-level attribute read is atoi: never fails for a present attribute.
    Node n = x.GetChildNode(r, "n");
    EXPECT_TRUE(CXXmlHelper::GetAttrValue(n, "a", i));
    EXPECT_EQ(i, 0);
    EXPECT_FALSE(CXXmlHelper::GetAttrValue(n, "missing", i));
    EXPECT_FALSE(CXXmlHelper::GetAttrValue(Node(), "a", i));
    // The path attribute read accepts hexadecimal.
    EXPECT_TRUE(x.GetNodeAttr("r n", "h", i));
    EXPECT_EQ(i, 16);

    std::string text;
    EXPECT_TRUE(x.GetNodeValue(r, "mixed", text));
    EXPECT_EQ(text, "abc"); // all text inside, children included
    EXPECT_FALSE(CXXmlHelper::GetNodeValue(Node(), text));
    EXPECT_FALSE(CXXmlHelper::SetNodeValue(Node(), "x"));
}

TEST(TextXXmlHelper, TypedValuesRoundTrip) {
    CXXmlHelper x;
    Node root = x.CreateNode(Node(), "root");
    ASSERT_TRUE(root);
    ASSERT_TRUE(x.SetNodeValue(root, "d", 3.14159265));
    ASSERT_TRUE(x.SetNodeValue(root, "tenth", 0.1));
    ASSERT_TRUE(x.SetNodeValue(root, "g", OVGuid2(-1234567890123LL)));
    ASSERT_TRUE(x.SetNodeValue(root, "flag", true));
    // Written as a subtraction because 2147483648 does not fit an int, so the lowest value has no
    // literal of its own.
    ASSERT_TRUE(x.SetNodeValue(root, "n", -2147483647 - 1));
    // Doubles keep every digit they need to read back the same (3.14159265, not "3.14159").
    EXPECT_EQ(x.str(nullptr), "<root><d>3.14159265</d><tenth>0.1</tenth><g>-1234567890123</g>"
                              "<flag>True</flag><n>-2147483648</n></root>");

    // A second helper parses the written text, so the values below come from the XML and not from
    // anything the first one holds.
    CXXmlHelper y;
    ASSERT_TRUE(y.LoadXml(x.str(nullptr).c_str()));
    Node r = y.GetChildNode(Node(), "root");
    double d = 0;
    OVGuid2 g;
    bool flag = false;
    int n = 0;
    EXPECT_TRUE(y.GetNodeValue(r, "d", d));
    // Exact comparison is intended: the text has to give back the very same double.
    EXPECT_EQ(d, 3.14159265);
    EXPECT_TRUE(y.GetNodeValue(r, "tenth", d));
    EXPECT_EQ(d, 0.1);
    EXPECT_TRUE(y.GetNodeValue(r, "g", g));
    EXPECT_EQ(static_cast<long long>(g), -1234567890123LL);
    EXPECT_TRUE(y.GetNodeValue(r, "flag", flag));
    EXPECT_TRUE(flag);
    EXPECT_TRUE(y.GetNodeValue(r, "n", n));
    EXPECT_EQ(n, -2147483647 - 1);
}

TEST(TextXXmlHelper, ListsReuseAppendAndRemoveElements) {
    CXXmlHelper x;
    ASSERT_TRUE(x.LoadXml("<list><item>a</item><item k=\"1\">b</item><other/><item>c</item></list>"));
    std::vector<std::string> texts;
    EXPECT_TRUE(x.GetNodeValue("list item", texts));
    EXPECT_EQ(texts, (std::vector<std::string>{"a", "b", "c"}));
    std::vector<std::string> attrs;
    EXPECT_TRUE(x.GetNodeAttr("list item", "k", attrs));
    EXPECT_EQ(attrs, std::vector<std::string>{"1"}); // items without it are skipped

    ASSERT_TRUE(x.SetNodeValue("list item", std::vector<std::string>{"1", "2"}));
    // Values go to existing elements by position, which keeps the attribute of the second. The
    // third item had no value left and was removed, while other is not touched.
    EXPECT_EQ(x.str(nullptr), "<list><item>1</item><item k=\"1\">2</item><other/></list>");
    // Four values for two elements: 7 and 8 reuse them, and 9 and 16 are appended.
    ASSERT_TRUE(x.SetNodeValue("list item", std::vector<int>{7, 8, 9, 0x10}));
    std::vector<int> ints;
    EXPECT_TRUE(x.GetNodeValue("list item", ints));
    EXPECT_EQ(ints, (std::vector<int>{7, 8, 9, 16}));
    ASSERT_TRUE(x.SetNodeAttr("list item", "k", std::vector<int>{5}));
    std::vector<int> ks;
    EXPECT_TRUE(x.GetNodeAttr("list item", "k", ks));
    // The second item carried k="1" until now; reading back only 5 shows that attributes beyond
    // the end of the list do not stay.
    EXPECT_EQ(ks, std::vector<int>{5});

    std::vector<std::string> none;
    EXPECT_FALSE(x.GetNodeValue("list", none)); // one name from the document: no parent
    // With the parent present, finding no element is a success with an empty list.
    EXPECT_TRUE(x.GetNodeValue("list nothing", none));
    EXPECT_TRUE(none.empty());
    CXXmlHelper::NodeList list;
    std::string last = "unchanged";
    EXPECT_FALSE(x.GetNodeList(Node(), "", list, last, false));
    EXPECT_TRUE(list.empty());
}

// An XPath last name may list elements inside one another. Writing an outer one's text or removing it
// takes the inner ones out of the document; they are passed over, never touched after they are gone.
TEST(TextXXmlHelper, ListWritesPassOverElementsAnEarlierWriteRemoved) {
    // The path lists the outer a, the two inside it and the one in b, in document order, and each
    // value belongs to one position. Writing x removes the second and third, so y and z are
    // dropped and w still reaches the fourth; values do not move up. Listed elements without a
    // value are removed, which empties b in the first two cases.
    const struct {
        std::vector<std::string> values;
        const char* expected;
    } cases[] = {
        {{"x"}, "<r><a>x</a><b/></r>"},
        {{"x", "y"}, "<r><a>x</a><b/></r>"},
        {{"x", "y", "z", "w"}, "<r><a>x</a><b><a>w</a></b></r>"},
        {{}, "<r><b/></r>"},
    };
    for (const auto& c : cases) {
        CXXmlHelper x;
        ASSERT_TRUE(x.LoadXml("<r><a><a><a/></a></a><b><a/></b></r>"));
        EXPECT_TRUE(x.SetNodeValue("r .//a", c.values));
        EXPECT_EQ(x.str(nullptr), c.expected) << c.values.size();
    }
    // The parent's own element listed: writing it takes the parent out, so nothing is appended to it.
    CXXmlHelper x;
    ASSERT_TRUE(x.LoadXml("<r><p><q/></p></r>"));
    EXPECT_TRUE(x.SetNodeValue("r p ..", std::vector<std::string>{"x", "y"}));
    EXPECT_EQ(x.str(nullptr), "<r>x</r>");
}

TEST(TextXXmlHelper, NodesXPathAndDocumentOrder) {
    CXXmlHelper x;
    ASSERT_TRUE(x.LoadXml("<r><a><a1/><a2/></a><b id=\"2\"/><c>t</c></r>"));
    Node r = x.GetSingleNode("/r");
    ASSERT_TRUE(r);
    // A path name may carry an XPath predicate. A malformed one, as in the check two lines on,
    // gives an empty node and no exception.
    EXPECT_STREQ(x.GetChildNode(r, "b[@id='2']").Name(), "b");
    EXPECT_STREQ(x.GetNodeByXpath(r, "*[2]").Name(), "b");
    EXPECT_FALSE(x.GetChildNode(r, "b[@id="));
    EXPECT_EQ(x.GetNodes("//a/*").size(), 2u);
    EXPECT_TRUE(x.GetNodes("((").empty());

    std::vector<std::string> order;
    // The walk goes to the first child, else to the next sibling, else to that of the nearest
    // ancestor having one, and ends after the last node. Text nodes are visited too.
    for (Node n = r; n; n = x.GetNextSerialNode(n))
        order.push_back(n.IsElement() ? n.Name() : "#text");
    EXPECT_EQ(order, (std::vector<std::string>{"r", "a", "a1", "a2", "b", "c", "#text"}));
    EXPECT_FALSE(x.GetNextSerialNode(Node()));
    EXPECT_STREQ(x.GetNextNode(x.GetChildNode(r, "a")).Name(), "b");
    EXPECT_FALSE(x.GetNextNode(Node()));
    EXPECT_EQ(x.GetParentNode(x.GetChildNode(r, "a")), r);

    EXPECT_TRUE(x.DeleteNode(r, "b"));
    EXPECT_FALSE(x.DeleteNode(r, "b"));
    EXPECT_FALSE(x.DeleteNode(Node()));
    EXPECT_TRUE(x.AppendTextNode(x.GetChildNode(r, "c"), "u"));
    // An empty parent stands for the document itself, where XML allows no text.
    EXPECT_FALSE(x.AppendTextNode(Node(), "beside the root"));
    EXPECT_FALSE(x.CreateNode(r, "bad name"));
    ASSERT_TRUE(x.CreateProcessInstruction("app", "v=\"1\""));
    // The instruction was added after the root, and the appended text follows the old one
    // directly.
    EXPECT_EQ(x.str(nullptr), "<r><a><a1/><a2/></a><c>tu</c></r><?app v=\"1\"?>");
}

TEST(TextXXmlHelper, DocumentsLoadSaveAndShare) {
    CXXmlHelper x;
    ASSERT_TRUE(x.LoadXml("<keep/>"));
    EXPECT_FALSE(x.LoadXml("<broken>"));
    EXPECT_FALSE(x.Load((vexa::test::TempDir() + "/missing.xml").c_str()));
    EXPECT_EQ(x.str(nullptr), "<keep/>"); // a failed load changes nothing

    CXXmlHelper copy = x; // shares the document
    // The change is made through the copy and read through the original.
    ASSERT_TRUE(copy.SetNodeAttr("keep", "n", 3));
    EXPECT_EQ(x.str(nullptr), "<keep n=\"3\"/>");

    std::string path = vexa::test::TempDir() + "/doc.xml";
    ASSERT_TRUE(x.Save(path.c_str()));
    CXXmlHelper y;
    ASSERT_TRUE(y.Load(path.c_str()));
    int n = 0;
    EXPECT_TRUE(y.GetNodeAttr("keep", "n", n));
    EXPECT_EQ(n, 3);
    EXPECT_EQ(x.GetDocument(), copy.GetDocument());

    // A UTF-16 file with its byte-order mark reads as UTF-8 text.
    std::string wide = vexa::test::TempDir() + "/wide.xml";
    {
        std::ofstream out(wide, std::ios::binary);
        // Each hex escape ends at the following '<', which is no hex digit. The units are written
        // in the machine's own byte order, which the leading mark tells the reader.
        const char16_t text[] = u"\xFEFF<r><n>\x00FC</n></r>";
        // Leaves out the terminating zero, which is not part of the document.
        out.write(reinterpret_cast<const char*>(text), sizeof text - sizeof(char16_t));
    }
    ASSERT_TRUE(y.Load(wide.c_str()));
    std::string n16;
    EXPECT_TRUE(y.GetNodeValue("r n", n16));
    // U+00FC takes two bytes in UTF-8.
    EXPECT_EQ(n16, "\xc3\xbc");
}

} // namespace

TEST(MarkupXXmlHelper, DeeplyNestedDocumentsReadWithoutExhaustingTheStack) {
    // Elements nest deeper than a recursive walk of the tree could go.
    constexpr int kDepth = 300000;
    std::string xml;
    for (int i = 0; i < kDepth; ++i)
        xml += "<a>";
    xml += "x";
    for (int i = 0; i < kDepth; ++i)
        xml += "</a>";
    // Parsing, gathering the text from the innermost element and destroying the document each have
    // to cope with all 300000 levels, so none of them may use a stack frame per level.
    CXXmlHelper x;
    ASSERT_TRUE(x.LoadXml(xml.c_str()));
    std::string text;
    ASSERT_TRUE(x.GetNodeValue("a", text));
    EXPECT_EQ(text, "x");
}
