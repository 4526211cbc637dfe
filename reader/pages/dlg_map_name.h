#pragma once
// "Rename Page": asks for a page's new name. OK refuses an empty name, a name with a character a file name
// cannot hold, a name equal to the one the attempt started from, a name another page has and a name a file or
// folder beside the page file already holds; the dialog then stays open with the text selected.

#include "platform/ui/dlg/dialog.h"

#include <string>

class CNetMap;
class INetMapMediator;

class CDlgMapName : public vexa::ui::CDialog {
public:
    static constexpr uint32_t IDD = 3978;
    static constexpr uint32_t IDC_NAME = 1435;
    static constexpr int kMaxNameLength = 64;

    CDlgMapName(CNetMap* map, INetMapMediator* host, const std::string& name,
                vexa::ui::CWnd* parent = nullptr);

    const std::string& GetName() const { return m_name; }

    static void RegisterTemplate();

protected:
    bool OnInitDialog() override;
    void OnOK() override;

private:
    CNetMap* m_pNetMap;       // borrowed: the page renamed
    INetMapMediator* m_pHost; // borrowed: lists the other pages
    std::string m_name;
    std::string m_reference;
};
