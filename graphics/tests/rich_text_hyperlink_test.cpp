// Hyperlink notes: display forms, link parameters, copies, both record forms and the picture forms.

#include "comp_test_support.h"
#include "graphics/text/rich_text_hyperlink.h"
#include "platform/ui/gdi/dc.h"
#include "platform/ui/gdi/font.h"
#include "rich_test_support.h"
#include "symbol_test_tree.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

using richtest::RichTest;
using vexa::ui::CDC;
using vexa::ui::CPoint;
using vexa::ui::CRect;
using Params = CCompRichTextHyperlink::FunParams;

// Fixture for notes that may draw an icon: it adds a small icon profile to the rich-text set-up,
// so that drawing the icon form finds a picture and a stencil name.
class HyperlinkTest : public RichTest {
protected:
    // The picture and the profile must be on disk before the icon manager's Init. If Init fails,
    // the fatal assertion keeps the test body from running on missing icons.
    void SetUp() override {
        RichTest::SetUp();
        // An icon for every type the note asks for.
        symbol_test::Put("red30.emf", symbol_test::SymbolRoot() + "Icon/one.emf");
        std::string icons;
        for (const char* type : {"0", "1", "2"})
            icons += std::string("<Icon Type=\"") + type +
                     "\"><IconName>one.emf</IconName><StencilName>Link</StencilName></Icon>";
        vexa::test::WriteFile(symbol_test::SymbolRoot() + "Icon/IconProfile.xml",
                              "<Icons>" + icons + "</Icons>");
        ASSERT_TRUE(CIconManage::Instance()->Init());
    }
    // As a member it is constructed before SetUp and destroyed after the test body, so it brackets
    // everything the test does with the symbol files.
    symbol_test::Reset reset;
};

// Counts recorded lines that contain an image call, so a line counts once however often the text
// occurs in it.
size_t Images(const std::vector<std::string>& lines) {
    return size_t(std::count_if(lines.begin(), lines.end(),
                                [](const std::string& l) { return l.find("DrawImage(") != std::string::npos; }));
}

// A note whose stored fields are all set, shown as a button and linking by parameters.
void Fill(CCompRichTextHyperlink& link) {
    // The values all differ, so a field that ends up in another's place shows. Display type 1
    // differs from a new note's 2, which lets the tests see whether a load or copy changed it.
    link.SetNormalRect(CRect(10, 20, 110, 60));
    link.SetText("text of the box");
    link.SetLinkType(7);
    link.SetLinkText("open the data");
    link.SetComments("private remark");
    std::string time = "2026-12-14 06:00";
    link.SetExecTime(time);
    link.SetDevice("core-1");
    link.SetDataFolder("folder a");
    link.SetShowCommand("show run");
    link.SetDisplayType(1);
}

TEST_F(HyperlinkTest, DisplayTypesChooseTheIconType) {
    CCompRichTextHyperlink link;
    EXPECT_EQ(link.GetType(), 73);
    EXPECT_EQ(link.GetBaseType(), 4);
    EXPECT_EQ(link.GetDisplayType(), 2);
    EXPECT_EQ(link.GetIconType(), 2);
    EXPECT_FALSE(link.GetBackTansparent());
    EXPECT_FALSE(link.GetLineColorNone());
    EXPECT_NE(dynamic_cast<CHyperlinkRichEditFontProperty*>(link.GetFontProperty()), nullptr);
    struct Case {
        int display, icon;
    } cases[] = {{0, -1}, {1, 1}, {2, 2}, {5, 2}};
    // Type 0 has no icon and reports -1. A value outside the known forms, such as 5, is kept as it
    // is but uses icon type 2.
    for (const Case& c : cases) {
        link.SetDisplayType(c.display);
        EXPECT_EQ(link.GetDisplayType(), c.display);
        EXPECT_EQ(link.GetIconType(), c.icon) << c.display;
    }
}

