// Attachments open only as documents, pictures or text, judged by their content, and only after the user
// said yes; everything else is refused with a message and nothing is asked or opened.
#include "core/storage/vexa_file_system.h"
#include "mapviewer/data/map_data_attachment.h"
#include "platform/ui/testing/ui_test_fixture.h"
#include "testing/file_helpers.h"

#include <filesystem>
#include <string>
#include <vector>

namespace fs = std::filesystem;
using namespace vexa::ui;

namespace {

// Runs the attachment opener on real files in a temporary page folder, with the message box and
// the opening of files replaced by recording services. OpenAttachment gets a page path and a file
// name, finds the folder that belongs to the page, and shows either a Yes/No question or a
// refusal. IsOpenableDocument is the judgement alone, without any box, and takes a full path.
// Answers must be queued before the call that shows the box.
class AttachmentTest : public vexa::ui::testing::UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        // The root is wiped first because copy_file throws when its target already exists. The
        // page file itself is never written: its path is enough to derive the folder.
        const std::string root = vexa::test::TempPath("attach");
        fs::remove_all(root);
        fs::create_directories(root + "/VexaMaps");
        page = root + "/VexaMaps/Core.vexa";
        folder = CVexaFileSystem(page, false).GetSub_ExtDocFolder(true);
        fs::create_directories(folder);
    }
    // A file in the attachment folder with the bytes of source and no execute bit.
    void CopyIn(const std::string& source, const std::string& name) {
        fs::copy_file(source, folder + name);
        // The permissions are replaced, not added to, so a copied program can't be refused merely
        // for its execute bit.
        fs::permissions(folder + name, fs::perms::owner_read | fs::perms::owner_write);
    }

    std::string page, folder;
};

TEST_F(AttachmentTest, OnlyDocumentsPicturesAndTextOpenAfterTheUserSaysYes) {
    vexa::test::Touch(folder + "minutes.txt", "Core-R1 was replaced on Monday.\n");
    vexa::test::Touch(folder + "routes.net", "10.0.0.0/8 via 10.1.1.1\n");
    vexa::test::Touch(folder + "plan.pdf", "%PDF-1.4\n%\xe2\xe3\xcf\xd3\n1 0 obj\n<<>>\nendobj\n");
    // These three are plain characters under a .txt name; their first characters make them a
    // script, a desktop entry and a web page, and so refused.
    vexa::test::Touch(folder + "script.txt", "#!/bin/sh\nrm -rf ~\n");
    vexa::test::Touch(folder + "plain.desktop.txt", "[Desktop Entry]\nExec=sh\n");
    vexa::test::Touch(folder + "page.txt", "<html><body onload=\"x()\"></body></html>");
    // The reverse case: harmless words, refused for the name.
    vexa::test::Touch(folder + "readme.sh", "plain words\n");
    CopyIn("/bin/true", "viewer.pdf");
    CopyIn("/bin/true", "tool");
    const struct {
        const char* name;
        bool opens;
    } cases[] = {
        {"minutes.txt", true},        {"plan.pdf", true},   {"script.txt", false}, {"page.txt", false},
        {"plain.desktop.txt", false}, {"readme.sh", false}, {"viewer.pdf", false}, {"tool", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Both records are emptied for each case, so the counts of one below belong to this file
        // alone.
        services->messageBox.asked.clear();
        services->urlOpen.opened.clear();
        // An accepted file needs a Yes to its question, while a refusal is a plain message that is
        // closed with OK.
        services->messageBox.answers = {c.opens ? IDYES : IDOK};
        EXPECT_EQ(map_data::OpenAttachment(page, c.name), c.opens);
        // This must stop the test on failure, because the first element is read next.
        ASSERT_EQ(services->messageBox.asked.size(), 1u);
        if (c.opens) {
            EXPECT_EQ(services->messageBox.asked[0].Buttons(), static_cast<uint32_t>(MB_YESNO));
            ASSERT_EQ(services->urlOpen.opened.size(), 1u);
            // The name is searched for within the opened text, which may hold the folder as well.
            EXPECT_NE(services->urlOpen.opened[0].find(c.name), std::string::npos);
        } else {
            EXPECT_EQ(services->messageBox.asked[0].text, map_data::NotADocumentText(c.name));
            EXPECT_TRUE(services->urlOpen.opened.empty());
        }
    }
    // A No keeps the file closed.
    services->messageBox.asked.clear();
    services->messageBox.answers = {IDNO};
    EXPECT_FALSE(map_data::OpenAttachment(page, "minutes.txt"));
    EXPECT_TRUE(services->urlOpen.opened.empty());
}

TEST_F(AttachmentTest, TheContentDecidesAndTheNameMayNotClaimMore) {
    // The signature alone is enough content here. A PNG named .jpg passes too, as both name and
    // content say picture.
    vexa::test::Touch(folder + "a.png", "\x89PNG\r\n\x1a\n");
    vexa::test::Touch(folder + "png-named.jpg", "\x89PNG\r\n\x1a\n");
    // An empty file has no content to judge, so its name decides: .txt passes and .sh does not.
    vexa::test::Touch(folder + "empty.txt", "");
    vexa::test::Touch(folder + "empty.sh", "");
    vexa::test::Touch(folder + "words.html", "just words\n");
    vexa::test::Touch(folder + "README", "how to read this map\n");
    vexa::test::Touch(folder + "words.py", "just words\n");
    // An office document is a zip container that only its name tells apart.
    const std::string zip = std::string("PK\x03\x04", 4) + std::string(26, '\0') + "[Content_Types].xml";
    vexa::test::Touch(folder + "report.docx", zip);
    vexa::test::Touch(folder + "bundle.zip", zip);
    CopyIn("/bin/true", "true.txt");
    const struct {
        const char* name;
        bool openable;
    } cases[] = {
        {"a.png", true},       {"png-named.jpg", true}, {"empty.txt", true},   {"empty.sh", false},
        {"words.html", false}, {"report.docx", true},   {"bundle.zip", false}, {"true.txt", false},
        {"README", true},      {"words.py", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(map_data::IsOpenableDocument(folder + c.name), c.openable) << c.name;
}

TEST_F(AttachmentTest, WithoutAPageNothingIsMadeAskedOrOpened) {
    // A pane item whose page has been closed names no page: the current folder is no attachment folder.
    const std::string cwd = vexa::test::TempPath("cwd");
    fs::remove_all(cwd);
    // The file sits where a lookup with an empty page path would land relative to the current
    // folder, so a wrong lookup would find something to open.
    vexa::test::Touch(cwd + "/_Folders/Dosc/notes.txt", "not the page's");
    const fs::path before = fs::current_path();
    fs::current_path(cwd);
    // A Yes stands ready, so a question asked by mistake would go on to open the file and be
    // noticed.
    services->messageBox.answers = {IDYES};
    const bool opened = map_data::OpenAttachment("", "notes.txt");
    // The current folder belongs to the whole process, so it is restored before the checks.
    fs::current_path(before);
    EXPECT_FALSE(opened);
    EXPECT_TRUE(services->messageBox.asked.empty());
    EXPECT_TRUE(services->urlOpen.opened.empty());
}

} // namespace
