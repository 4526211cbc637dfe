/*
 * Builds a formatting toolbar for a rich edit and keeps its boxes and buttons in step with the
 * selection. The constructor registers the resources and binds the commands; Init, called later,
 * sets up the edit, loads the icons and then installs the bar, in that order because the bar's
 * icons depend on what LoadIcons found. Choices in the font, size and colour controls arrive
 * through OnExecute, while the effect and list buttons run bound commands on the edit. Update
 * handlers carry the selection's format back into the controls. The text colour itself is kept in
 * the edit, not here.
 */
#include "guitoolkit/richtext/serial_edit_wrapper.h"

#include "guitoolkit/richtext/font_bar_resources.h"
#include "guitoolkit/richtext/paint_manager_ext.h"
#include "guitoolkit/richtext/serial_edit.h"

#include "platform/ui/app/resources.h"
#include "platform/ui/richtext/rich_edit_types.h"
#include "platform/ui/toolkit/xtp_dialog.h"
#include "platform/ui/toolkit/xtp_image_manager.h"

#include <QFontDatabase>

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>

using namespace vexa::ui;

namespace {

constexpr uint32_t kToolBarStyle = 0x50000100;
constexpr uint32_t kEnmScroll = 0x00000004;
constexpr uint32_t kEnmSelChange = 0x00080000;
constexpr COLORREF kMaskColor = RGB(192, 192, 192);
constexpr const char* kSizes[] = {"8",  "9",  "10", "11", "12", "14", "16", "18",
                                  "20", "22", "24", "26", "28", "36", "48", "72"};

// The installed font families, asked once per process.
const QStringList& FontFamilies() {
    static const QStringList families = QFontDatabase::families();
    return families;
}

// Ties a button to the mask and effect bits of its character format, so that one loop in
// BindCommands can serve all four effects.
struct CharEffect {
    uint32_t id;
    uint32_t mask;
    uint32_t effect;
};
constexpr CharEffect kEffects[] = {{ID_FONT_BAR_BOLD, CFM_BOLD, CFE_BOLD},
                                   {ID_FONT_BAR_ITALIC, CFM_ITALIC, CFE_ITALIC},
                                   {ID_FONT_BAR_UNDERLINE, CFM_UNDERLINE, CFE_UNDERLINE},
                                   {ID_FONT_BAR_STRIKEOUT, CFM_STRIKEOUT, CFE_STRIKEOUT}};

} // namespace

CSerialEditWrapper::CSerialEditWrapper(CSerialEdit& edit, CXTPDialog* dialog, bool hyperlink)
    : m_pDialog(dialog), m_pEdit(&edit), m_bHyperlink(hyperlink) {
    RegisterFontBarResources();
    BindCommands();
}

CSerialEditWrapper::~CSerialEditWrapper() = default;

// The whole text must be a number: "10.5" gives 210, while "", "10pt" and "10,5" give 0. The upper
// limit of 1638 points gives 32760 twips, which still fits a signed 16-bit value.
int32_t CSerialEditWrapper::SizeToTwips(const std::string& text) {
    double points = 0;
    const char* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, points);
    // Written as a negated comparison so that a NaN, which from_chars accepts, is turned down too.
    if (ec != std::errc() || ptr != end || !(points > 0) || points > 1638)
        return 0;
    return static_cast<int32_t>(std::lround(points * 20));
}

// Whole points avoid the floating-point path: 200 gives "10", and 210 gives "10.5".
std::string CSerialEditWrapper::TwipsToPoints(int32_t twips) {
    char text[32];
    if (twips % 20 == 0)
        std::snprintf(text, sizeof text, "%d", twips / 20);
    else
        std::snprintf(text, sizeof text, "%g", twips / 20.0);
    return text;
}

// Without a dialog nothing is set up, m_pToolBar stays null and the result is still 1.
int CSerialEditWrapper::Init(int docked, const std::string& defaultFont) {
    if (!m_pDialog)
        return 1;
    // Both values are read by InstallToolbar: the font preselects an entry in the font box and the
    // docked flag picks the kind of bar.
    m_strDefaultFont = defaultFont;
    m_nDocked = docked;
    m_pEdit->LimitText(lMaxSize);
    m_pEdit->SetEventMask(ENM_CHANGE | kEnmScroll | kEnmSelChange | ENM_LINK);
    m_pEdit->SetOptions(ECOOP_OR, ECO_AUTOWORDSELECTION);
    LoadIcons();
    InstallToolbar();
    if (auto* color = dynamic_cast<CXTPControlPopupColor*>(m_pToolBar->FindControl(ID_FONT_BAR_TEXT_COLOR)))
        color->SetColor(m_pEdit->GetTextColor());
    m_pToolBar->UpdateControls();
    m_pDialog->UpdateData(false);
    m_pDialog->Invalidate();
    return 1;
}