TEST_F(HyperlinkTest, LineTextKeepsTheStoredFieldsAndShowsTheNoteAsABox) {
    CCompRichTextHyperlink link;
    Fill(link);
    link.SetLinkFunPara({{"AdderssUrl", {"string", "http://x"}}}, 2, "open the data");
    const std::string text = comptest::LineText(link);
    // The comments and the box text do not appear in readable form in the record, yet both come
    // back on loading, as checked below.
    EXPECT_EQ(text.find("private"), std::string::npos);
    EXPECT_EQ(text.find("text of the box"), std::string::npos);
    // Each stored field stands on a line of its own behind a '!', in this fixed order.
    EXPECT_NE(text.find("!open the data\n!core-1\n!folder a\n!show run\n!"), std::string::npos);

    CCompRichTextHyperlink back;
    comptest::TextFile file(text);
    ASSERT_TRUE(back.Load(file.file));
    // The source had 1 and a new note has 2, so the 0 can only come from loading this record form.
    EXPECT_EQ(back.GetDisplayType(), 0);
    Params params;
    // Starts at -1 so that the 0 expected below must have been written by the call.
    int funType = -1;
    std::string linkText;
    back.GetLinkFunPara(params, funType, linkText);
    // The line record does not carry the link function: type 2 and its address are gone, while the
    // link text stays.
    EXPECT_EQ(funType, 0);
    EXPECT_TRUE(params.empty());
    EXPECT_EQ(linkText, "open the data");
    EXPECT_EQ(back.GetLinkType(), 7);
    EXPECT_EQ(back.GetComments(), "private remark");
    EXPECT_EQ(back.GetExecTime(), "2026-12-14 06:00");
    EXPECT_EQ(back.GetDevice(), "core-1");
    EXPECT_EQ(back.GetDataFolder(), "folder a");
    EXPECT_EQ(back.GetShowCommand(), "show run");
    EXPECT_EQ(back.GetDrawText()->GetText(), "text of the box");
    EXPECT_EQ(back.HyperlinkFont()->GetLinkText(), "open the data");
    EXPECT_EQ(back.HyperlinkFont()->GetComments(), "private remark");
    // The comment length includes the break before the link text: 14 characters of \"private
    // remark\" plus 1.
    EXPECT_EQ(back.HyperlinkFont()->GetCommentLen(), 15);
}

TEST_F(HyperlinkTest, MalformedLineTextFails) {
    CCompRichTextHyperlink link;
    Fill(link);
    const std::string text = comptest::LineText(link);
    // Finds the start of the note's own block, where link type 7 is followed by the link text. The
    // search runs from the end, so an earlier match in the record is not taken.
    const size_t block = text.rfind("7\n!open");
    ASSERT_NE(block, std::string::npos);
    // The edits count from block: \"7\" and its line break take 2 characters, and with \"!open the
    // data\" and its break 17. The last case cuts the 6 characters of \"[END]\" and its break to
    // insert a line before them.
    struct Case {
        std::string record;
        bool ok;
    } cases[] = {
        {text.substr(0, block) + "x7\n" + text.substr(block + 2), false},                // link type
        {text.substr(0, block) + "7\nopen the data\n" + text.substr(block + 17), false}, // no '!'
        {text.substr(0, block) + "7\n!open the data\n", false},                          // file ends
        {text.substr(0, block) + "7\n!open the data\n[END]\n", true},                    // early end
        {text.substr(0, text.size() - 6) + "extra line\n[END]\n", true},                 // passed over
    };
    for (const Case& c : cases) {
        CCompRichTextHyperlink back;
        comptest::TextFile file(c.record);
        EXPECT_EQ(back.Load(file.file), c.ok) << c.record.substr(block);
    }
}

TEST_F(HyperlinkTest, XmlRebuildsTheParametersOfItsFunctionType) {
    CCompRichTextHyperlink link;
    Fill(link);
    // These five names are the parameters that have a stored field behind them, which is why type
    // 1 can be rebuilt in full from the fields. Their values differ from those of Fill, so old
    // ones would show.
    Params full = {{"LinkTo", {"int", "9"}},
                   {"DeviceName", {"string", "edge-2"}},
                   {"MapFolderName", {"string", "b"}},
                   {"Cmd", {"string", "show ip"}},
                   {"ExecuteTime", {"string", "t1"}}};
    link.SetLinkFunPara(full, 1, "go");
    const std::string xml = comptest::Xml(link);
    EXPECT_EQ(xml.find("private"), std::string::npos);
    EXPECT_EQ(xml.find("text of the box"), std::string::npos);

    CCompRichTextHyperlink back;
    ASSERT_TRUE(comptest::LoadXml(back, xml));
    Params params;
    int funType = -1;
    std::string text;
    back.GetLinkFunPara(params, funType, text);
    EXPECT_EQ(funType, 1);
    EXPECT_EQ(text, "go");
    // Compares names, value types and values, so LinkTo must come back as \"int\" and not as
    // \"string\".
    EXPECT_EQ(params, full);
    EXPECT_EQ(back.GetDisplayType(), 1);
    EXPECT_EQ(back.GetComments(), "private remark");

    // Function type 0 carries no parameters; a record without DisplayType shows a box.
    link.SetLinkFunPara({}, 0, "plain");
    CCompRichTextHyperlink zero;
    ASSERT_TRUE(comptest::LoadXml(zero, comptest::Without(comptest::Xml(link), "DisplayType")));
    zero.GetLinkFunPara(params, funType, text);
    EXPECT_TRUE(params.empty());
    EXPECT_EQ(zero.GetDisplayType(), 0);
    // Passing no parameters left the stored fields alone: the device is still the one set by the
    // type 1 call above.
    EXPECT_EQ(zero.GetDevice(), "edge-2");

    // Every stored field is required for types 0 and 1.
    for (const char* name :
         {"LinkType", "LinkText", "Device", "DataFolder", "ShowCommand", "Comments", "ExecTime"}) {
        // Takes one element out of an otherwise complete record on each pass, so a failure names
        // the field whose absence was accepted.
        CCompRichTextHyperlink missing;
        EXPECT_FALSE(comptest::LoadXml(missing, comptest::Without(comptest::Xml(link), name))) << name;
    }
}

