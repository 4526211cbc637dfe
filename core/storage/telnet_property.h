#pragma once

#include "core/storage/jump_box.h"
#include "core/storage/login_script.h"

#include <string>

// How to log in to one device over a terminal connection: the login script (the base), prompts,
// credentials, port and protocol, an optional jump host, the paging-off, enable and configuration
// commands and the command cache settings. A plain value; the passwords are held as given and never
// written anywhere by this record.
class TelnetProperty : public LoginScript {
public:
    TelnetProperty() = default;
    // The host name, enable command and configuration command start empty here; every other member
    // not given keeps its default.
    TelnetProperty(const std::string& username, const std::string& loginPassword,
                   const std::string& enablePassword, const std::string& usernamePrompt,
                   const std::string& passwordPrompt, const std::string& nonPrivilegePrompt,
                   const std::string& privilegePrompt, int port, int passwordInterval,
                   const std::string& page1Cmd, const std::string& enPasswordPrompt);

    std::string GetUsernamePrompt() const { return m_strUsernamePrompt; }
    void SetUsernamePrompt(const std::string& text) { m_strUsernamePrompt = text; }
    std::string GetPasswordPrompt() const { return m_strPasswordPrompt; }
    void SetPasswordPrompt(const std::string& text) { m_strPasswordPrompt = text; }
    std::string GetEnPasswordPrompt() const { return m_strEnPasswordPrompt; }
    void SetEnPasswordPrompt(const std::string& text) { m_strEnPasswordPrompt = text; }
    std::string GetNonPrivilegePrompt() const { return m_strNonPrivilegePrompt; }
    void SetNonPrivilegePrompt(const std::string& text) { m_strNonPrivilegePrompt = text; }
    std::string GetPrivilegePrompt() const { return m_strPrivilegePrompt; }
    void SetPrivilegePrompt(const std::string& text) { m_strPrivilegePrompt = text; }
    std::string GetUsername() const { return m_strUsername; }
    void SetUsername(const std::string& text) { m_strUsername = text; }
    std::string GetLoginPassword() const { return m_strLoginPassword; }
    void SetLoginPassword(const std::string& text) { m_strLoginPassword = text; }
    std::string GetEnablePassword() const { return m_strEnablePassword; }
    void SetEnablePassword(const std::string& text) { m_strEnablePassword = text; }
    int GetPort() const { return m_nPort; }
    void SetRemotePort(int port) { m_nPort = port; }
    bool IsRequireEnable() const { return m_bRequireEnable; }
    void SetRequireEnable(bool require) { m_bRequireEnable = require; }

    // Setting copies the jump host and marks it present; SetJumpBoxNull only clears the mark.
    const JumpBox& GetJumpBox() const { return m_jumpBox; }
    JumpBox& GetJumpBoxEx() { return m_jumpBox; }
    void SetJumpBox(const JumpBox& box) {
        m_jumpBox = box;
        m_bHasJumpBox = true;
    }
    bool HasJumpBox() const { return m_bHasJumpBox; }
    void SetJumpBoxNull() { m_bHasJumpBox = false; }

    int GetProtocol() const { return m_nProtocol; }
    void SetProtocol(int protocol) { m_nProtocol = protocol; }
    std::string GetPage1Cmd() const { return m_strPage1Cmd; }
    void SetPage1Cmd(const std::string& text) { m_strPage1Cmd = text; }
    int GetPasswordInterval() const { return m_nPasswordInterval; }
    void SetPasswordInterval(int interval) { m_nPasswordInterval = interval; }
    int GetCacheTime() const { return m_nCacheTime; }
    void SetCacheTime(int time) { m_nCacheTime = time; }
    int GetCacheCmdType() const { return m_nCacheCmdType; }
    void SetCacheCmdType(int type) { m_nCacheCmdType = type; }
    std::string GetHostName() const { return m_strHostName; }
    void SetHostName(const std::string& text) { m_strHostName = text; }
    bool IsPromptWithHostname() const { return m_bPromptWithHostname; }
    void SetPromptWithHostname(bool with) { m_bPromptWithHostname = with; }
    std::string GetEnableCmd() const { return m_strEnableCmd; }
    void SetEnableCmd(const std::string& text) { m_strEnableCmd = text; }
    std::string GetConfigCmd() const { return m_strConfigCmd; }
    void SetConfigCmd(const std::string& text) { m_strConfigCmd = text; }

private:
    // Matched inside the device's output; without the first letter either case of it matches.
    std::string m_strUsernamePrompt = "sername:";
    std::string m_strPasswordPrompt = "assword:";
    std::string m_strEnPasswordPrompt = "assword:";
    std::string m_strNonPrivilegePrompt = ">";
    std::string m_strPrivilegePrompt = "#";
    std::string m_strUsername;
    std::string m_strLoginPassword;
    std::string m_strEnablePassword;
    int m_nPort = 23;
    bool m_bRequireEnable = true;
    JumpBox m_jumpBox;
    bool m_bHasJumpBox = false;
    int m_nProtocol = 1;
    std::string m_strPage1Cmd = "terminal length 0";
    int m_nPasswordInterval = 0;
    int m_nCacheTime = 0;
    int m_nCacheCmdType = 2;
    std::string m_strHostName;
    bool m_bPromptWithHostname = false;
    std::string m_strEnableCmd = "enable";
    std::string m_strConfigCmd = "config";
};
