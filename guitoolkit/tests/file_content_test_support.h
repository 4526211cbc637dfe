#pragma once
// A file content viewer under test: files in a private folder, a callback that records its calls and
// answers from a script, and keys sent to the editor as window messages.

#include "guitoolkit/dialogs/file_content_dlg.h"
#include "platform/ui/testing/ui_test_fixture.h"

#include <deque>
#include <string>
#include <vector>

namespace file_content_test {

struct CallbackCall {
    int code = 0;
    std::string path;
    std::string text;
    uint32_t key = 0;
    std::string beforeText;
    std::string lineText;
};

// The callback's script: answers by code (code 10 may also fill the path buffer); 0 when none is queued.
struct CallbackScript {
    std::vector<CallbackCall> calls;
    std::deque<int> saveAnswers;
    std::string otherPath;   // written into the buffer of code 10
    bool fillBuffer = false; // fill all 260 bytes without a terminator
    int hintAnswer = 0;
    static int Callback(int code, void* a, void* b, void* c, void* userData);
};

class FileContentTest : public vexa::ui::testing::UiTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // A file of the folder with the bytes; its path.
    std::string File(const std::string& name, const std::string& bytes);
    // Opens path modeless (not reused) and returns its dialog.
    CShowFileContentDlg* Open(const std::string& path, bool editable, bool withCallback = false);
    static void Key(CShowFileContentDlg& dlg, uint32_t vk, bool ctrl = false);
    static void Char(CShowFileContentDlg& dlg, uint32_t ch);
    static void Type(CShowFileContentDlg& dlg, const std::string& text);

    std::string m_folder;
    CallbackScript script;
};

} // namespace file_content_test