TEST_F(HyperlinkTest, SingleParameterTypesWriteTheirValueOrAnEmptyOne) {
    // The first case gives no parameter: the element is written empty, and loading still has to
    // yield one parameter of type \"string\".
    struct Case {
        int funType;
        const char* element;
        Params given;
        std::string written;
    } cases[] = {
        {2, "AdderssUrl", {}, "<AdderssUrl />"},
        {2, "AdderssUrl", {{"AdderssUrl", {"string", "http://a"}}}, "<AdderssUrl>http://a</AdderssUrl>"},
        {14,
         "OneIpTableSubnet",
         {{"OneIpTableSubnet", {"string", "10.0.0.0/8"}}},
         "<OneIpTableSubnet>10.0.0.0/8</OneIpTableSubnet>"},
    };
    for (const Case& c : cases) {
        CCompRichTextHyperlink link;
        Fill(link);
        link.SetLinkFunPara(c.given, c.funType, "addr");
        const std::string xml = comptest::Xml(link);
        EXPECT_NE(xml.find(c.written), std::string::npos) << xml;
        // These types write their single value instead of the stored fields.
        EXPECT_EQ(xml.find("<Device>"), std::string::npos);
        CCompRichTextHyperlink back;
        // A new note would have 2, so finding 1 after the load shows that the display type was
        // left alone.
        back.SetDisplayType(1);
        ASSERT_TRUE(comptest::LoadXml(back, xml));
        Params params;
        int funType = 0;
        std::string text;
        back.GetLinkFunPara(params, funType, text);
        EXPECT_EQ(funType, c.funType);
        EXPECT_EQ(text, "addr");
        // Checked before the lookup below, because indexing the parameters by name would add a
        // missing entry.
        EXPECT_EQ(params.size(), 1u);
        EXPECT_EQ(params[c.element].first, "string");
        EXPECT_EQ(back.GetDisplayType(), 1); // kept for these types
    }
    // Another function type writes only its number.
    CCompRichTextHyperlink other;
    Fill(other);
    other.SetLinkFunPara({}, 9, "nothing");
    const std::string xml = comptest::Xml(other);
    // Not even the link text is written for such a type, and loading the record has to succeed all
    // the same.
    EXPECT_EQ(xml.find("<LinkText>"), std::string::npos);
    CCompRichTextHyperlink back;
    EXPECT_TRUE(comptest::LoadXml(back, xml));
}

