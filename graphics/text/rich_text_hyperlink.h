#pragma once
// A hyperlink note: a link text with optional comments above it, and the stored data it opens (device, data
// folder, show command, execution time and a link type), or for other function types one parameter (an
// address, a subnet of the one-IP table). It shows itself as a rich text box (display type 0), a button
// (1) or an icon with the link text beside it (any other value). The comments are stored enciphered.
//
// Records, after the rich-text record: the line text holds link type, link text, device, data folder, show
// command, comments and execution time (no function type, parameters, display or icon type; a note read
// from it shows as a box); the XML holds FunType and the elements of that function type.

#include "graphics/text/rich_hyperlink_font_property.h"
#include "graphics/text/rich_text.h"

#include <map>
#include <memory>
#include <string>
#include <utility>

class CIcon;

namespace vexa::ui {
class Font;
class StringFormat;
} // namespace vexa::ui

using _HYPERLINK_DISPLAY_TYPE = int;
using _enum_ICON_TYPE = int;

class CCompRichTextHyperlink : public CCompRichText {
public:
    // Name to (value type, value); the value types are "int" and "string".
    using FunParams = std::map<std::string, std::pair<std::string, std::string>>;

    CCompRichTextHyperlink();
    // Copies every field; the icon object is never shared, the copy makes its own on its first drawing.
    CCompRichTextHyperlink(const CCompRichTextHyperlink& other);
    CCompRichTextHyperlink& operator=(const CCompRichTextHyperlink& other);
    ~CCompRichTextHyperlink() override;

    bool Load(CRWFileEx& file) override;
    bool LoadXml(CMarkup& xml) override;
    void DoSave(std::ostream& out) override;
    void DoSaveXml(CMarkup& xml) override;
    // The rich-text copy, then the link's stored fields (not the function type, parameters, display or icon
    // type).
    int CopyObject(const CDrawObject* source, bool copyId) override;
    IFontProperty* GetFontProperty() override { return HyperlinkFont(); }
    CHyperlinkRichEditFontProperty* HyperlinkFont() const;

    using CCompRichText::OnDraw;
    void OnDraw(vexa::ui::CDC* dc, double zoom, short mode) override;
    // The picture forms; they draw the same in every pass. The button's pressed look comes from the mouse
    // state when it is drawn: it never asks for a repaint itself.
    void DrawButton(vexa::ui::CDC* dc, double zoom, short mode);
    void DrawIcon(vexa::ui::CDC* dc, double zoom, short mode);
    // The outline size of a text in the font and format.
    vexa::ui::SizeF GetTextBounds(const vexa::ui::Font& font, const vexa::ui::StringFormat& format,
                                  const std::string& text);

    // Box form: the font property's test in the rich edit's coordinates; picture forms: whether the point
    // lies in the text rectangle of the last icon drawing (half-open).
    int IsClickLinkText(vexa::ui::CPoint point, int bottom);

    // ---- fields
    void SetLinkType(int type) { m_nLinkType = type; }
    int GetLinkType() const { return m_nLinkType; }
    void SetLinkText(const std::string& text) { m_strLinkText = text; }
    std::string GetLinkText() const { return m_strLinkText; }
    void SetComments(const std::string& comments) { m_strComments = comments; }
    std::string GetComments() const { return m_strComments; }
    void SetExecTime(const std::string& time) { m_strExecTime = time; }
    std::string GetExecTime() const { return m_strExecTime; }
    void SetDevice(const char* device) { m_strDevice = device ? device : ""; }
    std::string GetDevice() const { return m_strDevice; }
    void SetDataFolder(const char* folder) { m_strDataFolder = folder ? folder : ""; }
    std::string GetDataFolder() const { return m_strDataFolder; }
    void SetShowCommand(const char* command) { m_strShowCommand = command ? command : ""; }
    std::string GetShowCommand() const { return m_strShowCommand; }
    // Also sets the icon type: -1 for the box, 1 for the button, 2 for the icon.
    void SetDisplayType(_HYPERLINK_DISPLAY_TYPE type);
    _HYPERLINK_DISPLAY_TYPE GetDisplayType() const { return m_displayType; }
    void SetIconType(_enum_ICON_TYPE type) { m_iconType = type; }
    _enum_ICON_TYPE GetIconType() const { return m_iconType; }
    // Empty while there is no icon object.
    std::string GetStencilName() const;
    vexa::ui::CPoint GetCenterPoint() const { return m_centerPoint; }
    vexa::ui::RectF GetIconRect() const { return m_iconRect; }
    vexa::ui::RectF GetTextRect() const { return m_textRect; }
    vexa::ui::RectF GetCommentRect() const { return m_commentRect; }

    int GetLinkFunPara(FunParams& params, int& funType, std::string& text) const;
    // Function type 1 takes the stored-data fields from the parameters, stopping at the first one present
    // with an empty value (the font property then keeps its texts).
    void SetLinkFunPara(FunParams params, int funType, std::string text);

private:
    // The font property's texts follow the fields; the text renders again.
    void SyncFontProperty();
    // The icon of the type, made on first use; null when the catalogue has none with an image.
    CIcon* IconOf(_enum_ICON_TYPE type);
    // The frame at the zoom, the pivot, and the text zoom (the zoom at most 1).
    struct Layout {
        vexa::ui::RectF frame;
        vexa::ui::CPoint pivot;
        double textZoom;
    };
    Layout LayoutAt(double zoom) const;
    // The size the font property reports, the default document's when it reports none.
    float ReportedFontSize();

    int m_nLinkType = 0;
    std::string m_strLinkText;
    std::string m_strComments;
    std::string m_strExecTime;
    std::string m_strDevice;
    std::string m_strDataFolder;
    std::string m_strShowCommand;
    std::unique_ptr<CIcon> m_icon;
    _HYPERLINK_DISPLAY_TYPE m_displayType = 2;
    vexa::ui::RectF m_textRect;
    vexa::ui::RectF m_iconRect;
    vexa::ui::RectF m_commentRect;
    vexa::ui::CPoint m_centerPoint;
    _enum_ICON_TYPE m_iconType = 2;
    int m_nFunType = 0;
    FunParams m_funParams;
};
