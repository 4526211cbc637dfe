/*
 * Shows an HTML page in a pop-up shaped as a rectangle with a tail at its lower edge. Creation
 * builds the page panel, and each layout fits the panel inside the border and cuts the window
 * region anew. PlaceBeside puts the tail's tip on an anchor, FitToContent then grows the window
 * upwards from its fixed bottom edge, and ShowBubble makes it visible; the page must have its
 * content before it is fitted. Clicks in the page are offered to OnLinkClick by class name, and
 * keys pass a filter before normal handling.
 */
#include "mapviewer/bubble/bubble_html_dlg.h"

#include "platform/ui/app/resources.h"
#include "platform/ui/gdi/dc.h"
#include "platform/ui/html/html_element.h"
#include "platform/ui/wnd/input_state.h"
#include "platform/ui/wnd/messages.h"

#include <QAbstractScrollArea>
#include <QImage>
#include <QWidget>

#include <log4cpp/Category.hh>

using vexa::ui::CPoint;
using vexa::ui::CRect;
using vexa::ui::CRgn;
using vexa::ui::Message;

namespace {

constexpr uint32_t WM_SYSKEYDOWN = 0x0104;
constexpr uint32_t WM_SYSKEYUP = 0x0105;
constexpr uint32_t WM_COMMANDHELP = 0x0365;
constexpr uint32_t VK_HELP = 0x2F;
constexpr uint32_t VK_F12 = 0x7B;
constexpr int kPlaceHeight = 100;
// The page's top and bottom margins that its scroll height leaves out.
constexpr int kContentMargin = 25;
// Host flags of the panel: theme, no 3-D border, no scroll bars.
constexpr uint32_t kInitialHostFlags =
    0x40000 | vexa::ui::HTML_HOSTFLAG_NO3DBORDER | vexa::ui::HTML_HOSTFLAG_SCROLL_NO;

// A caption-less pop-up of 316 x 182 dialog units.
void EnsureTemplate(uint32_t id) {
    vexa::ui::Resources& res = vexa::ui::Resources::Instance();
    // A template already registered under the id stays in force.
    if (!res.FindDialog(id))
        res.AddDialog(id, vexa::ui::DialogTemplate{"", false, vexa::ui::CSize(474, 296), {}});
}

bool IsKeyMessage(uint32_t msg) {
    return msg == vexa::ui::WM_KEYDOWN || msg == vexa::ui::WM_KEYUP || msg == WM_SYSKEYDOWN ||
           msg == WM_SYSKEYUP;
}

bool KeyDown(uint32_t vk) {
    return vexa::ui::GetKeyState(vk) < 0;
}

// What a debugger would have shown; here the log's debug level.
void Ignored(const char* what) {
    log4cpp::Category::getInstance("gui").debug(what);
}

} // namespace

// The comma expression registers the template before the base class receives its id; the
// constructor body would be too late for that.
CBubbleHtmlDlg::CBubbleHtmlDlg(uint32_t templateId, const std::string& gradientImage, vexa::ui::CWnd* parent)
    : CDialog((EnsureTemplate(templateId), templateId), parent) {
    const QImage image = gradientImage.empty() ? QImage() : QImage(QString::fromStdString(gradientImage));
    if (!image.isNull() && image.width() > 0)
        for (int y = 0; y < image.height(); ++y) {
            // The leftmost pixel gives the colour of its whole row.
            const QColor c = image.pixelColor(0, y);
            m_arrGradient.push_back(vexa::ui::RGB(c.red(), c.green(), c.blue()));
        }
    // GetBackColor falls back on the last entry, so the list must hold at least one.
    if (m_arrGradient.empty())
        m_arrGradient.push_back(kDefaultBackColor);
}

CBubbleHtmlDlg::~CBubbleHtmlDlg() {
    // The panel outlives this body, as members are destroyed after it; clearing the handler keeps
    // late page events from reaching a dialog that is being torn down.
    if (m_browser)
        m_browser->SetHandler(nullptr);
}

