/*
 * Fills a login record from the values a caller supplies and leaves the remaining members to their
 * in-class defaults.
 */
#include "core/storage/telnet_property.h"

// Given texts replace the defaults even when empty, so an empty username prompt does not fall back
// to "sername:". The explicit empty initializers likewise override the defaults "enable" and
// "config".
TelnetProperty::TelnetProperty(const std::string& username, const std::string& loginPassword,
                               const std::string& enablePassword, const std::string& usernamePrompt,
                               const std::string& passwordPrompt, const std::string& nonPrivilegePrompt,
                               const std::string& privilegePrompt, int port, int passwordInterval,
                               const std::string& page1Cmd, const std::string& enPasswordPrompt)
    : m_strUsernamePrompt(usernamePrompt), m_strPasswordPrompt(passwordPrompt),
      m_strEnPasswordPrompt(enPasswordPrompt), m_strNonPrivilegePrompt(nonPrivilegePrompt),
      m_strPrivilegePrompt(privilegePrompt), m_strUsername(username), m_strLoginPassword(loginPassword),
      m_strEnablePassword(enablePassword), m_nPort(port), m_strPage1Cmd(page1Cmd),
      m_nPasswordInterval(passwordInterval), m_strEnableCmd(), m_strConfigCmd() {}