// Face and size go in as two formats, each with a mask for its own field, so neither call touches
// the other's value.
void CSerialEditWrapper::InitFontFormat(const std::string& fontName, const std::string& fontSize) {
    CHARFORMAT2A cf;
    cf.dwMask = CFM_FACE;
    cf.SetFaceName(fontName);
    m_pEdit->SetDefaultCharFormat(cf);
    CHARFORMAT2A size;
    size.dwMask = CFM_SIZE;
    size.yHeight = SizeToTwips(fontSize);
    m_pEdit->SetDefaultCharFormat(size);
    if (m_pDialog)
        m_pDialog->UpdateData(false);
}

// Puts the icons into the dialog's command bars if it has them already, and otherwise into
// m_imageList. This is settled before InstallToolbar may create command bars, so a docked bar in a
// dialog that had none still draws from m_imageList.
void CSerialEditWrapper::LoadIcons() {
    if (!m_pDialog)
        return;
    const Resources& res = Resources::Instance();
    // These two belong to entries of the paragraph menu, not to buttons of the bar, so they are
    // registered globally in both cases.
    CXTPImageManager::Global().SetIcon(ID_FONT_BAR_BULLETS, res.LoadIcon(IDI_FONT_BAR_BULLETS));
    CXTPImageManager::Global().SetIcon(ID_FONT_BAR_NUMBERING, res.LoadIcon(IDI_FONT_BAR_NUMBERING));
    const QPixmap strip = res.LoadBitmap(IDB_FONT_BAR_BUTTONS);
    if (CXTPCommandBars* bars = m_pDialog->GetCommandBars()) {
        // The ids stand in the order of the pictures in the strip, 16 pixels each. The own-icon
        // indexes in InstallToolbar follow the same order: bold 0, italic 1, underline 2, text
        // colour 3, strike-out 4, paragraph 5.
        bars->GetImageManager()->SetIcons(strip,
                                          {ID_FONT_BAR_BOLD, ID_FONT_BAR_ITALIC, ID_FONT_BAR_UNDERLINE,
                                           ID_FONT_BAR_TEXT_COLOR, ID_FONT_BAR_STRIKEOUT,
                                           ID_FONT_BAR_PARAGRAPH},
                                          16, kMaskColor);
        bars->GetImageManager()->SetIcon(ID_FONT_BAR_HYPERLINK, res.LoadIcon(IDI_FONT_BAR_HYPERLINK));
        m_bOwnIcons = false;
        return;
    }
    m_bOwnIcons = true;
    m_imageList = CutImageStrip(strip, 16, kMaskColor);
    // Appended after the six strip pictures, which makes it index 6, the one the hyperlink button
    // asks for.
    m_imageList.push_back(res.LoadIcon(IDI_FONT_BAR_HYPERLINK));
}

// An index past the list gives an empty icon, so a short strip costs a picture and not an invalid
// access.
QIcon CSerialEditWrapper::OwnIcon(size_t index) const {
    return index < m_imageList.size() ? m_imageList[index] : QIcon();
}