bool CBubbleHtmlDlg::Create() {
    return CreateDialogWindow();
}

bool CBubbleHtmlDlg::OnInitDialog() {
    CDialog::OnInitDialog();
    // Moves over the frame and the pointer reach the bubble as they reach any window, so the position of
    // the last mouse message tells when the mouse came onto it.
    GetWidget()->setMouseTracking(true);
    m_browser = std::make_unique<vexa::ui::CHtmlPanel>();
    m_browser->SetHostFlags(kInitialHostFlags);
    m_browser->SetHandler(this);
    if (m_browser->Create(this, CRect(), IDC_BROWSER, vexa::ui::WS_CHILD | vexa::ui::WS_VISIBLE)) {
        QWidget* w = m_browser->GetWidget();
        // In a scroll area the viewport is a widget with its own drop setting, so both are turned
        // off.
        w->setAcceptDrops(false);
        if (auto* area = qobject_cast<QAbstractScrollArea*>(w))
            area->viewport()->setAcceptDrops(false);
    }
    HookPreTranslate();
    // The panel was created with an empty rectangle; this gives it its real place and sets the
    // first window region.
    Relayout();
    return true;
}

// ---- shape and painting

CRgn CBubbleHtmlDlg::GetShowRange(const CRect& rect) const {
    CRgn body;
    body.CreateRectRgn(rect.left, rect.top, rect.right, rect.bottom - m_nTailHeight);
    // The tail's base lies one pixel inside the body so that the two regions join without a gap.
    // For a rectangle (0, 0, 300, 200), a tail height of 29 and an offset of 20, the body ends at
    // 171 and the tail's points are (20, 200), (30, 170) and (65, 170).
    const int baseY = rect.bottom - (m_nTailHeight + 1);
    const CPoint tail[3] = {
        CPoint(rect.left + m_nTailOffset, rect.bottom),
        CPoint(rect.left + m_nTailOffset + (m_nTailHeight + 1) / 3, baseY),
        CPoint(rect.left + m_nTailOffset + static_cast<int>(1.5 * (m_nTailHeight + 1)), baseY),
    };
    CRgn pointer;
    pointer.CreatePolygonRgn(tail, 3, vexa::ui::ALTERNATE);
    CRgn shape;
    shape.CombineRgn(&body, &pointer, vexa::ui::RGN_OR);
    return shape;
}

void CBubbleHtmlDlg::OnSize(uint32_t type, int cx, int cy) {
    CDialog::OnSize(type, cx, cy);
    if (m_browser && m_browser->IsWindow())
        m_browser->MoveWindow(CRect(m_nBorder, m_nBorder, cx - m_nBorder, cy - m_nTailHeight - m_nBorder));
    // The region is set even while there is no panel yet. The dialog keeps m_rgn for OnPaint to
    // draw the frame along, and the window is given a copy.
    m_rgn = GetShowRange(CRect(0, 0, cx, cy));
    const CRgn copy = m_rgn;
    SetWindowRgn(&copy, false);
}

vexa::ui::COLORREF CBubbleHtmlDlg::GetBackColor(int row) const {
    // With three colours, row 3 and beyond, like any negative row, get the third.
    if (row < 0 || static_cast<std::size_t>(row) >= m_arrGradient.size())
        return m_arrGradient.back();
    return m_arrGradient[static_cast<std::size_t>(row)];
}

vexa::ui::COLORREF CBubbleHtmlDlg::GetBodyColor() const {
    // One colour fills the whole body: the gradient's at the row equal to the page area's height.
    // A client height of 200, a border of 5 and a tail of 29 give row 161.
    return GetBackColor(GetClientRect().Height() - 2 * m_nBorder - m_nTailHeight);
}

bool CBubbleHtmlDlg::OnEraseBkgnd(vexa::ui::CDC* dc) {
    CDialog::OnEraseBkgnd(dc);
    if (dc)
        dc->FillSolidRect(GetClientRect(), GetBodyColor());
    return true;
}

