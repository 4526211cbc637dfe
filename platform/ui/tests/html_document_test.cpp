/*
 * Checks the HTML model from markup to view: text is parsed into an element tree, edited through
 * elements and through the document's form and property calls, then written out again as markup
 * for display. Parsing has to end with a usable body even for broken input, and text set on an
 * element has to come back as text, not as tags. Positions given by IndexOf tie the display markup
 * back to the tree.
 */
#include "platform/ui/html/html_document.h"
#include "platform/ui/html/html_element.h"
#include "platform/ui/html/html_reader.h"
#include "platform/ui/html/html_view_markup.h"

#include <gtest/gtest.h>

#include <string>

namespace vexa::ui::html {
namespace {

TEST(HtmlReaderTest, KeepsTreeAttributesAndDecodedText) {
    HtmlDocument doc(R"(<!DOCTYPE html><HTML><head><title>A &amp; B</title>
<style>p { color: red }</style></head>
<body><div ID="header" class="top bar">Path&nbsp;Log <!-- note --></div>
<p id=content data='x&lt;y'>one<br/>two</body></html>)");
    EXPECT_EQ(doc.Title(), "A & B");
    HtmlElement* header = doc.GetElementById("header");
    ASSERT_NE(header, nullptr);
    EXPECT_EQ(header->Tag(), "div");
    EXPECT_TRUE(header->HasClass("bar"));
    EXPECT_FALSE(header->HasClass("to"));
    // The entity becomes U+00A0 and the comment adds nothing, but the ordinary space before it
    // stays.
    EXPECT_EQ(header->InnerText(), "Path\u00A0Log ");
    HtmlElement* content = doc.GetElementById("content");
    ASSERT_NE(content, nullptr);
    EXPECT_EQ(content->GetAttribute("data"), "x<y");
    // A line break reads as a newline in text, while markup writes it back without the slash.
    EXPECT_EQ(content->InnerText(), "one\ntwo");
    EXPECT_EQ(content->InnerHtml(), "one<br>two");
    EXPECT_EQ(content->Parent(), doc.Body());
}

TEST(HtmlReaderTest, BrokenMarkupEndsWithoutLosingText) {
    struct Case {
        const char* markup;
        const char* bodyText;
    };
    // A '<' that starts no tag stays literal, an unknown entity stays as typed, and a number that
    // is no usable character, such as 0 or 99999999, becomes U+FFFD. A tag or comment left open at
    // the end yields no text.
    const Case cases[] = {
        {"<body><b>bold<i>both</b>after", "boldbothafter"},
        {"<body></span>stray end", "stray end"},
        {"<body>a < b and c<3", "a < b and c<3"},
        {"<body><p>one<p>two<ul><li>x<li>y</ul>", "onetwoxy"},
        {"<body>&unknown; &#65;&#x42; &#0; &#99999999;", "&unknown; AB \uFFFD \uFFFD"},
        {"<body><script>if (a < b) document.write('x')</script>text", "if (a < b) document.write('x')text"},
        {"<body><div title=\"unclosed", ""},
        {"<body><!-- never closed", ""},
    };
    for (const Case& c : cases) {
        HtmlDocument doc(c.markup);
        EXPECT_EQ(doc.Body()->InnerText(), c.bodyText) << c.markup;
    }
}

TEST(HtmlReaderTest, DeepNestingIsFlattenedAtTheLimit) {
    std::string markup = "<body>";
    for (int i = 0; i < 5000; ++i)
        markup += "<div>";
    markup += "deep";
    HtmlDocument doc(markup);
    int depth = 0;
    // Follows the last child down from the body; a step into a text node counts too, and the walk
    // stops at the first node without children.
    for (const HtmlElement* e = doc.Body(); !e->Children().empty(); e = e->Children().back().get())
        ++depth;
    EXPECT_LE(depth, kMaxDepth + 1);
    EXPECT_EQ(doc.Body()->InnerText(), "deep");
}

TEST(HtmlElementTest, SetTextIsEscapedAndSetHtmlPassesTheAllowList) {
    HtmlDocument doc("<body><div id='content'></div></body>");
    HtmlElement& content = *doc.GetElementById("content");

    content.SetInnerText("<b>not bold</b> & more");
    EXPECT_EQ(content.InnerHtml(), "&lt;b&gt;not bold&lt;/b&gt; &amp; more");
    ASSERT_EQ(content.Children().size(), 1u);
    EXPECT_TRUE(content.Children()[0]->IsText());

    // Mixes allowed and refused parts: refused tags stay as escaped text, while refused attributes
    // vanish and leave their element in place.
    content.SetInnerHtml("<table><tr><td class=\"acl\" onclick=\"evil()\">x</td></tr></table>"
                         "<script>alert(1)</script><a href=\"javascript:evil()\" data=\"R1\">go</a>"
                         "<a href=\"http://example.com/\">web</a><iframe src=x></iframe>");
    const std::string html = content.InnerHtml();
    EXPECT_NE(html.find("<td class=\"acl\">x</td>"), std::string::npos) << html;
    EXPECT_EQ(html.find("onclick"), std::string::npos) << html;
    EXPECT_NE(html.find("&lt;script&gt;alert(1)&lt;/script&gt;"), std::string::npos) << html;
    // Only the address with the javascript scheme is dropped; the data attribute of the same link
    // stays, so the link can still be identified.
    EXPECT_NE(html.find("<a data=\"R1\">go</a>"), std::string::npos) << html;
    EXPECT_NE(html.find("<a href=\"http://example.com/\">web</a>"), std::string::npos) << html;
    EXPECT_NE(html.find("&lt;iframe src=x&gt;&lt;/iframe&gt;"), std::string::npos) << html;
    // What was escaped reads back as the text it was.
    EXPECT_NE(content.InnerText().find("<script>alert(1)</script>"), std::string::npos);
}

TEST(HtmlElementTest, DisplayEditsOnlyItsDeclaration) {
    HtmlElement e("div");
    e.SetAttribute("style", "color: red; DISPLAY: block");
    EXPECT_TRUE(e.IsDisplayed());
    e.SetDisplay("none");
    EXPECT_FALSE(e.IsDisplayed());
    // The property name is matched without regard to case: the old declaration goes, and the new
    // one follows the others in lower case. An empty value, as below, only removes the
    // declaration.
    EXPECT_EQ(e.GetAttribute("style"), "color: red; display: none;");
    e.SetDisplay("");
    EXPECT_TRUE(e.IsDisplayed());
    EXPECT_EQ(e.GetAttribute("style"), "color: red;");
}

TEST(HtmlDocumentTest, LookupByIdOrNameGivesCollections) {
    HtmlDocument doc(R"(<body><input type=radio name=speed id=r0 value=a>
<input type=radio name=speed value=b><input type=radio name=speed value=c>
<span id=dup>1</span><span id=dup>2</span></body>)");
    EXPECT_EQ(doc.FindAll("speed").size(), 3u);
    EXPECT_EQ(doc.FindAll("dup").size(), 2u);
    EXPECT_EQ(doc.Find("dup")->InnerText(), "1");
    EXPECT_EQ(doc.Find("r0"), doc.FindAll("speed")[0]);
    EXPECT_TRUE(doc.FindAll("").empty());
    EXPECT_TRUE(doc.FindAll("missing").empty());
    const HtmlElement* second = doc.FindAll("dup")[1];
    // Index and element convert both ways; null gives -1 and an index past the end gives null, so
    // callers can test the result.
    EXPECT_EQ(doc.ElementAt(doc.IndexOf(second)), second);
    EXPECT_EQ(doc.IndexOf(nullptr), -1);
    EXPECT_EQ(doc.ElementAt(100000), nullptr);
}

TEST(HtmlDocumentTest, ClicksChangeFormState) {
    HtmlDocument doc(R"(<body><input type=checkbox id=cb indeterminate>
<input type=radio name=g id=a checked><input type=radio name=g id=b>
<select id=s><option>x</option><option value=v2 selected>y</option><option>z</option></select>
<input type=text id=t value=keep></body>)");
    HtmlElement& cb = *doc.Find("cb");
    EXPECT_TRUE(doc.Click(cb));
    EXPECT_TRUE(doc.IsChecked(cb));
    // The first click both checks the box and ends its third state; the second click unchecks it.
    EXPECT_FALSE(doc.IsIndeterminate(cb));
    EXPECT_TRUE(doc.Click(cb));
    EXPECT_FALSE(doc.IsChecked(cb));

    // The two radios share a name, so checking b has to clear a.
    EXPECT_TRUE(doc.Click(*doc.Find("b")));
    EXPECT_FALSE(doc.IsChecked(*doc.Find("a")));
    EXPECT_TRUE(doc.IsChecked(*doc.Find("b")));

    HtmlElement& select = *doc.Find("s");
    EXPECT_EQ(doc.SelectedIndex(select), 1);
    // The value attribute wins over the option's text: y is selected but reads as v2. The third
    // option has no such attribute and reads as its text, z.
    EXPECT_EQ(doc.Value(select), "v2");
    EXPECT_TRUE(doc.Click(*doc.Options(select)[2]));
    EXPECT_EQ(doc.SelectedIndex(select), 2);
    EXPECT_EQ(doc.Value(select), "z");

    // Text fields are not edited by clicks.
    EXPECT_FALSE(doc.Click(*doc.Find("t")));
    EXPECT_EQ(*doc.GetProperty(*doc.Find("t"), "value"), "keep");
}

TEST(HtmlDocumentTest, NamedProperties) {
    HtmlDocument doc("<body><select id=s><option>a</option><option>b</option></select>"
                     "<input id=c type=checkbox><p id=p class=k title=t>x</p></body>");
    HtmlElement& s = *doc.Find("s");
    HtmlElement& c = *doc.Find("c");
    HtmlElement& p = *doc.Find("p");
    // No option is marked as selected, so the index is -1 and not that of the first option.
    EXPECT_EQ(*doc.GetProperty(s, "selectedIndex"), "-1");
    EXPECT_TRUE(doc.SetProperty(s, "selectedIndex", "1"));
    EXPECT_EQ(*doc.GetProperty(s, "value"), "b");
    EXPECT_TRUE(doc.SetProperty(s, "value", "a"));
    EXPECT_EQ(doc.SelectedIndex(s), 0);
    // Text that is no number is refused, and an element that is not a select has no such property
    // at all.
    EXPECT_FALSE(doc.SetProperty(s, "selectedIndex", "x"));
    EXPECT_FALSE(doc.GetProperty(p, "selectedIndex").has_value());

    EXPECT_EQ(*doc.GetProperty(c, "checked"), "false");
    EXPECT_TRUE(doc.SetProperty(c, "checked", "true"));
    EXPECT_EQ(*doc.GetProperty(c, "checked"), "true");

    EXPECT_EQ(*doc.GetProperty(p, "className"), "k");
    EXPECT_EQ(*doc.GetProperty(p, "title"), "t");
    EXPECT_FALSE(doc.GetProperty(p, "align").has_value());
    EXPECT_TRUE(doc.SetProperty(p, "innerText", "<i>"));
    EXPECT_EQ(*doc.GetProperty(p, "innerHTML"), "&lt;i&gt;");
}

TEST(HtmlViewMarkupTest, LinksNameElementsAndNothingRuns) {
    HtmlDocument doc(R"P(<head><style>a.next_hop { color: blue }</style></head><body>
<div id=header>Title</div><a class=next_hop data=R2 href="#" onclick="x()">Go</a>
<script>alert(1)</script><div style="display:none">hidden</div><input type=checkbox id=c checked></body>)P");
    const std::string markup = MarkupForView(doc);
    // The view markup leaves out script text, event attributes and hidden elements, but keeps the
    // style sheet that sets the look.
    EXPECT_EQ(markup.find("alert"), std::string::npos) << markup;
    EXPECT_EQ(markup.find("onclick"), std::string::npos) << markup;
    EXPECT_EQ(markup.find("hidden"), std::string::npos) << markup;
    EXPECT_NE(markup.find("a.next_hop { color: blue }"), std::string::npos) << markup;

    const HtmlElement* anchor = nullptr;
    for (const auto& c : doc.Body()->Children())
        if (c->Tag() == "a")
            anchor = c.get();
    ASSERT_NE(anchor, nullptr);
    const std::string link = "vexa-element:" + std::to_string(doc.IndexOf(anchor));
    // The link's own address is replaced by its element index, so a click in the view can be
    // traced to the element in the tree.
    EXPECT_NE(markup.find("href=\"" + link + "\""), std::string::npos) << markup;
    EXPECT_EQ(ElementIndexFromLink(link), doc.IndexOf(anchor));
    const std::string name = "vexa-element-" + std::to_string(doc.IndexOf(doc.GetElementById("header")));
    EXPECT_NE(markup.find("name=\"" + name + "\">Title"), std::string::npos) << markup;
    EXPECT_EQ(ElementIndexFromAnchorName(name), doc.IndexOf(doc.GetElementById("header")));
    EXPECT_EQ(ElementIndexFromLink("http://x/"), -1);
    // Digits have to run to the end: reading 12 and ignoring the x would name a wrong element.
    EXPECT_EQ(ElementIndexFromLink("vexa-element:12x"), -1);
}

} // namespace
} // namespace vexa::ui::html