TEST_F(HyperlinkTest, SetLinkFunParaStopsAtAnEmptyValue) {
    CCompRichTextHyperlink link;
    Fill(link);
    // Marks the font property with values that SetLinkFunPara would replace, to see whether it
    // gets that far.
    link.HyperlinkFont()->SetComments("kept");
    link.HyperlinkFont()->SetCommentLen(5);
    link.SetLinkFunPara({{"MapFolderName", {"string", "new folder"}},
                         {"DeviceName", {"string", ""}},
                         {"Cmd", {"string", "new cmd"}},
                         {"LinkTo", {"int", "3"}}},
                        1, "new text");
    // The folder is taken before the empty device name ends the work. The command and link type
    // keep the values from Fill, and the font property stays untouched, but the link text is set
    // nevertheless.
    EXPECT_EQ(link.GetDataFolder(), "new folder");
    EXPECT_EQ(link.GetDevice(), "core-1");
    EXPECT_EQ(link.GetShowCommand(), "show run");
    EXPECT_EQ(link.GetLinkType(), 7);
    EXPECT_EQ(link.GetLinkText(), "new text");
    EXPECT_EQ(link.HyperlinkFont()->GetComments(), "kept");
    EXPECT_EQ(link.HyperlinkFont()->GetCommentLen(), 5);

    link.SetLinkFunPara({{"LinkTo", {"int", "12"}}, {"Cmd", {"string", "c"}}}, 1, "t");
    // The value arrives as text and is stored as a number.
    EXPECT_EQ(link.GetLinkType(), 12);
    EXPECT_EQ(link.GetShowCommand(), "c");
    EXPECT_EQ(link.HyperlinkFont()->GetLinkText(), "t");
    // With no empty value the call runs to its end and resets the font property: new link text, no
    // comments, and a comment length of 1, not 0.
    EXPECT_EQ(link.HyperlinkFont()->GetComments(), "");
    EXPECT_EQ(link.HyperlinkFont()->GetCommentLen(), 1);
}

TEST_F(HyperlinkTest, CopiesTakeTheStoredFieldsButNotTheLinkFunction) {
    CCompRichTextHyperlink source;
    Fill(source);
    source.SetLinkFunPara({{"AdderssUrl", {"string", "u"}}}, 2, "open the data");
    QImage pixels = richtest::White(200, 120);
    CDC dc(&pixels);
    // The icon form is drawn so that the source holds a stencil name; without it the check for an
    // empty name in the constructed copy would prove nothing.
    source.SetDisplayType(2);
    source.OnDraw(&dc, 1.0, 1);
    ASSERT_EQ(source.GetStencilName(), "Link");

    CCompRichTextHyperlink copy;
    EXPECT_EQ(copy.CopyObject(&source, false), 1);
    EXPECT_EQ(copy.GetLinkText(), "open the data");
    EXPECT_EQ(copy.GetComments(), "private remark");
    EXPECT_EQ(copy.GetDevice(), "core-1");
    EXPECT_EQ(copy.GetLinkType(), 7);
    EXPECT_EQ(copy.GetDisplayType(), 2); // its own, not the source's
    EXPECT_EQ(copy.HyperlinkFont()->GetCommentLen(), 15);
    Params params;
    int funType = -1;
    std::string text;
    copy.GetLinkFunPara(params, funType, text);
    // CopyObject leaves the link function at type 0 without parameters, although the source links
    // by type 2.
    EXPECT_EQ(funType, 0);
    EXPECT_TRUE(params.empty());

    CCompRichTextHyperlink constructed(source);
    EXPECT_EQ(constructed.GetStencilName(), ""); // the icon is made again on drawing
    // Each note needs a font property of its own; with a shared one, changing the comments or link
    // text of one note would change the other.
    EXPECT_NE(constructed.HyperlinkFont(), source.HyperlinkFont());
    constructed.GetLinkFunPara(params, funType, text);
    // Copy construction differs from CopyObject here: it takes the function type along.
    EXPECT_EQ(funType, 2);
    EXPECT_EQ(constructed.GetDisplayType(), 2);
}

TEST_F(HyperlinkTest, IconFormSizesTheIconByTheTextZoom) {
    // The icon is 20 wide at zoom 1 and shrinks with smaller zooms, but does not grow beyond 20 at
    // larger ones.
    struct Case {
        double zoom;
        float side;
    } cases[] = {{1.0, 20}, {0.5, 10}, {2.0, 20}};
    for (const Case& c : cases) {
        CCompRichTextHyperlink link;
        link.SetNormalRect(CRect(10, 20, 150, 80));
        link.SetLinkText("link");
        QImage pixels = richtest::White(400, 300);
        CDC dc(&pixels);
        link.OnDraw(&dc, c.zoom, 1);
        const vexa::ui::RectF icon = link.GetIconRect();
        EXPECT_FLOAT_EQ(icon.Width, c.side) << c.zoom;
        EXPECT_FLOAT_EQ(icon.Height, c.side);
        const vexa::ui::RectF frame(float(10 * c.zoom), float(20 * c.zoom), float(140 * c.zoom),
                                    float(60 * c.zoom));
        // Above zoom 1 the content keeps its unzoomed size of 140 by 60, centred in the zoomed
        // frame. At zoom 2 the frame is (20, 40) with 280 by 120, so the content starts at (90,
        // 70).
        const vexa::ui::RectF expected =
            c.zoom > 1 ? vexa::ui::RectF(frame.X + 70, frame.Y + 30, 140, 60) : frame;
        EXPECT_FLOAT_EQ(icon.X, expected.X);
        // The icon sits in the lower left corner: at zoom 2 its top is 70 + 60 - 20 = 110, at zoom
        // 0.5 it is 10 + 30 - 10 = 30.
        EXPECT_FLOAT_EQ(icon.Y, expected.Y + expected.Height - c.side);
        const vexa::ui::RectF text = link.GetTextRect();
        EXPECT_FLOAT_EQ(text.X, icon.X + c.side);
        EXPECT_GT(text.Width, 0);
        EXPECT_EQ(link.GetStencilName(), "Link");
    }
}

