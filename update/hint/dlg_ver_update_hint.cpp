/*
 * Shows the update engine's state in a small dialog and passes the user's choices back to the
 * engine. The subscriber calls only post messages to the window, and the handlers then fill the
 * controls from a table of states or, for state 8, from the error texts. The state last handled is
 * kept and decides what the action button and closing do. Nothing is posted until Create has
 * stored the window handle, and the publisher must be set before states can be shown. Painting
 * recolours the picture to match the window and draws it.
 */
#include "update/hint/dlg_ver_update_hint.h"

#include "core/storage/ov_file_system.h"
#include "platform/ui/app/resources.h"
#include "platform/ui/gdi/dc.h"
#include "platform/ui/wnd/progress_ctrl.h"
#include "update/hint/hint_resources.h"

#include <QColor>
#include <QPalette>
#include <QPixmap>
#include <QWidget>
#include <algorithm>

using vexa::ui::CRect;
using vexa::ui::DialogControl;
using vexa::ui::DialogControlKind;
using vexa::ui::Message;

namespace {

// Dialog units of the layout ("MS Shell Dlg" 8) in pixels.
CRect Dlu(int x, int y, int cx, int cy) {
    // Integer division cuts off fractions: y=53 gives 689/8 = 86. The far corner is converted from
    // x+cx and y+cy, not from a rounded size, so controls that share an edge in dialog units also
    // share it in pixels.
    auto px = [](int v) { return v * 3 / 2; };
    auto py = [](int v) { return v * 13 / 8; };
    return CRect(px(x), py(y), px(x + cx), py(y + cy));
}

bool IsWebAddress(const std::string& address) {
    return address.rfind("http://", 0) == 0 || address.rfind("https://", 0) == 0;
}

// What the window shows for one state; the description comes from the publisher, either for the
// installed or for the downloaded version.
struct StateRow {
    int progress; // -1 keeps
    bool currentDescription;
    const char* status;
    const char* button;
    int link; // 0 hidden, 1 shown, 2 shown with a new address, 3 hidden and the address emptied
};

// The position in the table is the state number, so rows must not be moved or left out. State 8
// has no row because its text depends on the error code; it and unknown states give null.
const StateRow* Row(int state) {
    static const StateRow rows[] = {
        {0, false, "", "Cancel", 3},
        {-1, true, "Checking the current version ...", "Cancel", 0},
        {100, true, "There isn't any available update now.", "Ok", 0},
        {-1, false, "The new version is available.", "Download", 2},
        {-1, false, "Downloading...", "Cancel", 2},
        {-1, false, "Finished downloading.", "Ok", 1},
        {100, false, "Finished downloading. Please write to the memory now.", "Install", 1},
        {100, false, "The new release is installed. Please restart the program.", "Install (Reboot)", 1},
    };
    return state >= 0 && state <= 7 ? &rows[state] : nullptr;
}

} // namespace

CDlgVerUpdateHint::CDlgVerUpdateHint(vexa::ui::CWnd* parent) : CDialog(IDD, parent) {
    // The controls are built here only when the resource table has no template for this dialog.
    if (!vexa::ui::Resources::Instance().FindDialog(IDD)) {
        AddControl({DialogControlKind::Button, IDC_ACTION, "Button1", Dlu(306, 53, 67, 15)});
        AddControl({DialogControlKind::Progress, IDC_PROGRESS, "", Dlu(49, 53, 249, 16)});
        // A flat button stands in for the hyperlink control: it is the clickable text.
        AddControl({DialogControlKind::Button, IDC_RELEASE_NOTES, "Release notes", Dlu(320, 16, 47, 10)});
        AddControl({DialogControlKind::Static, IDC_HINT1, "hint1", Dlu(50, 11, 266, 21)});
        AddControl({DialogControlKind::Static, IDC_HINT2, "hint2", Dlu(50, 36, 319, 12)});
        AddControl({DialogControlKind::Static, IDC_BITMAP, "", Dlu(9, 14, 32, 30)});
    }
    OnMessage(WM_UPDATE_HINT_PROGRESS, [this](Message&) -> vexa::ui::LRESULT {
        OnProgressMessage();
        return 0;
    });
    // wParam carries the error code and lParam the state, in the order in which OnStateChanged
    // packs them. A code of -1 survives the trip through the casts.
    OnMessage(WM_UPDATE_HINT_STATE, [this](Message& msg) -> vexa::ui::LRESULT {
        OnStateMessage(static_cast<int>(msg.wParam), static_cast<int>(msg.lParam));
        return 0;
    });
    OnMessage(WM_UPDATE_HINT_SHOW, [this](Message& msg) -> vexa::ui::LRESULT {
        if (msg.lParam == 1) {
            // The title is read again at each showing, so it follows the run mode and replaces the
            // one set in Create.
            if (m_publisher)
                SetWindowText(m_publisher->GetRunModeTitleText() + " Updates");
            ShowWindow(vexa::ui::SW_SHOW);
        } else {
            ShowWindow(vexa::ui::SW_HIDE);
        }
        return 0;
    });
}

