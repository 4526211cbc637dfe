#pragma once
// Message boxes: the type flags and answers keep their numbers; the box itself is a replaceable service so
// every path runs headless with scripted answers.

#include <cstdint>
#include <string>

namespace vexa::ui {

class CWnd;

constexpr uint32_t MB_OK = 0x00;
constexpr uint32_t MB_OKCANCEL = 0x01;
constexpr uint32_t MB_YESNOCANCEL = 0x03;
constexpr uint32_t MB_YESNO = 0x04;
constexpr uint32_t MB_RETRYCANCEL = 0x05;
constexpr uint32_t MB_TYPEMASK = 0x0F;
constexpr uint32_t MB_ICONERROR = 0x10;
constexpr uint32_t MB_ICONSTOP = MB_ICONERROR;
constexpr uint32_t MB_ICONHAND = MB_ICONERROR;
constexpr uint32_t MB_ICONQUESTION = 0x20;
constexpr uint32_t MB_ICONWARNING = 0x30;
constexpr uint32_t MB_ICONEXCLAMATION = MB_ICONWARNING;
constexpr uint32_t MB_ICONINFORMATION = 0x40;
constexpr uint32_t MB_ICONASTERISK = MB_ICONINFORMATION;
constexpr uint32_t MB_ICONMASK = 0xF0;
constexpr uint32_t MB_DEFBUTTON2 = 0x100;

constexpr int IDOK = 1;
constexpr int IDCANCEL = 2;
constexpr int IDABORT = 3;
constexpr int IDRETRY = 4;
constexpr int IDIGNORE = 5;
constexpr int IDYES = 6;
constexpr int IDNO = 7;

struct MessageBoxRequest {
    std::string text;
    std::string caption;
    uint32_t type = MB_OK;
    CWnd* parent = nullptr;

    uint32_t Buttons() const { return type & MB_TYPEMASK; }
    uint32_t Icon() const { return type & MB_ICONMASK; }
};

class MessageBoxService {
public:
    virtual ~MessageBoxService() = default;
    // Shows the box modally and returns the pressed button's answer (IDOK, IDYES ...).
    virtual int Show(const MessageBoxRequest& request) = 0;
};

// The box with an explicit caption (empty: the application's title).
int MessageBox(const std::string& text, const std::string& caption = {}, uint32_t type = MB_OK,
               CWnd* parent = nullptr);
// The box titled with the application's name.
int AfxMessageBox(const std::string& text, uint32_t type = MB_OK);

} // namespace vexa::ui
