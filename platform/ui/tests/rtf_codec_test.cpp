/*
 * Reads RTF or plain text into a document of paragraphs and runs, and checks both that model and
 * what the writer makes of it. Small bodies are wrapped in a common header, parsed, checked,
 * written, parsed again and compared, so a loss on either side shows. Stored files cover code
 * pages and real notes, while broken input must still yield whatever text can be recovered.
 * Expected strings are UTF-8 bytes whatever the source encoding was.
 */
#include "platform/ui/richtext/rtf_reader.h"
#include "platform/ui/richtext/rtf_writer.h"
#include "testing/file_helpers.h"
#include "testing/test_env.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>

namespace vexa::ui::rtf {
namespace {

std::string Fixture(const std::string& name) {
    return vexa::test::ReadFile(VEXA_TEST_DATA_DIR + "/rtf/" + name);
}

// Returns a reference into the document, so the document must outlive its use. A temporary passed
// in lasts only to the end of the full expression.
const rtf::Run& OnlyRun(const Document& doc) {
    EXPECT_EQ(doc.paragraphs.size(), 1u);
    EXPECT_EQ(doc.paragraphs[0].runs.size(), 1u);
    return doc.paragraphs.at(0).runs.at(0);
}

// Supplies the tables the bodies refer to: font 0 is Arial, font 1 is Times New Roman with charset
// 238. The colour table opens with an empty entry, so index 0 means automatic, 1 is red and 2 is
// black.
std::string Wrap(const std::string& body) {
    return "{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl{\\f0\\fswiss\\fcharset0 Arial;}{\\f1\\froman\\fprq2"
           "\\fcharset238 Times New Roman;}}{\\colortbl ;\\red255\\green0\\blue0;\\red0\\green0\\blue0;}" +
           body + "}";
}

// Each document reads to the expected model, and the model survives writing and reading back unchanged.
TEST(RtfCodec, FeaturesRoundTrip) {
    struct Case {
        const char* name;
        std::string body;
        // Runs on the first reading and again on the one after writing, so it may test only what
        // the writer preserves.
        std::function<void(const Document&)> check;
    };
    // Two bodies need decoding by hand. In the skipped destinations, \bin4 takes the next four
    // bytes, {}}}, as raw data, so only the brace after them closes the picture. In the non-ASCII
    // text, -10179 and -8704 are the signed forms of D83D and DE00, a surrogate pair that must
    // join into the single character U+1F600.
    const std::vector<Case> cases = {
        {"half-point size", "\\f0\\fs21 x\\par",
         [](const Document& d) { EXPECT_EQ(OnlyRun(d).props.halfPoints, 21); }},
        {"face, charset and family per run", "\\f1\\fs20 x\\par",
         [](const Document& d) {
             // 0x12 joins the roman family, 0x10, with variable pitch, 2, taken from \froman and
             // \fprq2.
             EXPECT_EQ(OnlyRun(d).props.font, (FontFace{"Times New Roman", 238, 0x12}));
         }},
        {"effects and their 0 forms", "\\b\\i\\ulwave\\strike a\\b0\\i0\\ul0\\strike0 b\\par",
         [](const Document& d) {
             const auto& runs = d.paragraphs.at(0).runs;
             ASSERT_EQ(runs.size(), 2u);
             EXPECT_TRUE(runs[0].props.bold && runs[0].props.italic && runs[0].props.underline &&
                         runs[0].props.strike);
             EXPECT_FALSE(runs[1].props.bold || runs[1].props.italic || runs[1].props.underline ||
                          runs[1].props.strike);
         }},
        {"ulnone", "\\uldb a\\ulnone b\\par",
         [](const Document& d) {
             EXPECT_TRUE(d.paragraphs[0].runs.at(0).props.underline);
             EXPECT_FALSE(d.paragraphs[0].runs.at(1).props.underline);
         }},
        {"automatic versus black", "\\cf0 a\\cf2 b\\cf1 c\\cf9 d\\par",
         [](const Document& d) {
             const auto& runs = d.paragraphs.at(0).runs;
             ASSERT_EQ(runs.size(), 4u);
             EXPECT_EQ(runs[0].props.color, kAutoColor);
             // Black is the value 0 and must stay distinct from kAutoColor, or text set to black
             // would start following the default colour.
             EXPECT_EQ(runs[1].props.color, 0);
             // Red sits in the low byte, as in a COLORREF.
             EXPECT_EQ(runs[2].props.color, 0x0000FF);
             EXPECT_EQ(runs[3].props.color, kAutoColor); // unknown index
         }},
        {"paragraphs, alignment and indents", "\\pard\\qc a\\par\\pard\\qr\\fi-360\\li1080\\ri20 b\\par\\qj c\\par",
         [](const Document& d) {
             ASSERT_EQ(d.paragraphs.size(), 3u);
             EXPECT_EQ(d.paragraphs[0].props.align, kAlignCenter);
             EXPECT_EQ(d.paragraphs[1].props.align, kAlignRight);
             // The start indent is where the first line begins: 1080 - 360 = 720. The offset is
             // how much further in the later lines start, here 360.
             EXPECT_EQ(d.paragraphs[1].props.startIndent, 720);
             EXPECT_EQ(d.paragraphs[1].props.offset, 360);
             EXPECT_EQ(d.paragraphs[1].props.rightIndent, 20);
             // There is no \pard before this paragraph, so \qj has to replace the inherited right
             // alignment.
             EXPECT_EQ(d.paragraphs[2].props.align, kAlignJustify);
             // The body ends in \par, so the last paragraph is marked as closed, and no empty
             // fourth one appears.
             EXPECT_TRUE(d.lastClosed);
         }},
        {"bullet and numbering", "{\\pntext\\f0 1.\\tab}{\\*\\pn\\pnlvlbody\\pnf0\\pnindent0\\pnstart1\\pndec"
                                 "{\\pntxta.}}\\fi-100\\li100 one\\par{\\pntext\\'B7\\tab}\\pard{\\*\\pn\\pnlvlblt"
                                 "{\\pntxtb\\'B7}}x\\par\\pard{\\*\\pn\\pnlvlbody\\pnucltr\\pnstart3}y\\par",
         [](const Document& d) {
             ASSERT_EQ(d.paragraphs.size(), 3u);
             EXPECT_EQ(d.paragraphs[0].Text(), "one"); // \pntext dropped
             EXPECT_EQ(d.paragraphs[0].props.numbering, kArabic);
             EXPECT_EQ(d.paragraphs[0].props.numberingStart, 1);
             // The same sum as for plain indents: \fi-100 with \li100 starts the first line at 0
             // and hangs the rest by 100.
             EXPECT_EQ(d.paragraphs[0].props.offset, 100);
             EXPECT_EQ(d.paragraphs[1].props.numbering, kBullet);
             EXPECT_EQ(d.paragraphs[2].props.numbering, kUpperLetter);
             EXPECT_EQ(d.paragraphs[2].props.numberingStart, 3);
         }},
        {"line, tab and escapes", "a\\line b\\tab c\\{\\}\\\\\\par",
         [](const Document& d) { EXPECT_EQ(OnlyRun(d).text, "a\vb\tc{}\\"); }},
        {"hyperlink field", "{\\field{\\*\\fldinst{HYPERLINK \"\\\\\\\\\\\\\\\\srv\\\\\\\\x\\\\\\\\\\{1\\}\"}}"
                            "{\\fldrslt{\\ul\\cf1 go}}} after\\par",
         [](const Document& d) {
             const auto& runs = d.paragraphs.at(0).runs;
             ASSERT_EQ(runs.size(), 2u);
             EXPECT_EQ(runs[0].text, "go");
             // Two layers of escapes again: the RTF holds eight backslashes before srv, which
             // become four and then two. Before {1} it holds four and an escaped brace, which
             // leaves one backslash and the brace.
             EXPECT_EQ(runs[0].props.link, "\\\\srv\\x\\{1}");
             EXPECT_EQ(runs[1].text, " after");
             // The link ends with the field's group, so the text after it begins a run without a
             // target.
             EXPECT_EQ(runs[1].props.link, "");
         }},
        {"skipped destinations", "{\\*\\unknown zz}{\\pict\\bin4 {}}}}a{\\object{\\objdata 00}}b\\par",
         [](const Document& d) { EXPECT_EQ(OnlyRun(d).text, "ab"); }},
        {"non-ASCII text", "\\u946?\\u-10179?\\u-8704?\\par",
         [](const Document& d) { EXPECT_EQ(OnlyRun(d).text, "\xCE\xB2\xF0\x9F\x98\x80"); }},
        {"empty final paragraph", "a\\par\\par",
         [](const Document& d) {
             // The second \par closes an empty paragraph and does not open a third.
             ASSERT_EQ(d.paragraphs.size(), 2u);
             EXPECT_EQ(d.paragraphs[1].Text(), "");
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Document first = ReadRtf(Wrap(c.body));
        c.check(first);
        const std::string written = WriteRtf(first);
        const Document second = ReadRtf(written);
        c.check(second);
        // The counts are asserted before the loops, since the second document is indexed by the
        // first one's sizes.
        ASSERT_EQ(second.paragraphs.size(), first.paragraphs.size()) << written;
        for (size_t i = 0; i < first.paragraphs.size(); ++i) {
            EXPECT_EQ(second.paragraphs[i].props, first.paragraphs[i].props) << written;
            ASSERT_EQ(second.paragraphs[i].runs.size(), first.paragraphs[i].runs.size()) << written;
            for (size_t r = 0; r < first.paragraphs[i].runs.size(); ++r) {
                EXPECT_EQ(second.paragraphs[i].runs[r].text, first.paragraphs[i].runs[r].text);
                EXPECT_EQ(second.paragraphs[i].runs[r].props, first.paragraphs[i].runs[r].props) << written;
            }
        }
        // The writer keeps to ASCII.
        for (const char ch : written)
            EXPECT_LT(static_cast<unsigned char>(ch), 0x80) << written;
    }
}

TEST(RtfCodec, StoredNoteFixtures) {
    const Document def = ReadRtf(Fixture("default_text.rtf"));
    ASSERT_EQ(def.paragraphs.size(), 1u);
    EXPECT_EQ(def.PlainText(), "");
    // An empty paragraph has no text to carry a font, so the formatting is read from its paragraph
    // mark.
    EXPECT_EQ(def.paragraphs[0].mark.font.face, "Arial");
    EXPECT_EQ(def.paragraphs[0].mark.halfPoints, 20);

    EXPECT_EQ(ReadRtf(Fixture("accent_cp1252.rtf")).PlainText(), "Caf\xC3\xA9 cr\xC3\xA8me \xE2\x82\xAC 5");

    const Document cjk = ReadRtf(Fixture("cjk_note.rtf"));
    EXPECT_EQ(cjk.PlainText(), "\xE7\xBD\x91\xE7\xBB\x9C R1\xE8\xAE\xBE\xE5\xA4\x87");
    const rtf::Run& first = cjk.paragraphs.at(0).runs.at(0);
    // The face name is stored in the font's own code page and must arrive as UTF-8, next to
    // charset 134.
    EXPECT_EQ(first.props.font, (FontFace{"\xE5\xAE\x8B\xE4\xBD\x93", 134, 0x02}));
    EXPECT_EQ(first.props.halfPoints, 21);
    // The face name survives the writer in its own code page.
    EXPECT_EQ(ReadRtf(WriteRtf(cjk)).paragraphs.at(0).runs.at(0).props.font, first.props.font);

    EXPECT_EQ(ReadRtf(Fixture("unicode_fallback.rtf")).PlainText(),
              "A\xE2\x82\xAC"
              "B\xE4\xBD\xA0"
              "C\xF0\x9F\x98\x80\xCE\xB2"
              "D");

    const Document link = ReadRtf(Fixture("link_template.rtf"));
    const rtf::Run& anchor = OnlyRun(link);
    EXPECT_EQ(anchor.text, "Notes {v2}");
    EXPECT_EQ(anchor.props.link, "\\\\srv\\notes\\{v2}\\a b.txt");
    // Blue, since the high byte of the three holds it.
    EXPECT_EQ(anchor.props.color, 0xFF0000);
    EXPECT_TRUE(anchor.props.underline);
}

TEST(RtfCodec, PlainTextInput) {
    // Both \r\n and a lone \n end a paragraph on input, and PlainText joins paragraphs with \r\n.
    const Document doc = ReadRtf("one\r\ntwo\nthree");
    EXPECT_EQ(doc.PlainText(), "one\r\ntwo\r\nthree");
    EXPECT_EQ(ReadRtf("caf\xE9").PlainText(), "caf\xC3\xA9"); // not UTF-8: read as Windows-1252
}

TEST(RtfCodec, DoubleByteLeadPairsWithNextByte) {
    // 0x5C is a trail byte in Shift-JIS: written escaped, it still pairs with its lead byte.
    const Document doc = ReadRtf(
        "{\\rtf1\\ansi\\ansicpg932{\\fonttbl{\\f0\\fcharset128 MS;}}\\f0 \\'95\\\\x\\'83\\'65\\par}");
    // Bytes 95 5C form the first character, so no backslash is left in the text. The x stands
    // alone, and 83 65 form the last character.
    EXPECT_EQ(doc.PlainText(), "\xE8\xA1\xA8x\xE3\x83\x86");
}

TEST(RtfCodec, HostileInputLoadsBestEffort) {
    std::string deep = "{\\rtf1 a";
    // The text inside the deepest group is given up, but the braces must still be counted, so that
    // "b" lands back at the outer level. A reader that called itself for each brace could exhaust
    // the stack here.
    deep += std::string(100000, '{') + "lost" + std::string(100000, '}') + "b\\par}";
    EXPECT_EQ(ReadRtf(deep).PlainText(), "ab");

    const Document huge = ReadRtf("{\\rtf1 \\fs123456789012345678901234567890 x\\par}");
    // The thirty-digit number is limited and does not wrap round to some arbitrary size.
    EXPECT_EQ(OnlyRun(huge).props.halfPoints, 3276);
    EXPECT_EQ(OnlyRun(ReadRtf("{\\rtf1 \\li-99999999999999\\fi99999999999 x\\par}")).text, "x");

    // The byte count runs past the end of the input, so everything after \bin is swallowed. A
    // negative count swallows nothing, and "b" survives.
    EXPECT_EQ(ReadRtf("{\\rtf1 a\\bin99999999 b}").PlainText(), "a");
    EXPECT_EQ(ReadRtf("{\\rtf1 a\\bin-5 b}").PlainText(), "ab");
    // Input that ends inside the font table yields no text, and the half-read face name must not
    // leak into the body.
    EXPECT_EQ(ReadRtf("{\\rtf1{\\fonttbl{\\f0\\fcharset134 Sim").PlainText(), "");
    // Font 7 and colour 3 are not defined, and two groups are never closed, yet the text is kept.
    EXPECT_EQ(ReadRtf("{\\rtf1{\\fonttbl{\\f0 A;}}\\f7\\cf3 unclosed {\\b group").PlainText(), "unclosed group");
    EXPECT_EQ(ReadRtf("{\\rtf1 x\\'").PlainText(), "x");
    EXPECT_EQ(ReadRtf("{\\rtf1 x\\'zz\\u").PlainText(), "x");
    // Only a loaded paragraph is required; what the out-of-range code points turn into is left
    // open.
    EXPECT_EQ(ReadRtf("{\\rtf1 \\u99999999?\\u-99999999?}").paragraphs.size(), 1u);
    // \pict turns the outermost group into a skipped destination, and whatever follows its closing
    // brace is outside the document.
    EXPECT_EQ(ReadRtf("{\\rtf1\\pict}after").PlainText(), "");
}

TEST(RtfCodec, ReadsOffTheMainThread) {
    std::string text;
    std::thread worker([&] { text = ReadRtf(Fixture("accent_cp1252.rtf")).PlainText(); });
    // The join must come before the text is read, as the worker writes to it without a lock.
    worker.join();
    EXPECT_EQ(text, "Caf\xC3\xA9 cr\xC3\xA8me \xE2\x82\xAC 5");
}

TEST(RtfCodec, HyperlinkTarget) {
    EXPECT_EQ(HyperlinkTarget(" HYPERLINK \"http://a/b c\" "), "http://a/b c");
    EXPECT_EQ(HyperlinkTarget("hyperlink http://x \\o \"tip\""), "http://x");
    EXPECT_EQ(HyperlinkTarget("HYPERLINK \"a\\\\b\\\"c\""), "a\\b\"c");
    EXPECT_EQ(HyperlinkTarget("PAGE"), "");
    EXPECT_EQ(HyperlinkTarget("HYPERLINKS x"), "");
}

} // namespace
} // namespace vexa::ui::rtf