void CBubbleHtmlDlg::OnPaint() {
    vexa::ui::CDC dc(GetWidget());
    dc.FillSolidRect(GetClientRect(), GetBodyColor());
    const vexa::ui::CBrush frame(m_crFrame);
    dc.FrameRgn(&m_rgn, &frame, 1, 1);
}

// ---- loading, placing, growing

void CBubbleHtmlDlg::MyNavigate(const std::string& url, bool force) {
    if (m_browser)
        m_browser->MyNavigate(url, force);
}

void CBubbleHtmlDlg::PlaceWindow(CRect rect) {
    const uint32_t flags = m_browser ? m_browser->GetHostFlags() : 0;
    uint32_t wanted = flags;
    // Too tall a rectangle loses height at the top, so the bottom edge with the tail's tip stays
    // put: top 100, bottom 500 and a limit of 300 give top 200. The page then needs a scroll bar,
    // which is taken away again once a rectangle fits.
    if (rect.Height() > m_nMaxHeight) {
        rect.top = rect.bottom - m_nMaxHeight;
        if (flags & vexa::ui::HTML_HOSTFLAG_SCROLL_NO)
            wanted = (flags & ~vexa::ui::HTML_HOSTFLAG_SCROLL_NO) | vexa::ui::HTML_HOSTFLAG_FLAT_SCROLLBAR;
    } else if (flags & vexa::ui::HTML_HOSTFLAG_FLAT_SCROLLBAR) {
        wanted = (flags & ~vexa::ui::HTML_HOSTFLAG_FLAT_SCROLLBAR) | vexa::ui::HTML_HOSTFLAG_SCROLL_NO;
    }
    MoveWindow(rect, true);
    Relayout();
    if (wanted == flags || !m_browser)
        return;
    // The page takes new host flags only when it loads: reload it and put its body back.
    const std::string body = m_browser->GetBodyHtml();
    // The flags must be set before the load, and the body after it, because loading replaces the
    // body.
    m_browser->SetHostFlags(wanted);
    m_browser->MyNavigate(m_browser->GetLocationURL(), true);
    m_browser->SetBodyHtml(body);
}

int CBubbleHtmlDlg::ContentHeight() const {
    return m_browser ? m_browser->GetBodyScrollHeight() : 0;
}

void CBubbleHtmlDlg::FitToContent() {
    // Where the bubble was just placed: a hidden window's screen position is the one it had when last shown.
    const QRect placed = GetWidget() ? GetWidget()->geometry() : QRect();
    // A top-level widget's geometry is in screen coordinates, but a child's is relative to its
    // parent, so a child uses GetWindowRect. The edges are built from width and height because
    // QRect's own right and bottom are one less.
    CRect rect = GetWidget() && GetWidget()->isWindow()
                     ? CRect(placed.left(), placed.top(), placed.left() + placed.width(),
                             placed.top() + placed.height())
                     : GetWindowRect();
    // With the bottom at 600, a border of 5, a tail of 29 and 200 of content, the top becomes 336.
    rect.top = rect.bottom - 2 * m_nBorder - m_nTailHeight - ContentHeight() - kContentMargin;
    PlaceWindow(rect);
}

void CBubbleHtmlDlg::PlaceBeside(CPoint anchor, int bodyWidth) {
    ShowWindow(vexa::ui::SW_HIDE);
    // The tail's tip sits m_nTailOffset from the left on the bottom edge, so the window is shifted
    // left by that much. An anchor of (400, 300), an offset of 20 and a width of 250 give (380,
    // 200) to (650, 300). The height is only a starting value for FitToContent.
    const int left = anchor.x - m_nTailOffset;
    MoveBubble(CRect(left, anchor.y - kPlaceHeight, left + m_nTailOffset + bodyWidth, anchor.y));
}