CDlgVerUpdateHint::~CDlgVerUpdateHint() {
    // Cleared first, so that subscriber calls arriving from now on post nothing to a window that
    // is being destroyed.
    m_window = 0;
    DestroyWindow();
}

bool CDlgVerUpdateHint::Create() {
    if (!CreateDialogWindow())
        return false;
    SetWindowText("Orvant Updates");
    ShowWindow(vexa::ui::SW_HIDE);
    // Stored last: until then the subscriber methods see 0 and drop their notifications.
    m_window = GetSafeHwnd();
    return true;
}

bool CDlgVerUpdateHint::OnInitDialog() {
    CDialog::OnInitDialog();
    if (auto* bar = dynamic_cast<vexa::ui::CProgressCtrl*>(GetDlgItem(IDC_PROGRESS))) {
        bar->SetRange32(0, 100);
        bar->SetPos(0);
    }
    ShowControl(IDC_RELEASE_NOTES, false);
    ShowControl(IDC_BITMAP, false);
    return true;
}

// ---- subscriber: post only ----

void CDlgVerUpdateHint::OnStateChanged() {
    if (!m_window || !m_publisher)
        return;
    // The state is read in the calling thread and travels inside the message. Two quick changes,
    // such as 4 and then 8, therefore arrive as two messages with their own values.
    int state = 0, errorCode = -1;
    m_publisher->GetState(state, errorCode);
    CWnd::PostMessage(m_window, Message(WM_UPDATE_HINT_STATE, static_cast<vexa::ui::WPARAM>(errorCode),
                                        static_cast<vexa::ui::LPARAM>(state)));
}

// Carries no value: the handler reads the progress when it runs, so late messages show the current
// figure.
void CDlgVerUpdateHint::OnProgressChanged() {
    if (m_window)
        CWnd::PostMessage(m_window, Message(WM_UPDATE_HINT_PROGRESS, 0, 0));
}

void CDlgVerUpdateHint::ShowHint(bool show) {
    if (m_window)
        CWnd::PostMessage(m_window, Message(WM_UPDATE_HINT_SHOW, 0, show ? 1 : 0));
}

// ---- handlers on the main thread ----

void CDlgVerUpdateHint::ShowControl(uint32_t id, bool show) {
    // Uses the Qt widget when the control has one and the window object otherwise; an id known to
    // neither is ignored.
    if (QWidget* w = GetControl(id))
        w->setVisible(show);
    else if (CWnd* wnd = GetDlgItem(id))
        wnd->ShowWindow(show ? vexa::ui::SW_SHOW : vexa::ui::SW_HIDE);
}

void CDlgVerUpdateHint::SetProgress(int pos) {
    // A value out of range empties the bar and is not clamped to the nearer end: 120 becomes 0.
    if (pos < 0 || pos > 100)
        pos = 0;
    if (auto* bar = dynamic_cast<vexa::ui::CProgressCtrl*>(GetDlgItem(IDC_PROGRESS)))
        bar->SetPos(pos);
}

int CDlgVerUpdateHint::GetProgressPos() const {
    auto* bar = dynamic_cast<vexa::ui::CProgressCtrl*>(GetDlgItem(IDC_PROGRESS));
    // -1 means that there is no progress bar, which differs from a bar standing at 0.
    return bar ? bar->GetPos() : -1;
}

