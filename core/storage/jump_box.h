#pragma once

#include <string>

// The login of an intermediate host through which a device is reached. Members without a telling
// default are carried as values; nothing in this library reads them.
class JumpBox {
public:
    std::string m_strHost;
    std::string m_strLoginPrompt = "login:";
    std::string m_strPasswordPrompt = "Password:";
    std::string m_strCommandPrompt = "$";
    std::string m_strUsername;
    std::string m_strPassword;
    int m_nPort = 23; // telnet
    int m_nOption1 = 1;
    std::string m_strConfirmQuestion = "(yes/no)?";
    int m_nOption2 = 0;
    std::string m_strExtra1;
    std::string m_strExtra2;
    std::string m_strExtra3;
    std::string m_strExtra4;
};
