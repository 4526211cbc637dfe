#pragma once
// A one-line input box with a caption and a prompt. OK checks, in order: emptiness (leading blanks do not
// count), length in characters, the caller's validator and, when asked, the file-name rules; a refusal tells
// the user with the caller's message and keeps the box open. The wrapper owns a hidden dialog class, so its
// callers need no dialog declarations.

#include <memory>
#include <string>

namespace vexa::ui {
class CWnd;
}

class CInputMessageDlgImpl;

class CInputMessageDlg {
public:
    using Validator = bool (*)(const char* text);

    // maxLength 0 or less: no limit. A validator refusal with an empty invalidMessage shows nothing.
    explicit CInputMessageDlg(const std::string& caption = "Input message",
                              const std::string& prompt = "Message", bool allowEmpty = false,
                              const std::string& emptyMessage = "Please input message!",
                              Validator validator = nullptr,
                              const std::string& invalidMessage = "The input is invalid.", int maxLength = -1,
                              const std::string& tooLongMessage = "The input is too long.",
                              vexa::ui::CWnd* parent = nullptr, const std::string& initialText = {});
    virtual ~CInputMessageDlg();
    CInputMessageDlg(const CInputMessageDlg&) = delete;
    CInputMessageDlg& operator=(const CInputMessageDlg&) = delete;

    // Refuses texts that are no valid file name (the invalid-input message stands for the empty one).
    void SetAllowCheckFile();
    int DoModal();
    // The text, to read after IDOK.
    std::string& MessageStr();

private:
    std::unique_ptr<CInputMessageDlgImpl> m_pImpl;
};