bool CDlgVerUpdateHint::IsReleaseNotesShown() const {
    QWidget* w = GetControl(IDC_RELEASE_NOTES);
    // isHidden looks at the widget's own setting, so the answer does not depend on whether the
    // dialog itself is on screen.
    return w && !w->isHidden();
}

bool CDlgVerUpdateHint::IsDescriptionShown() const {
    QWidget* w = GetControl(IDC_HINT1);
    return w && !w->isHidden();
}

void CDlgVerUpdateHint::OnProgressMessage() {
    // In state 0 the texts have been cleared, and a late progress message must not fill them
    // again.
    if (!m_publisher || m_state == 0)
        return;
    SetDlgItemText(IDC_HINT1, m_publisher->GetDownloadVerDescription());
    SetProgress(m_publisher->GetUpdateProgress());
}

void CDlgVerUpdateHint::OnStateMessage(int errorCode, int state) {
    // Stored before anything else, even for a state without a row, because OnCommand, OnClose and
    // OnProgressMessage go by it.
    m_state = state;
    m_errorCode = errorCode;
    if (state == 8) {
        SetProgress(0);
        // The description from the previous state stays visible next to the error; the field is
        // hidden only when it is empty.
        ShowControl(IDC_HINT1, !GetDlgItemText(IDC_HINT1).empty());
        SetDlgItemText(IDC_HINT2, ErrorText(errorCode));
        SetDlgItemText(IDC_ACTION, "Ok");
        ShowControl(IDC_RELEASE_NOTES, false);
        return;
    }
    const StateRow* row = Row(state);
    if (!row)
        return;
    if (row->progress >= 0)
        SetProgress(row->progress);
    std::string description;
    if (state != 0 && m_publisher)
        description = row->currentDescription ? m_publisher->GetCurrentVerDescription()
                                              : m_publisher->GetDownloadVerDescription();
    SetDlgItemText(IDC_HINT1, description);
    ShowControl(IDC_HINT1, true);
    SetDlgItemText(IDC_HINT2, row->status);
    SetDlgItemText(IDC_ACTION, row->button);
    // The address is fetched in states 3 and 4 and reused by 5, 6 and 7, which only show the link.
    // State 0 empties it, while 1 and 2 hide the link but keep the address.
    if (row->link == 2 && m_publisher)
        m_address = m_publisher->GetURLHintMess();
    if (row->link == 3)
        m_address.clear();
    // Only a web address is offered as a link.
    ShowControl(IDC_RELEASE_NOTES, (row->link == 1 || row->link == 2) && IsWebAddress(m_address));
}

bool CDlgVerUpdateHint::OnCommand(uint32_t id) {
    if (id == IDC_RELEASE_NOTES) {
        OnReleaseNotes();
        return true;
    }
    if (id != IDC_ACTION)
        return CDialog::OnCommand(id);
    // The button acts on the state last shown in the window, so its meaning matches its label even
    // if the engine has already moved on.
    switch (m_state) {
    case 1:
    case 4:
        if (m_publisher)
            m_publisher->CancelCurrentUpdate();
        ShowWindow(vexa::ui::SW_HIDE);
        break;
    case 2:
    case 5:
    case 8:
        ShowWindow(vexa::ui::SW_HIDE);
        break;
    // The window stays open here, because the download that follows reports its progress in it.
    case 3:
        if (m_publisher)
            m_publisher->AllowAction(3);
        break;
    case 6:
        if (m_publisher)
            m_publisher->AllowAction(6);
        ShowWindow(vexa::ui::SW_HIDE);
        break;
    case 7:
        ShowWindow(vexa::ui::SW_HIDE);
        if (m_publisher)
            m_publisher->AllowAction(7);
        break;
    // State 0 ends up here: the button is labelled "Cancel" but there is nothing to act on.
    default:
        break;
    }
    return true;
}

void CDlgVerUpdateHint::OnReleaseNotes() {
    // m_address holds whatever the publisher gave, so it is tested again before it is handed to
    // the shell.
    if (IsWebAddress(m_address))
        OVFileSystem::ShellOpenResouce(m_address.c_str(), 0, 1);
}

void CDlgVerUpdateHint::OnClose() {
    // Only the finished states are reset. Closing during 1 or 4 lets the update run on, and
    // closing during 3, 6 or 7 gives the engine no answer.
    if ((m_state == 2 || m_state == 5 || m_state == 8) && m_publisher)
        m_publisher->ResetState();
    ShowWindow(vexa::ui::SW_HIDE);
}

