/*
 * Drives the toolkit's file, text input, message and hyperlink dialogs through queued scripts and
 * checks what they accept, refuse and return. A test queues file answers and scripts on the
 * services, then calls DoModal, which runs the script against the live dialog. Message boxes are
 * recorded, so a refusal can be checked by what it said. Limits count bytes for file paths and
 * UTF-16 units for the input box, and the test texts are chosen to tell these from character
 * counts.
 */
#include "guitoolkit/bridge/gui_toolkit_init.h"
#include "guitoolkit/dialogs/dialog_templates.h"
#include "guitoolkit/dialogs/file_dialog_ex.h"
#include "guitoolkit/dialogs/get_input_text_dlg.h"
#include "guitoolkit/dialogs/hyperlink_dlg.h"
#include "guitoolkit/dialogs/input_message_dlg.h"
#include "guitoolkit/dialogs/message_box_ex_dlg.h"
#include "platform/ui/testing/ui_test_fixture.h"

#include <QLineEdit>
#include <QPlainTextEdit>

#include <string>

namespace {

using vexa::ui::CDialog;
using vexa::ui::FileDialogResult;
using vexa::ui::IDCANCEL;
using vexa::ui::IDOK;

class DialogsTest : public vexa::ui::testing::UiTest {
protected:
    // The base SetUp comes first, so the toolkit is initialised on a prepared fixture. With
    // unscripted boxes allowed, a test can provoke a refusal without queuing an answer for it.
    void SetUp() override {
        UiTest::SetUp();
        InitGuiToolkit();
        services->messageBox.AllowUnscripted(); // the tests read what was asked
    }
    void AnswerFile(const std::string& path) {
        services->fileDialog.answers.push_back(FileDialogResult{IDOK, {path}});
    }
    // The script runs inside DoModal, so it may capture the test's locals by reference.
    void Script(std::function<void(CDialog&)> script) {
        services->dialogs.scripts.push_back(std::move(script));
    }
    // A reference to the live list, which grows through the whole test; a test that counts boxes
    // per case has to clear it first.
    const std::vector<vexa::ui::MessageBoxRequest>& Boxes() const { return services->messageBox.asked; }
};

// A path of n bytes: "/" then letters, with a two-byte character near the start so bytes, not characters,
// are counted.
std::string PathOfBytes(size_t n) {
    // These are 3 bytes for 2 characters, so n must be at least 3, or the subtraction below wraps
    // to a huge count. A path of 259 bytes has 258 characters, so a limit that counted characters
    // would let it through.
    std::string path = "/\xC3\xA9";
    path.append(n - path.size(), 'a');
    return path;
}

TEST_F(DialogsTest, FileDialogAdmitsPathsShorterThanTheLimitInBytes) {
    AnswerFile(PathOfBytes(258));
    CFileDialogEx ok(true, "", "", 6, "", nullptr, 259);
    EXPECT_EQ(ok.DoModal(), IDOK);
    EXPECT_EQ(ok.GetPathName().size(), 258u);
    EXPECT_TRUE(Boxes().empty());

    // The path must stay below the limit: 258 bytes pass, 259 are refused. The refusal turns the
    // file dialog's IDOK into IDCANCEL, so a caller sees it as a cancel.
    AnswerFile(PathOfBytes(259));
    CFileDialogEx refused(true, "", "", 6, "", nullptr, 259);
    EXPECT_EQ(refused.DoModal(), IDCANCEL);
    ASSERT_EQ(Boxes().size(), 1u);
    EXPECT_EQ(Boxes()[0].text, "File path length should not exceed 259 characters.");
    EXPECT_EQ(Boxes()[0].caption, "Warning");
    EXPECT_EQ(Boxes()[0].Buttons(), vexa::ui::MB_OK);

    services->fileDialog.answers.push_back(FileDialogResult{IDCANCEL, {}});
    CFileDialogEx cancelled(true, "", "", 6, "", nullptr, 259);
    EXPECT_EQ(cancelled.DoModal(), IDCANCEL);
    EXPECT_EQ(Boxes().size(), 1u) << "a cancel shows nothing";
}

TEST_F(DialogsTest, FileDialogIteratesAMultipleSelectionThroughTheBase) {
    services->fileDialog.answers.push_back(FileDialogResult{IDOK, {"/maps/a.vexa", "/maps/b.vexa"}});
    CFileDialogEx dlg(true, "", "", vexa::ui::OFN_ALLOWMULTISELECT, "", nullptr, 259);
    ASSERT_EQ(dlg.DoModal(), IDOK);
    std::vector<std::string> seen;
    // GetNextPathName moves pos on to the next path and sets it to 0 after the last one, which
    // ends the loop.
    for (intptr_t pos = dlg.GetStartPosition(); pos;)
        seen.push_back(dlg.GetNextPathName(pos));
    // The outer parentheses keep the preprocessor from taking the comma inside the braces as an
    // argument separator.
    EXPECT_EQ(seen, (std::vector<std::string>{"/maps/a.vexa", "/maps/b.vexa"}));
}

TEST_F(DialogsTest, InputBoxRefusesAsItsChecksSay) {
    // A null message stands for the dialog's own warning about forbidden characters, of which only
    // a part is matched. In those rows invalidMessage is set as well, but it must not be the text
    // shown.
    struct Case {
        const char* name;
        bool fileCheck;
        int maxLength;
        CInputMessageDlg::Validator validator;
        const char* invalidMessage;
        const char* typed;
        const char* message; // "" when the box is refused silently
    };
    auto refuseAll = [](const char*) { return false; };
    const Case cases[] = {
        {"only blanks", false, -1, nullptr, "The input is invalid.", "   ", "Please input message!"},
        {"validator with a message", false, -1, refuseAll, "No such keyword.", "router", "No such keyword."},
        {"validator without a message", false, -1, refuseAll, "", "router", ""},
        {"file-name characters", true, -1, nullptr, "Give a name.", "a/b", nullptr},
        {"file-name bar", true, -1, nullptr, "Give a name.", "a|b", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        services->messageBox.asked.clear();
        CInputMessageDlg dlg("Find Text", "Keyword:", false, "Please input message!", c.validator,
                             c.invalidMessage, c.maxLength);
        if (c.fileCheck)
            dlg.SetAllowCheckFile();
        // Taken before Cancel is pressed, since afterwards the dialog has ended either way.
        bool stayedOpen = false;
        Script([&](CDialog& d) {
            d.SetDlgItemText(IDC_INPUT_EDIT, c.typed);
            d.PressButton(IDOK);
            stayedOpen = !d.IsEnded();
            d.PressButton(IDCANCEL);
        });
        EXPECT_EQ(dlg.DoModal(), IDCANCEL);
        EXPECT_TRUE(stayedOpen);
        if (!c.message) {
            ASSERT_EQ(Boxes().size(), 1u);
            EXPECT_NE(Boxes()[0].text.find("cannot include any of the following characters"),
                      std::string::npos);
            EXPECT_EQ(Boxes()[0].caption, "Orvant Corrin");
        } else if (*c.message) {
            ASSERT_EQ(Boxes().size(), 1u);
            EXPECT_EQ(Boxes()[0].text, c.message);
        } else {
            EXPECT_TRUE(Boxes().empty());
        }
    }
}

TEST_F(DialogsTest, InputBoxLimitsTheEditAndReturnsTheText) {
    CInputMessageDlg dlg("Find Text", "Keyword:", false, "Please input message!", nullptr, "", 5);
    std::string shown;
    Script([&](CDialog& d) {
        EXPECT_EQ(d.GetWindowText(), "Find Text");
        shown = d.GetDlgItemText(IDC_INPUT_PROMPT);
        // The edit starts 2 pixels right of the label, which is as wide as its prompt.
        const QWidget* label = d.GetControl(IDC_INPUT_PROMPT);
        EXPECT_EQ(d.GetControl(IDC_INPUT_EDIT)->x(), label->x() + label->width() + 2);
        // With a limit of 5 the edit already cuts "core-switch" to "core-" when it is set, so OK
        // finds nothing to refuse.
        d.SetDlgItemText(IDC_INPUT_EDIT, "core-switch");
        EXPECT_EQ(d.GetDlgItemText(IDC_INPUT_EDIT), "core-");
        d.PressButton(IDOK);
    });
    ASSERT_EQ(dlg.DoModal(), IDOK);
    EXPECT_EQ(shown, "Keyword:");
    EXPECT_EQ(dlg.MessageStr(), "core-");
    EXPECT_TRUE(Boxes().empty());

    // The blanks around the text come back as typed; the file-name check neither refuses nor trims
    // them.
    CInputMessageDlg named("Name", "Name:");
    named.SetAllowCheckFile();
    Script([](CDialog& d) {
        d.SetDlgItemText(IDC_INPUT_EDIT, "  page 2  ");
        d.PressButton(IDOK);
    });
    ASSERT_EQ(named.DoModal(), IDOK);
    EXPECT_EQ(named.MessageStr(), "  page 2  ");
}

// The limit counts UTF-16 units, as the box's own check does; a character of two units that does not fit
// stays out whole, set or pasted.
TEST_F(DialogsTest, InputBoxLimitKeepsCharactersWhole) {
    const std::string smile = "\xF0\x9F\x98\x80"; // two UTF-16 units
    // With the limit of 3 used below, two smiles need 4 units, and a plain cut at 3 would leave
    // half a pair, so one stays. "ab" leaves room for 1 unit and takes nothing; "a" leaves 2 and
    // takes exactly one smile.
    struct Case {
        const char* what;
        std::string set, pasted, kept;
    } cases[] = {
        {"set past the limit", smile + smile, "", smile},
        {"pasted into one unit of room", "ab", smile, "ab"},
        {"pasted into two units of room", "a", smile + smile, "a" + smile},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CInputMessageDlg dlg("Name", "Name:", false, "Please input message!", nullptr, "", 3);
        Script([&](CDialog& d) {
            d.SetDlgItemText(IDC_INPUT_EDIT, c.set);
            if (!c.pasted.empty()) {
                auto* edit = qobject_cast<QLineEdit*>(d.GetControl(IDC_INPUT_EDIT));
                ASSERT_NE(edit, nullptr);
                // The cursor goes to the end without selecting, so insert adds to the text, as a
                // paste there would, instead of replacing it.
                edit->end(false);
                edit->insert(QString::fromStdString(c.pasted));
            }
            EXPECT_EQ(d.GetDlgItemText(IDC_INPUT_EDIT), c.kept);
            d.PressButton(IDOK);
        });
        ASSERT_EQ(dlg.DoModal(), IDOK);
        EXPECT_EQ(dlg.MessageStr(), c.kept);
    }
}

TEST_F(DialogsTest, TextBoxRefusesEmptyOnlyWithAMessageAndFillsTheWindowWhenReadOnly) {
    CGetInputTextDlg refusing;
    // Setting this message is what switches the empty check on; the accepting dialog below does
    // without it and returns an empty text.
    refusing.SetCheckContentEmpty("Write something.");
    Script([](CDialog& d) {
        d.SetDlgItemText(IDC_TEXT_EDIT, "");
        d.PressButton(IDOK);
        EXPECT_FALSE(d.IsEnded());
        d.SetDlgItemText(IDC_TEXT_EDIT, "line 1\nline 2");
        d.PressButton(IDOK);
    });
    ASSERT_EQ(refusing.DoModal(), IDOK);
    EXPECT_EQ(refusing.GetContent(), "line 1\nline 2");
    ASSERT_EQ(Boxes().size(), 1u);
    EXPECT_EQ(Boxes()[0].text, "Write something.");

    CGetInputTextDlg accepting;
    accepting.SetContent("old", false);
    Script([](CDialog& d) {
        EXPECT_EQ(d.GetDlgItemText(IDC_TEXT_EDIT), "old");
        d.SetDlgItemText(IDC_TEXT_EDIT, "");
        d.PressButton(IDOK);
    });
    ASSERT_EQ(accepting.DoModal(), IDOK);
    EXPECT_EQ(accepting.GetContent(), "");

    CGetInputTextDlg viewer;
    viewer.SetCaption("Log");
    viewer.SetContent("read me", true);
    viewer.SetWindowSize(400, 300);
    // The second argument of SetContent made the text read-only, which hides both buttons and lets
    // the edit fill the client area less 5 pixels on each side, hence width and height minus 10.
    // The client size is read from the dialog because it need not equal the 400 x 300 window.
    Script([](CDialog& d) {
        const vexa::ui::CRect client = d.GetClientRect();
        const QWidget* edit = d.GetControl(IDC_TEXT_EDIT);
        EXPECT_EQ(edit->geometry(), QRect(5, 5, client.Width() - 10, client.Height() - 10));
        EXPECT_TRUE(qobject_cast<const QPlainTextEdit*>(edit)->isReadOnly());
        EXPECT_TRUE(d.GetControl(IDOK)->isHidden());
        EXPECT_TRUE(d.GetControl(IDCANCEL)->isHidden());
        // A read-only box has nothing to accept, so even OK ends it with IDCANCEL.
        d.PressButton(IDOK); // Enter
    });
    EXPECT_EQ(viewer.DoModal(), IDCANCEL);
    EXPECT_EQ(Boxes().size(), 1u);
}

class CountingAction : public IMessageBoxExAction {
public:
    void DoAction() override { ++runs; }
    int runs = 0;
};

TEST_F(DialogsTest, MessageBoxExRunsItsActionWithoutClosing) {
    CountingAction action;
    // The casts give both list entries one type, which the braces need to deduce. In the second
    // pass there is no action: the button must do nothing and leave the box open, so runs is 1
    // after two passes.
    for (IMessageBoxExAction* a :
         {static_cast<IMessageBoxExAction*>(&action), static_cast<IMessageBoxExAction*>(nullptr)}) {
        CMessageBoxExDlg box(MSG_DATA{"Update", "A new version is ready.", "Details", "Install", "Later", a});
        Script([](CDialog& d) {
            EXPECT_EQ(d.GetWindowText(), "Update");
            EXPECT_EQ(d.GetDlgItemText(IDC_MSG_TEXT), "A new version is ready.");
            EXPECT_EQ(d.GetDlgItemText(IDC_MSG_ACTION), "Details");
            EXPECT_EQ(d.GetDlgItemText(IDOK), "Install");
            EXPECT_EQ(d.GetDlgItemText(IDCANCEL), "Later");
            d.PressButton(IDC_MSG_ACTION);
            EXPECT_FALSE(d.IsEnded());
            d.PressButton(IDOK);
        });
        EXPECT_EQ(box.DoModal(), IDOK);
    }
    EXPECT_EQ(action.runs, 1);
}

TEST_F(DialogsTest, HyperlinkBrowseMakesAFileUrl) {
    CHyperlinkDlg dlg;
    dlg.SetURL("http://old");
    AnswerFile("/maps/notes/b.txt");
    Script([](CDialog& d) {
        EXPECT_EQ(d.GetDlgItemText(IDC_HYPERLINK_URL), "http://old");
        d.PressButton(IDC_HYPERLINK_BROWSE);
        EXPECT_EQ(d.GetDlgItemText(IDC_HYPERLINK_URL), "file:///maps/notes/b.txt");
        d.PressButton(IDOK);
    });
    ASSERT_EQ(dlg.DoModal(), IDOK);
    EXPECT_EQ(dlg.GetURL(), "file:///maps/notes/b.txt");
    ASSERT_EQ(services->fileDialog.asked.size(), 1u);
    EXPECT_TRUE(services->fileDialog.asked[0].open);
    EXPECT_EQ(services->fileDialog.asked[0].flags, 6u);

    CHyperlinkDlg windows;
    AnswerFile("C:\\a\\b.txt");
    Script([](CDialog& d) {
        d.PressButton(IDC_HYPERLINK_BROWSE);
        d.PressButton(IDOK);
    });
    ASSERT_EQ(windows.DoModal(), IDOK);
    EXPECT_EQ(windows.GetURL(), "file:///C:/a/b.txt");
}

} // namespace
