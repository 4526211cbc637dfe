#pragma once
// A property sheet whose own window and every page are given one font face and point size as they are
// built, so a sheet looks the same whatever its pages were designed with; its buttons get fixed English
// captions ("OK", "Cancel", "Help", "&Apply").

#include "platform/ui/dlg/property_sheet.h"

#include <string>

class CPropertySheet4Font : public vexa::ui::CPropertySheet {
public:
    CPropertySheet4Font();
    CPropertySheet4Font(const char* caption, vexa::ui::CWnd* parent = nullptr, uint32_t firstPage = 0);
    ~CPropertySheet4Font() override = default;

    // A non-null face replaces the face, a size above 0 the point size; other values keep each window's.
    void SetTemplateFont(const char* face, short size);
    const std::string& GetFaceName() const { return m_strFaceName; }
    int GetPointSize() const { return m_nPointSize; }

protected:
    QWidget* CreateWidget(QWidget* parent) override;
    bool OnInitDialog() override;
    // Gives the window the sheet's face and size where they are set.
    void SetDlgTemplateFont(QWidget* window) const;

private:
    std::string m_strFaceName;
    int m_nPointSize = -1;
};