void CDlgVerUpdateHint::BlendToBackground(QImage& image, unsigned int background) {
    if (image.isNull())
        return;
    // In these two formats setPixel takes a colour; in an indexed image it would take a palette
    // index, so other formats are converted first.
    if (image.format() != QImage::Format_RGB32 && image.format() != QImage::Format_ARGB32)
        image = image.convertToFormat(QImage::Format_RGB32);
    // Read before the loop, which overwrites this pixel in its first step.
    QRgb b = image.pixel(0, 0);
    // background is a Windows colour value, 0x00BBGGRR.
    int d[3] = {static_cast<int>(background & 0xFF), static_cast<int>((background >> 8) & 0xFF),
                static_cast<int>((background >> 16) & 0xFF)};
    int base[3] = {qRed(b), qGreen(b), qBlue(b)};
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            QRgb p = image.pixel(x, y);
            int c[3] = {qRed(p), qGreen(p), qBlue(p)};
            for (int i = 0; i < 3; ++i)
                c[i] = d[i] < base[i] ? std::max(0, c[i] - (base[i] - d[i])) : std::min(255, c[i] + (d[i] - base[i]));
            image.setPixel(x, y, qRgba(c[0], c[1], c[2], qAlpha(p)));
        }
    }
}

void CDlgVerUpdateHint::OnPaint() {
    vexa::ui::CDC dc(GetWidget());
    if (!m_pictureLoaded) {
        RegisterHintResources();
        m_picture = vexa::ui::Resources::Instance().LoadBitmap(IDB_HINT).toImage();
        // Set even if loading failed, so it is tried only once and later paints return at the null
        // test.
        m_pictureLoaded = true;
    }
    if (m_picture.isNull())
        return;
    // A window's pixels cannot be read back: its background is the colour at (0, 0).
    vexa::ui::COLORREF background = dc.GetPixel(0, 0);
    if (background == vexa::ui::CLR_INVALID) {
        const QColor face = GetWidget()->palette().color(GetWidget()->backgroundRole());
        background = vexa::ui::RGB(face.red(), face.green(), face.blue());
    }
    // Changes the stored picture itself. Afterwards pixel (0,0) equals the background, so painting
    // again with the same colour shifts nothing.
    BlendToBackground(m_picture, background);
    // At its own size: the client area only clips it.
    dc.DrawImage(m_picture, CRect(9, 12, 9 + m_picture.width(), 12 + m_picture.height()));
}

// Codes 0 to 3, 5, 6, 7 and 9 are set by the engine's own steps, and a refused update request
// passes on the server's code. Code 9 uses the same words as state 2. Unlisted codes, -1 among
// them, get the general text.
std::string CDlgVerUpdateHint::ErrorText(int code) {
    switch (code) {
    case 0:
        return "The auto updating failed. Upload to the enterprise server error";
    case 1:
        return "The auto updating failed. Download from website error";
    case 2:
        return "The auto updating failed. Downlaod from ES error";
    case 3:
        return "The auto updating cancelled.";
    case 4:
        return "Updates failed,ES refresh new version error";
    case 5:
    case 6:
        return "Failed to extract the installation file.";
    case 7:
    case 8:
        return "The system is too busy, please try later.";
    case 9:
        return "There isn't any available update now.";
    case 100:
    case 101:
        return "The enterprise server does not receive new version.";
    case 102:
        return "The enterprise server has excuted this package.";
    case 103:
        return "The enterprise server's current release is the latest one.";
    case 104:
        return "Please restart the World Wide Web Publishing Service on the enterprise server.";
    case 105:
        return "The enterprise server failed to Extract the installation file.";
    case 106:
        return "The enterprise server failed to copy the files.";
    case 107:
        return "The file folder does not exist on the enterprise server.";
    case 108:
        return "The enterprise server failed to execute the command";
    case 109:
        return "The file does not exist on the enterprise server.";
    case 110:
        return "Failed to load the data into the memory.";
    case 111:
        return "The enterprise server is building topology. Updating will be executed later.";
    case 112:
        return "The benchmark is running on the enterprise server. Updating will be executed later.";
    default:
        return "Updates fail!";
    }
}