void CBubbleHtmlDlg::MoveBubble(const CRect& rect) {
    // Unlike PlaceWindow, this neither limits the height nor touches the scroll bars.
    MoveWindow(rect, true);
    Relayout();
}

void CBubbleHtmlDlg::Relayout() {
    // A hidden window hears of its new size only when shown; the page is measured before that.
    const CRect client = GetClientRect();
    OnSize(0, client.Width(), client.Height());
}

void CBubbleHtmlDlg::ShowBubble() {
    ShowWindow(vexa::ui::SW_SHOW);
    SetForegroundWindow();
}

// ---- input

bool CBubbleHtmlDlg::PreTranslateMessage(Message& msg) {
    const auto vk = static_cast<uint32_t>(msg.wParam);
    if (IsKeyMessage(msg.message) &&
        (vk == vexa::ui::VK_ESCAPE || vk == VK_HELP || (vk >= vexa::ui::VK_F1 && vk <= VK_F12))) {
        // Only the press of F1 asks for help; its release and the other keys of this group, Escape
        // included, are swallowed, so the dialog's default handling does not see them.
        if (msg.message == vexa::ui::WM_KEYDOWN && vk == vexa::ui::VK_F1)
            SendMessage(WM_COMMANDHELP);
        Ignored("Function key ignored\r\n");
        return true;
    }
    // Mouse messages carry button flags in wParam, so only keys are judged by their code.
    if (IsKeyMessage(msg.message) && KeyDown(vexa::ui::VK_CONTROL) && (vk == 'N' || vk == 'P' || vk == 'D')) {
        // Key messages carry virtual key codes, in which a letter is its capital whatever the
        // Shift state.
        Ignored(vk == 'N' ? "Ctrl-N ignored\r\n" : vk == 'P' ? "Ctrl-P ignored\r\n" : "Ctrl-D ignored\r\n");
        return true;
    }
    if (IsKeyMessage(msg.message) && KeyDown(vexa::ui::VK_MENU) &&
        (vk == vexa::ui::VK_LEFT || vk == vexa::ui::VK_RIGHT)) {
        Ignored(vk == vexa::ui::VK_LEFT ? "Atl-Left ignored\r\n" : "Atl-Right ignored\r\n");
        return true;
    }
    // Arrows with Alt were consumed above, so OnArrowKey gets only those without it; when it
    // returns false the key goes on to the base class.
    if (msg.message == vexa::ui::WM_KEYDOWN && (vk == vexa::ui::VK_LEFT || vk == vexa::ui::VK_RIGHT) &&
        OnArrowKey(vk))
        return true;
    // Here the page's menu comes from its own request, not from the button's default handling.
    if (msg.message == vexa::ui::WM_RBUTTONDOWN || msg.message == vexa::ui::WM_RBUTTONDBLCLK ||
        msg.message == WM_CONTEXTMENU)
        return true;
    return CDialog::PreTranslateMessage(msg);
}

bool CBubbleHtmlDlg::OnElementEvent(int32_t eventId, vexa::ui::html::HtmlElement& element) {
    if (eventId != vexa::ui::HTML_EVENT_CLICK)
        return false;
    // A click may land on an element nested in the link, so the search climbs from the innermost
    // element until OnLinkClick accepts a class.
    for (vexa::ui::html::HtmlElement* e = &element; e; e = e->Parent()) {
        const std::string classes = e->GetAttribute("class");
        std::size_t at = 0;
        while (at < classes.size()) {
            const std::size_t start = classes.find_first_not_of(" \t\r\n", at);
            if (start == std::string::npos)
                break;
            // For the class attribute "btn close", OnLinkClick is offered "btn" and then "close"
            // with the same data. After the last word the search finds no separator, and std::min
            // turns npos into the string's length.
            const std::size_t end = std::min(classes.find_first_of(" \t\r\n", start), classes.size());
            if (OnLinkClick(classes.substr(start, end - start), e->GetAttribute("data")))
                return true;
            at = end;
        }
    }
    return false;
}