TEST_F(HyperlinkTest, IconFormPutsCommentsAboveTheLinkAndHitsOnlyItsText) {
    CCompRichTextHyperlink link;
    link.SetNormalRect(CRect(0, 0, 200, 100));
    link.SetLinkText("link");
    link.SetComments("   ");
    auto rec = CDC::CreateRecording();
    link.OnDraw(rec.get(), 1.0, 2); // the picture forms draw the same in the outline pass
    // The one image is the icon. Comments made of blanks only count as none and leave their
    // rectangle empty.
    EXPECT_EQ(Images(rec->Recorded()), 1u);
    EXPECT_EQ(link.GetCommentRect(), vexa::ui::RectF());

    link.SetComments("  a remark ");
    QImage pixels = richtest::White(300, 200);
    CDC dc(&pixels);
    // The text and comment rectangles are read after this draw, since the new comments have to be
    // laid out first.
    link.OnDraw(&dc, 1.0, 1);
    const vexa::ui::RectF text = link.GetTextRect(), comment = link.GetCommentRect();
    EXPECT_FLOAT_EQ(comment.X, text.X);
    EXPECT_LT(comment.Y, text.Y);
    EXPECT_FLOAT_EQ(comment.Width, 200);
    // The comments get the full width of the box and the height above the icon: 100 - 20 = 80.
    EXPECT_FLOAT_EQ(comment.Height, 80);

    const CRect hit(int(text.X), int(text.Y), int(text.X + text.Width), int(text.Y + text.Height));
    // The left and top edges belong to the link text, the right and bottom edges do not.
    EXPECT_EQ(link.IsClickLinkText(CPoint(hit.left, hit.top), 0), 1);
    EXPECT_EQ(link.IsClickLinkText(CPoint(hit.right, hit.top), 0), 0);
    EXPECT_EQ(link.IsClickLinkText(CPoint(hit.left, hit.bottom), 0), 0);
    EXPECT_EQ(link.GetCenterPoint(), CPoint(100, 50));
}

TEST_F(HyperlinkTest, ButtonFormNeedsAnActiveViewAndHitsNothingWhenNew) {
    CCompRichTextHyperlink link;
    link.SetNormalRect(CRect(0, 0, 100, 40));
    link.SetLinkText("press");
    link.SetDisplayType(1);
    auto rec = CDC::CreateRecording();
    link.OnDraw(rec.get(), 1.0, 1);
    EXPECT_EQ(Images(rec->Recorded()), 0u); // no main frame here
    EXPECT_EQ(link.GetCenterPoint(), CPoint(50, 20));
    // The button has not been drawn with an image, so even its centre (50, 20) is no hit.
    for (CPoint p : {CPoint(0, 0), CPoint(50, 20), CPoint(-1, -1)})
        EXPECT_EQ(link.IsClickLinkText(p, 40), 0);
}

TEST_F(HyperlinkTest, TextBoundsGrowWithTheFont) {
    CCompRichTextHyperlink link;
    const vexa::ui::StringFormat format;
    const vexa::ui::SizeF small = link.GetTextBounds(vexa::ui::Font("Arial", 10), format, "bounds");
    const vexa::ui::SizeF large = link.GetTextBounds(vexa::ui::Font("Arial", 20), format, "bounds");
    EXPECT_GT(small.Width, 0);
    // Doubling the font size should nearly double the width; the factor 1.5 leaves room for
    // rounding and hinting of the glyphs.
    EXPECT_GT(large.Width, small.Width * 1.5f);
    EXPECT_GT(large.Height, small.Height);
    // Empty text has no height either, although the font itself has one.
    EXPECT_EQ(link.GetTextBounds(vexa::ui::Font("Arial", 10), format, ""), vexa::ui::SizeF());
}

} // namespace
