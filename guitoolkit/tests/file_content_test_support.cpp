/*
 * Backs the file dialog tests with a scripted callback, which notes what the dialog reports and
 * answers saves from a queue, and with a fixture that has a fresh folder per test. Open shows a
 * file and passes the script as user data, through which the callback finds its way back to it.
 * Key, Char and Type then send window messages straight to the editor.
 */
#include "guitoolkit/tests/file_content_test_support.h"

#include "platform/ui/wnd/input_state.h"
#include "platform/ui/wnd/messages.h"
#include "testing/file_helpers.h"

#include <cstring>
#include <filesystem>

namespace file_content_test {

using namespace vexa::ui;

int CallbackScript::Callback(int code, void* a, void* b, void* c, void* userData) {
    auto& self = *static_cast<CallbackScript*>(userData);
    CallbackCall call;
    call.code = code;
    if (code == 12) {
        // With code 12 a points to a record and not to a path, so this call must be dealt with
        // before a is read as a string.
        const auto& data = *static_cast<ApperceiveData*>(a);
        call.key = data.key;
        call.beforeText = data.beforeText;
        call.lineText = data.lineText;
        self.calls.push_back(call);
        return self.hintAnswer;
    }
    call.path = static_cast<const char*>(a);
    if (b)
        call.text = static_cast<const char*>(b);
    self.calls.push_back(call);
    if (code != 10)
        return 0;
    if (self.fillBuffer)
        std::memset(c, 'x', 260);
    else if (!self.otherPath.empty())
        std::strcpy(static_cast<char*>(c), self.otherPath.c_str());
    // With no answer queued, 0 leaves the writing to the dialog.
    if (self.saveAnswers.empty())
        return 0;
    const int answer = self.saveAnswers.front();
    self.saveAnswers.pop_front();
    return answer;
}

void FileContentTest::SetUp() {
    UiTest::SetUp();
    m_folder = vexa::test::TempPath("file_content");
    // Files left by an aborted run would spoil a test that counts the entries.
    std::filesystem::remove_all(m_folder);
    std::filesystem::create_directories(m_folder);
}

void FileContentTest::TearDown() {
    NoteModifiers(Qt::NoModifier);
    CShowFileContentDlg::DestroyAllModalessDlg();
    UiTest::TearDown();
    std::filesystem::remove_all(m_folder);
}

std::string FileContentTest::File(const std::string& name, const std::string& bytes) {
    const std::string path = m_folder + "/" + name;
    vexa::test::WriteFile(path, bytes);
    return path;
}

CShowFileContentDlg* FileContentTest::Open(const std::string& path, bool editable, bool withCallback) {
    // A refused or missing file leaves the list as it was, so only its growth tells that a dialog
    // opened; the new one is taken from the end.
    const size_t before = CShowFileContentDlg::ModalessDlgs().size();
    CShowFileContentDlg::ShowFileContent(path.c_str(), editable, false, 0, false,
                                         withCallback ? &CallbackScript::Callback : nullptr, &script, nullptr,
                                         false);
    if (CShowFileContentDlg::ModalessDlgs().size() == before)
        return nullptr;
    return CShowFileContentDlg::ModalessDlgs().back();
}

void FileContentTest::Key(CShowFileContentDlg& dlg, uint32_t vk, bool ctrl) {
    NoteModifiers(ctrl ? Qt::ControlModifier : Qt::NoModifier);
    dlg.GetEditCtrl().SendMessage(WM_KEYDOWN, vk, 0);
    NoteModifiers(Qt::NoModifier);
}

void FileContentTest::Char(CShowFileContentDlg& dlg, uint32_t ch) {
    dlg.GetEditCtrl().SendMessage(WM_CHAR, ch, 0);
}

void FileContentTest::Type(CShowFileContentDlg& dlg, const std::string& text) {
    // The cast keeps bytes above 0x7F from turning into huge values by sign extension.
    for (char c : text)
        Char(dlg, static_cast<unsigned char>(c));
}

} // namespace file_content_test