void CSerialEditWrapper::InstallToolbar() {
    if (!m_pDialog)
        return;
    if (m_nDocked) {
        m_pToolBar = m_pDialog->CreateCommandBars()->Add("Font Bar", xtpBarTop);
        m_pToolBar->EnableDocking(true);
    } else {
        // m_ownBar owns the undocked bar; m_pToolBar merely points to whichever bar is in use.
        m_ownBar = std::make_unique<CXTPToolBar>();
        m_ownBar->CreateToolBar(kToolBarStyle, m_pDialog, AFX_IDW_TOOLBAR);
        m_ownBar->SetIconSize(CSize(16, 16));
        m_pToolBar = m_ownBar.get();
    }
    m_pToolBar->SetPaintManager(std::make_unique<CXTPPaintManagerExt>());
    m_pToolBar->SetOwnerTarget(this);
    // The handler holds this, so the wrapper must stay alive for as long as the bar can send
    // notifications.
    m_pToolBar->SetExecuteHandler(
        [this](int code, CXTPControl& control) { return OnExecute(code, control); });
    m_pToolBar->SetCloseable(false);

    // The icon of a command: from the image list in bitmap order, else from the command bars' map.
    auto iconOf = [this](uint32_t id, size_t ownIndex) {
        if (m_bOwnIcons)
            return OwnIcon(ownIndex);
        CXTPCommandBars* bars = m_pDialog->GetCommandBars();
        return bars ? bars->GetImageManager()->GetIcon(id) : QIcon();
    };
    auto button = [&](uint32_t id, const char* tip, size_t ownIndex) {
        auto control = std::make_unique<CXTPControl>(XTPControlType::Button, id);
        control->SetTooltip(tip);
        control->SetIconOnly(true);
        control->SetIcon(iconOf(id, ownIndex));
        m_pToolBar->AddControl(std::move(control));
    };

    auto font = std::make_unique<CXTPControlComboBox>(ID_FONT_BAR_FONT);
    font->SetDropDownListStyle(true);
    font->SetAutoComplete(true);
    font->SetWidth(m_nFontBoxWidth);
    InitCombBoxFont(*font);
    m_pToolBar->AddControl(std::move(font));
    auto size = std::make_unique<CXTPControlComboBox>(ID_FONT_BAR_SIZE);
    size->SetDropDownListStyle(true);
    size->SetAutoComplete(true);
    size->SetWidth(m_nSizeBoxWidth);
    InitCombBoxFontSize(*size);
    m_pToolBar->AddControl(std::move(size));

    auto color = std::make_unique<CXTPControlPopupColor>(ID_FONT_BAR_TEXT_COLOR, ID_FONT_BAR_COLOR_SELECTOR);
    color->SetTooltip("Text Color");
    color->SetIconOnly(true);
    color->SetIcon(iconOf(ID_FONT_BAR_TEXT_COLOR, 3));
    color->SetCustomizable(false);
    m_pToolBar->AddControl(std::move(color));

    button(ID_FONT_BAR_BOLD, "Bold", 0);
    button(ID_FONT_BAR_ITALIC, "Italic", 1);
    button(ID_FONT_BAR_UNDERLINE, "Underline", 2);
    button(ID_FONT_BAR_STRIKEOUT, "Strikethrough", 4);

    // Bullets and numbering have no buttons of their own; they are reached through this popup's
    // menu.
    auto paragraph = std::make_unique<CXTPControlPopup>(ID_FONT_BAR_PARAGRAPH);
    paragraph->SetTooltip("Paragraph format");
    paragraph->SetIconOnly(true);
    paragraph->SetIcon(iconOf(ID_FONT_BAR_PARAGRAPH, 5));
    paragraph->GetMenu().AppendMenu(MF_STRING, ID_FONT_BAR_BULLETS, "Bullets");
    paragraph->GetMenu().AppendMenu(MF_STRING, ID_FONT_BAR_NUMBERING, "Numbering");
    m_pToolBar->AddControl(std::move(paragraph));

    if (m_bHyperlink)
        button(ID_FONT_BAR_HYPERLINK, "Hyperlink", 6);
}

void CSerialEditWrapper::InitCombBoxFont(CXTPControlComboBox& box) {
    // Arial is listed first whether or not it is installed, and skipped in the loop whatever its
    // case, so it appears once.
    box.AddString("Arial", "Arial");
    for (const QString& family : FontFamilies())
        if (family.compare(QStringLiteral("Arial"), Qt::CaseInsensitive) != 0)
            box.AddString(family.toStdString(), family.toStdString());
    if (m_strDefaultFont.empty()) {
        box.SetCurSel(0);
        return;
    }
    int index = box.FindStringExact(m_strDefaultFont);
    // A default font that is not installed still gets an entry, at the top, so that it can be
    // shown as selected.
    if (index < 0)
        index = box.InsertString(0, m_strDefaultFont, m_strDefaultFont);
    box.SetCurSel(index);
}

void CSerialEditWrapper::InitCombBoxFontSize(CXTPControlComboBox& box) {
    for (const char* size : kSizes)
        box.AddString(size);
    box.SetCurSel(0);
}

void CSerialEditWrapper::InitFont() {
    if (auto* box = m_pToolBar ? dynamic_cast<CXTPControlComboBox*>(m_pToolBar->FindControl(ID_FONT_BAR_FONT))
                               : nullptr) {
        // While the user is in the box, an update would overwrite what is being typed.
        // InitFontSize holds back for the same reason.
        if (box->HasFocus())
            return;
        CHARFORMAT2A cf;
        m_pEdit->GetSelectionCharFormat(cf);
        // A selection with several fonts has these mask bits clear, and the box is then left blank
        // instead of naming one of them.
        const bool known = (cf.dwMask & CFM_FACE) && (cf.dwMask & CFM_CHARSET);
        // The length is bounded by the array, so a name that fills it without a terminating zero
        // is not read past its end.
        box->SetEditText(known ? std::string(cf.szFaceName, strnlen(cf.szFaceName, sizeof cf.szFaceName))
                               : "");
    }
}

