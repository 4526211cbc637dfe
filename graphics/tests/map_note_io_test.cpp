// The notes of a page written to its XML file and read back.
#include "graphics/map/map_note_file.h"
#include "graphics/map/map_note_item_property.h"
#include "graphics/map/net_map.h"
#include "map_test_components.h"
#include "testing/file_helpers.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

using vexa::test::TempPath;
using vexa::test::WriteFile;

namespace {

// A braced GUID followed by ".rtf" is the form IsNoteFileName accepts, so a note whose DocName is
// this takes its text from the file of that name.
constexpr const char* kNoteFile = "{0123ABCD-0000-1111-2222-333344445555}.rtf";

class MapNoteFiles : public ::testing::Test {
protected:
    void SetUp() override { maptest::RegisterTestComponents(); }
    void TearDown() override { maptest::ClearTestComponents(); }

    // Reads the page into a new CNetMap, so nothing kept in memory by the saving page can hide a
    // loss in the file. A failed load is reported but the page is still returned, which is why
    // callers check the note pointer before using it.
    static std::unique_ptr<CNetMap> Reopen(const std::string& path) {
        auto map = std::make_unique<CNetMap>();
        map->SetFullName(path);
        EXPECT_TRUE(map->LoadHead());
        EXPECT_TRUE(map->Load());
        return map;
    }
    // The note is allocated here and handed to the page through AddMapNote; the tests never free
    // it themselves.
    static XMapNoteItemProperty* Note(const std::string& title, const std::string& docType,
                                      const std::string& docName, const std::string& content) {
        return new XMapNoteItemProperty{title,   "author", "2021-02-03 04:05:06", docType, docName,
                                        content, false};
    }
};

TEST_F(MapNoteFiles, UnusualTextsSurviveSaveAndReopen) {
    struct Case {
        const char* name;
        std::string title;
        std::string content;
    };
    // The markup case carries "]]>", which would end a CDATA section early, and a closing Content
    // tag, which would end the element if left unescaped. The blank cases catch a reader that
    // drops or trims white space. Titles must differ, since the notes are looked up by title
    // below.
    const Case cases[] = {
        {"non-ASCII", "Überblick 网络 🌐", "Ünïcödé 中文 text — ok"},
        {"markup", "<b>&amp;\"'", "<Content>a & b</Content> ]]> <!-- x -->"},
        {"empty", "e", ""},
        {"spaces only", "   ", "   "},
        {"line breaks only", "lb", "\n\n"},
        {"edge blanks", " padded ", "  \tlead and trail\t  "},
        {"long", "long", std::string(200000, 'x') + "\nend"},
    };
    const std::string path = TempPath("maps/unusual.vexa");
    std::filesystem::create_directories(TempPath("maps"));
    CNetMap map;
    map.SetFullName(path);
    for (const Case& c : cases)
        map.AddMapNote(Note(c.title, "TEXT", "doc", c.content), map.GeMapNoteNum());
    ASSERT_TRUE(map.Save());

    auto back = Reopen(path);
    ASSERT_EQ(back->GeMapNoteNum(), static_cast<int>(std::size(cases)));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const XMapNoteItemProperty* note = back->FindMapNote(c.title);
        ASSERT_NE(note, nullptr);
        EXPECT_EQ(note->Content, c.content);
        EXPECT_EQ(note->Author, "author");
        EXPECT_EQ(note->Time, "2021-02-03 04:05:06");
        EXPECT_EQ(note->DocType, "TEXT");
        EXPECT_EQ(note->DocName, "doc");
    }
}

// A rich-text note keeps its text in its file: a page saved and opened again reads that file, not a copy of
// the text it had when it was last opened.
TEST_F(MapNoteFiles, ARichTextNoteReadsItsFileAfterThePageIsSaved) {
    const std::string path = TempPath("maps/rich.vexa");
    // The note folder is named after the page: rich.vexa keeps its notes under rich_Folders/Notes
    // beside it.
    const std::string noteFile = TempPath("maps/rich_Folders/Notes/") + kNoteFile;
    std::filesystem::create_directories(TempPath("maps"));
    {
        CNetMap map;
        map.SetFullName(path);
        // Content repeats the file name, and the note file does not exist yet, so the page itself
        // carries none of the note's text.
        map.AddMapNote(Note("Overview", "RTF", kNoteFile, kNoteFile), 0);
        ASSERT_TRUE(map.Save());
    }
    WriteFile(noteFile, "{\\rtf1\\ansi first\\par second\\par}");

    auto opened = Reopen(path);
    ASSERT_NE(opened->FindMapNote("Overview"), nullptr);
    // Each \par separates paragraphs as a CR LF pair, and the closing one leaves no break at the
    // end.
    EXPECT_EQ(opened->FindMapNote("Overview")->Content, "first\r\nsecond");
    // At this save the note in memory holds "first\r\nsecond". If the save stored that text
    // instead of the file name, the next opening would show it rather than the rewritten file.
    opened->SetModified(true);
    ASSERT_TRUE(opened->Save());
    // The note's file written anew, as its editor does.
    WriteFile(noteFile, "{\\rtf1\\ansi rewritten\\par}");

    auto again = Reopen(path);
    const XMapNoteItemProperty* note = again->FindMapNote("Overview");
    ASSERT_NE(note, nullptr);
    EXPECT_EQ(note->DocName, kNoteFile);
    EXPECT_EQ(note->Content, "rewritten");
    EXPECT_EQ(note->Content, ReadNoteFileText(noteFile));
}

} // namespace
