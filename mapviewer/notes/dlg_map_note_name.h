#pragma once
// The name dialog of a map note: "New Map Note" (mode 0) or "Rename Map Note" (mode 1). OK trims spaces
// and refuses an empty name, an unchanged name when renaming (compared with the name held before the press,
// so a name refused as existing is refused again as unchanged), and a title the page already has (as
// titleTaken answers); the dialog then stays open with the name selected.

#include "platform/ui/dlg/dialog.h"

#include <functional>
#include <string>

class CDlgMapNoteName : public vexa::ui::CDialog {
public:
    static constexpr uint32_t IDD = 4391;
    static constexpr uint32_t IDC_NAME = 1435;
    static constexpr int kMaxNameLength = 64;

    // Whether the page already has a note of that title; none: every title is free.
    using TitleTaken = std::function<bool(const std::string& title)>;

    CDlgMapNoteName(TitleTaken titleTaken, int mode, vexa::ui::CWnd* parent = nullptr);

    void SetName(const std::string& name) { m_name = name; }
    const std::string& GetName() const { return m_name; }

    static void RegisterTemplate();

protected:
    bool OnInitDialog() override;
    void OnOK() override;

private:
    TitleTaken m_titleTaken;
    int m_mode;
    std::string m_name;
    std::string m_previous;
};