void CSerialEditWrapper::InitFontSize() {
    if (auto* box = m_pToolBar ? dynamic_cast<CXTPControlComboBox*>(m_pToolBar->FindControl(ID_FONT_BAR_SIZE))
                               : nullptr) {
        if (box->HasFocus())
            return;
        CHARFORMAT2A cf;
        m_pEdit->GetSelectionCharFormat(cf);
        box->SetEditText((cf.dwMask & CFM_SIZE) ? TwipsToPoints(cf.yHeight) : "");
    }
}

void CSerialEditWrapper::BindCommands() {
    for (const CharEffect& e : kEffects) {
        OnCommandId(e.id, [this, e] { m_pEdit->OnCharEffect(e.mask, e.effect); });
        OnUpdateCommand(e.id, [this, e](CCmdUI& ui) { m_pEdit->OnUpdateCharEffect(&ui, e.mask, e.effect); });
    }
    OnCommandId(ID_FONT_BAR_BULLETS, [this] { m_pEdit->SetParagraphBullet(); });
    OnCommandId(ID_FONT_BAR_NUMBERING, [this] { m_pEdit->SetParagraphNumbering(); });
    OnCommandId(ID_FONT_BAR_TEXT_COLOR, [this] { OnTextColor(); });
    OnUpdateCommand(ID_FONT_BAR_TEXT_COLOR, [this](CCmdUI& ui) {
        if (auto* c = dynamic_cast<CXTPControlPopupColor*>(m_pToolBar->FindControl(ID_FONT_BAR_TEXT_COLOR))) {
            // The button shows the colour last chosen, which the next click applies; the selector
            // shows the colour of the selected text.
            c->SetColor(m_pEdit->GetTextColor());
            CHARFORMAT2A cf;
            m_pEdit->GetSelectionCharFormat(cf);
            c->GetSelector().SetColor(
                (cf.dwEffects & CFE_AUTOCOLOR) || !(cf.dwMask & CFM_COLOR) ? 0xFFFFFFFF : cf.crTextColor);
        }
        ui.Enable(true);
    });
    OnUpdateCommand(ID_FONT_BAR_FONT, [this](CCmdUI& ui) {
        ui.MarkHandled();
        InitFont();
    });
    OnUpdateCommand(ID_FONT_BAR_SIZE, [this](CCmdUI& ui) {
        ui.MarkHandled();
        InitFontSize();
    });
}

void CSerialEditWrapper::OnTextColor() {
    CHARFORMAT2A cf;
    m_pEdit->GetSelectionCharFormat(cf);
    cf.dwMask |= CFM_COLOR;
    // With the automatic flag left on, the control would ignore crTextColor.
    cf.dwEffects &= ~CFE_AUTOCOLOR;
    cf.crTextColor = m_pEdit->GetTextColor();
    // Goes straight to the control and not through CSerialEdit::SetCharFormat, which returns on an
    // empty selection and widens one that ends at a line's end.
    m_pEdit->SetSelectionCharFormat(cf);
}

// Handles the controls whose value must be read from the control itself. Other ids return false;
// the effects and lists have their handlers in BindCommands, and the hyperlink is left to the
// dialog.
bool CSerialEditWrapper::OnExecute(int code, CXTPControl& control) {
    if (code != XTP_TBN_EXECUTE)
        return false;
    switch (control.GetID()) {
    case ID_FONT_BAR_COLOR_SELECTOR: {
        const COLORREF chosen = static_cast<CXTPControlColorSelector&>(control).GetColor();
        // The edit must have the colour first, because OnTextColor takes it from there.
        m_pEdit->SetTextColor(chosen);
        OnTextColor();
        if (auto* c = dynamic_cast<CXTPControlPopupColor*>(m_pToolBar->FindControl(ID_FONT_BAR_TEXT_COLOR)))
            c->SetColor(chosen);
        return true;
    }
    case ID_FONT_BAR_FONT: {
        auto* box = dynamic_cast<CXTPControlComboBox*>(&control);
        if (!box)
            return false;
        CHARFORMAT2A cf;
        cf.dwMask = CFM_FACE;
        cf.SetFaceName(box->GetEditText());
        m_pEdit->SetCharFormat(cf);
        return true;
    }
    case ID_FONT_BAR_SIZE: {
        auto* box = dynamic_cast<CXTPControlComboBox*>(&control);
        if (!box)
            return false;
        const int32_t twips = SizeToTwips(box->GetEditText());
        // Text that is no usable size changes nothing, yet the notification still counts as
        // handled.
        if (twips > 0) {
            CHARFORMAT2A cf;
            cf.dwMask = CFM_SIZE;
            cf.yHeight = twips;
            m_pEdit->SetCharFormat(cf);
        }
        return true;
    }
    default:
        return false;
    }
}
