/*
 * Builds a frame window on a QMainWindow and ties menus, toolbars, shortcut keys, dock panes and
 * views to numeric command ids. GetAction keeps one QAction per id in m_actions, so a menu item, a
 * toolbar button and a key share text, icon and state. A trigger sends WM_COMMAND, which OnCmdMsg
 * offers to the active view, its document, the frame and then the application; OnUpdateCmdMsg asks
 * along the same path for the state to show. Menus, pending icons and some docks are made only
 * when needed, and menus read their items from m_menu. LoadFrame comes first, since the other
 * steps need the main window.
 */
#include "platform/ui/app/frame_wnd.h"

#include "platform/ui/app/document.h"
#include "platform/ui/app/mdi_frame_wnd.h"
#include "platform/ui/app/recent_file_list.h"
#include "platform/ui/app/resources.h"
#include "platform/ui/app/view.h"
#include "platform/ui/app/win_app.h"

#include <QAction>
#include <QCoreApplication>
#include <QDockWidget>
#include <QEvent>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>

#include <algorithm>
#include <cctype>
#include <functional>
#include <string_view>
#include <utility>

namespace vexa::ui {
namespace {

// Runs refresh when a key is about to be matched against the shortcuts of owner's window.
class KeyedCommandRefresh : public QObject {
public:
    KeyedCommandRefresh(QWidget* owner, std::function<void()> refresh)
        : QObject(owner), m_owner(owner), m_refresh(std::move(refresh)) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        // Qt sends ShortcutOverride before it matches a key against shortcuts, so a refresh here
        // still affects that match. The filter sits on the application and sees events of other
        // windows too, hence the window comparison.
        if (event->type() == QEvent::ShortcutOverride)
            if (auto* widget = qobject_cast<QWidget*>(watched);
                widget && widget->window() == m_owner->window())
                m_refresh();
        // False lets the event go on to its receiver; the filter only observes.
        return false;
    }

private:
    // The owner is also the QObject parent, so the filter is deleted with it and the pointer stays
    // valid while the filter lives.
    QWidget* m_owner;
    std::function<void()> m_refresh;
};

Qt::ToolBarArea ToolBarAreaOf(DockPosition where) {
    switch (where) {
    case DockPosition::Left:
        return Qt::LeftToolBarArea;
    case DockPosition::Right:
        return Qt::RightToolBarArea;
    case DockPosition::Bottom:
        return Qt::BottomToolBarArea;
    default:
        return Qt::TopToolBarArea;
    }
}

// "Prompt\nTip": the part after the first line end, trimmed.
std::string TipOf(const std::string& s) {
    const size_t nl = s.find('\n');
    // Without a line end the whole string serves as the tip. With "Open a file\nOpen" the result
    // is "Open", and a further line end would cut off what follows it.
    std::string tip = nl == std::string::npos ? s : s.substr(nl + 1);
    const size_t nl2 = tip.find('\n');
    if (nl2 != std::string::npos)
        tip = tip.substr(0, nl2);
    const size_t b = tip.find_first_not_of(' ');
    const size_t e = tip.find_last_not_of(' ');
    // A tip of spaces alone has no first non-space position and gives an empty string.
    return b == std::string::npos ? std::string() : tip.substr(b, e - b + 1);
}

bool SameWord(std::string_view a, std::string_view b) {
    // The sizes are compared first, so std::equal cannot read past the end of b. The casts to
    // unsigned char are needed because tolower is undefined for negative char values.
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) ==
                      std::tolower(static_cast<unsigned char>(y));
           });
}

// The key of one accelerator word: a printable character, a function key or a named key; 0 when unknown.
int KeyOf(std::string_view word) {
    if (word.size() == 1) {
        const unsigned char c = static_cast<unsigned char>(std::toupper(static_cast<unsigned char>(word[0])));
        // Qt's key codes for printable ASCII equal the upper-case character, so "a" and "A" both
        // give 0x41. A blank is refused here and has to be written as "Space".
        return c > 0x20 && c < 0x7f ? c : 0;
    }
    // "F" alone was taken above as the letter. Two or three characters starting with F are read as
    // a function key, and a word with a non-digit after the F gives 0.
    if (word.size() >= 2 && word.size() <= 3 && (word[0] == 'F' || word[0] == 'f')) {
        int n = 0;
        for (char c : word.substr(1)) {
            if (c < '0' || c > '9')
                return 0;
            n = n * 10 + (c - '0');
        }
        // Function key codes are consecutive: "F5" gives n = 5 and so Qt::Key_F1 + 4. "F0" and
        // "F36" fall outside the range and give 0.
        return n >= 1 && n <= 35 ? Qt::Key_F1 + n - 1 : 0;
    }
    static const std::pair<std::string_view, int> kNamed[] = {
        {"Del", Qt::Key_Delete},    {"Delete", Qt::Key_Delete},   {"Ins", Qt::Key_Insert},
        {"Insert", Qt::Key_Insert}, {"Home", Qt::Key_Home},       {"End", Qt::Key_End},
        {"PgUp", Qt::Key_PageUp},   {"PgDown", Qt::Key_PageDown}, {"Left", Qt::Key_Left},
        {"Right", Qt::Key_Right},   {"Up", Qt::Key_Up},           {"Down", Qt::Key_Down},
        {"Esc", Qt::Key_Escape},    {"Tab", Qt::Key_Tab},         {"Return", Qt::Key_Return},
        {"Enter", Qt::Key_Enter},   {"Space", Qt::Key_Space},     {"Backspace", Qt::Key_Backspace}};
    for (const auto& [name, key] : kNamed)
        if (SameWord(word, name))
            return key;
    return 0;
}

// The text of the menu's last item of a command, searching its sub-menus in order; null when none.
const std::string* MenuTextOf(const CMenu& menu, uint32_t id) {
    const std::string* found = nullptr;
    for (const CMenu::Item& it : menu.Items()) {
        if (it.popup) {
            if (const std::string* inner = MenuTextOf(*it.popup, id))
                found = inner;
        } else if (!it.separator && it.id == id) {
            // The search goes on after a match so that the last item wins, as it does in SetMenu,
            // where later items overwrite the text of earlier ones. The pointer refers into the
            // menu and is valid only while that menu is unchanged.
            found = &it.text;
        }
    }
    return found;
}

// Marks of the recent-file list's actions in a menu.
constexpr const char* kRecentPlaceholder = "vexaRecentPlaceholder";
// Actions with this mark belong to one menu and are deleted at each refresh. The placeholder is
// the shared action of its command and must survive, so it has a mark of its own.
constexpr const char* kRecentEntry = "vexaRecentEntry";

} // namespace

// Splits at each plus sign: every word but the last must be a modifier, and the last must be a
// key. "Ctrl+Shift+F5" collects two modifiers and then finds F5. "Ctrl++" leaves an empty word
// before the second plus, and "Ctrl+K, Ctrl+C" has the word "K, Ctrl"; both go to Qt's text parser
// instead.
QKeySequence KeySequenceOf(const std::string& keys) {
    // One chord of modifier words and a key, built from key codes; anything else is read as portable text
    // (Qt's own words, with no translation pass).
    const auto asText = [&] {
        return QKeySequence(QString::fromStdString(keys), QKeySequence::PortableText);
    };
    int modifiers = 0;
    std::string_view rest(keys);
    for (;;) {
        const size_t plus = rest.find('+');
        const std::string_view word = rest.substr(0, plus);
        if (plus == std::string_view::npos) {
            const int key = KeyOf(word);
            if (!key)
                return asText();
            return QKeySequence(QKeyCombination(Qt::KeyboardModifiers(modifiers), Qt::Key(key)));
        }
        if (SameWord(word, "Ctrl"))
            modifiers |= Qt::ControlModifier;
        else if (SameWord(word, "Shift"))
            modifiers |= Qt::ShiftModifier;
        else if (SameWord(word, "Alt"))
            modifiers |= Qt::AltModifier;
        else if (SameWord(word, "Meta"))
            modifiers |= Qt::MetaModifier;
        else
            return asText();
        rest.remove_prefix(plus + 1);
    }
}

// ---- CFrameWnd -------------------------------------------------------------------------------------------

CFrameWnd::CFrameWnd() = default;

CFrameWnd::~CFrameWnd() {
    // Docks going with the widget may show a tab of their group; nobody is left to hear it.
    for (const auto& pane : m_panes)
        if (pane->MadeDock())
            QObject::disconnect(pane->MadeDock(), &QDockWidget::visibilityChanged, nullptr, nullptr);
    // Views are children of the frame's widget; they go first, while the frame is still whole.
    m_activeView = nullptr;
    // The active view was cleared just before, so a command arriving while the views are destroyed
    // is not routed to one of them.
    m_ownedViews.clear();
    ReleaseWindow();
}

QWidget* CFrameWnd::CreateWidget(QWidget* parent) {
    // MainWindow() casts the widget back to this type. With another kind of widget it returns
    // null, and the methods that build bars or docks then do nothing.
    return new QMainWindow(parent);
}

QMainWindow* CFrameWnd::MainWindow() const {
    return qobject_cast<QMainWindow*>(GetWidget());
}

bool CFrameWnd::LoadFrame(uint32_t resourceId, uint32_t style, CWnd* parent, CCreateContext* context) {
    // A frame is created as a window of its own, so WS_CHILD is masked out of the caller's style.
    if (!Create(parent, CRect(0, 0, 1000, 700), 0, style & ~WS_CHILD))
        return false;
    const std::string title = Resources::Instance().LoadString(resourceId);
    // Only the first line of the resource string is the title; without a line end, find returns
    // npos and substr keeps the whole string.
    SetTitle(title.substr(0, title.find('\n')));
    if (auto menu = Resources::Instance().LoadMenu(resourceId))
        SetMenu(*menu);
    // Every command's keys go on its action at once, and each action joins the window once.
    std::map<uint32_t, QList<QKeySequence>> keysOf;
    // Keeps the commands in the order they first appear in the accelerator table, while keysOf is
    // sorted by id.
    std::vector<uint32_t> commands;
    for (const auto& [keys, command] : Resources::Instance().LoadAccelerators(resourceId)) {
        auto [it, added] = keysOf.try_emplace(command);
        if (added)
            commands.push_back(command);
        it->second.push_back(KeySequenceOf(keys));
    }
    for (uint32_t command : commands) {
        QAction* a = GetAction(command);
        // setShortcuts replaces the whole list, which is why all keys of a command are gathered
        // first; setting them one by one would keep only the last.
        a->setShortcuts(keysOf[command]);
        a->setShortcutContext(Qt::WindowShortcut);
        if (!GetWidget()->actions().contains(a))
            GetWidget()->addAction(a);
    }
    if (!commands.empty() && QCoreApplication::instance()) {
        // A key is matched against its action's enabled state: that state is brought up to date when the
        // key arrives, not only at the next idle update, so a key acts as soon as its command can.
        auto* keyed = new KeyedCommandRefresh(GetWidget(), [this, commands, window = QPointer(GetWidget())] {
            // The frame may be gone while its widget waits for its deletion.
            if (!window || CWnd::FromWidget(window) != this)
                return;
            for (uint32_t command : commands)
                if (auto it = m_actions.find(command); it != m_actions.end() && it->second)
                    UpdateActionUI(command, it->second);
        });
        // Qt drops an event filter when the filter object is destroyed, so the end of the frame's
        // widget also ends this registration.
        QCoreApplication::instance()->installEventFilter(keyed);
    }
    if (context && !OnCreateClient(context)) {
        DestroyWindow();
        return false;
    }
    // Toolbar states follow the update handlers while the program idles.
    auto* idle = new QTimer(GetWidget());
    // The timer is a child of the widget and the connection uses the widget as context, so the
    // ticks end with it. Every 300 ms all existing actions are brought up to date.
    QObject::connect(idle, &QTimer::timeout, GetWidget(), [this] { UpdateCommandUI(); });
    idle->start(300);
    return true;
}

bool CFrameWnd::OnCreateClient(CCreateContext* context) {
    // A context without a view factory is no error: the frame is made without a view.
    if (!context->m_makeView)
        return true;
    std::unique_ptr<CView> view = context->m_makeView();
    if (!view)
        return false;
    // The view knows its document already while it is created.
    if (context->m_pCurrentDoc)
        context->m_pCurrentDoc->AddView(view.get());
    if (!view->Create(this, CRect(0, 0, 100, 100), AFX_IDW_PANE_FIRST, WS_CHILD | WS_VISIBLE)) {
        // The document must forget the view before the unique_ptr destroys it on return, or it
        // would keep a dangling pointer.
        if (context->m_pCurrentDoc)
            context->m_pCurrentDoc->RemoveView(view.get());
        return false;
    }
    SetCentralWindow(view.get());
    // Set directly rather than through SetActiveView, so the view gets no activation call at this
    // point.
    m_activeView = view.get();
    m_ownedViews.push_back(std::move(view));
    return true;
}

void CFrameWnd::SetCentralWindow(CWnd* wnd) {
    // QMainWindow takes ownership of the central widget and deletes the one it replaces.
    if (MainWindow() && wnd && wnd->GetWidget())
        MainWindow()->setCentralWidget(wnd->GetWidget());
}

void CFrameWnd::InitialUpdateViews() {
    for (const auto& v : m_ownedViews)
        v->SendMessage(WM_INITIALUPDATE);
}

void CFrameWnd::InitialUpdateFrame(CDocument* doc, bool makeVisible) {
    // The views handle WM_INITIALUPDATE before the title is set and before the frame is shown.
    InitialUpdateViews();
    if (doc)
        SetTitle(doc->GetTitle());
    if (!m_activeView && !m_ownedViews.empty())
        SetActiveView(m_ownedViews.front().get(), false);
    if (makeVisible)
        ActivateFrame();
}

void CFrameWnd::ActivateFrame(int showCmd) {
    // A negative showCmd means no particular wish and becomes SW_SHOW.
    ShowWindow(showCmd < 0 ? SW_SHOW : showCmd);
    if (MainWindow()) {
        MainWindow()->raise();
        MainWindow()->activateWindow();
    }
}

void CFrameWnd::SetActiveView(CView* view, bool notify) {
    CView* old = m_activeView;
    // The new view is stored before either view is told, so commands sent from the handlers
    // already go to it. The old view is told first, and both calls receive the same pair of new
    // and old view.
    m_activeView = view;
    if (!notify || old == view)
        return;
    if (old)
        old->OnActivateView(false, view, old);
    if (view)
        view->OnActivateView(true, view, old);
}

CDocument* CFrameWnd::GetActiveDocument() const {
    return m_activeView ? m_activeView->GetDocument() : nullptr;
}

// Returns the single action of a command, making it at first use as a child of the frame's widget.
// An entry whose action no longer exists is replaced. Tooltip, icon and text are taken from what
// the frame knows at this moment; later changes reach the action through SetCommandQIcon, SetMenu
// and UpdateActionUI.
QAction* CFrameWnd::GetAction(uint32_t id) {
    if (auto it = m_actions.find(id); it != m_actions.end() && it->second)
        return it->second.data();
    auto* a = new QAction(GetWidget());
    BindAction(a, id);
    const std::string s = Resources::Instance().LoadString(id);
    if (!s.empty())
        a->setToolTip(QString::fromStdString(TipOf(s)));
    if (const uint32_t* iconId = PendingIconOf(id)) {
        m_commandIcons[id] = Resources::Instance().LoadIcon(*iconId);
        // The icon is loaded now, so all pending entries of the command go; otherwise
        // PendingIconOf would keep overriding the loaded one.
        std::erase_if(m_commandIconIds, [id](const auto& pending) { return pending.first == id; });
    }
    if (auto icon = m_commandIcons.find(id); icon != m_commandIcons.end())
        a->setIcon(icon->second);
    if (const std::string* text = MenuTextOf(m_menu, id))
        a->setText(QString::fromStdString(*text));
    m_actions[id] = a;
    // An action made after the handlers have run starts in the state they give it.
    if (m_commandUiUpdated)
        UpdateActionUI(id, a);
    return a;
}

// Also serves recent-file entries, which are not in m_actions. The action is the context of the
// connection, so the connection ends with it. The update after the command shows its effect at
// once instead of at the next timer tick.
void CFrameWnd::BindAction(QAction* action, uint32_t id) {
    action->setData(QVariant::fromValue<uint>(id));
    QObject::connect(action, &QAction::triggered, action, [this, id] {
        SendMessage(WM_COMMAND, id, 0);
        UpdateCommandUI();
    });
}

void CFrameWnd::SetCommandIcon(uint32_t commandId, uint32_t iconId) {
    if (auto it = m_actions.find(commandId); it != m_actions.end() && it->second) {
        SetCommandQIcon(commandId, Resources::Instance().LoadIcon(iconId));
        return;
    }
    // Most commands of a frame's icon table never get an action: their icons are not read at all.
    m_commandIcons.erase(commandId);
    // Entries are only appended here, so a command may occur several times; PendingIconOf searches
    // from the back to find the newest.
    m_commandIconIds.emplace_back(commandId, iconId);
}

const uint32_t* CFrameWnd::PendingIconOf(uint32_t commandId) const {
    // The latest assignment counts.
    for (auto it = m_commandIconIds.rbegin(); it != m_commandIconIds.rend(); ++it)
        if (it->first == commandId)
            return &it->second;
    return nullptr;
}

void CFrameWnd::SetCommandQIcon(uint32_t commandId, const QIcon& icon) {
    // Pending ids take precedence in GetCommandIcon, so they must be removed for the given icon to
    // count.
    std::erase_if(m_commandIconIds, [commandId](const auto& pending) { return pending.first == commandId; });
    m_commandIcons[commandId] = icon;
    if (auto it = m_actions.find(commandId); it != m_actions.end() && it->second)
        it->second->setIcon(icon);
}

void CFrameWnd::SetCommandIconStrip(uint32_t bitmapId, const std::vector<uint32_t>& commands, int size) {
    const QPixmap strip = Resources::Instance().LoadBitmap(bitmapId);
    for (size_t i = 0; i < commands.size(); ++i) {
        const int x = static_cast<int>(i) * size;
        // Stops at the first cell that does not fit completely. With size 16 and a strip 48 wide,
        // cell 2 ends at 48 and is used, while cell 3 would end at 64 and ends the loop.
        if (strip.isNull() || x + size > strip.width())
            break;
        SetCommandQIcon(commands[i], QIcon(strip.copy(x, 0, size, size)));
    }
}

QIcon CFrameWnd::GetCommandIcon(uint32_t commandId) const {
    // A pending icon is loaded on each call and not stored, since this method is const.
    if (const uint32_t* iconId = PendingIconOf(commandId))
        return Resources::Instance().LoadIcon(*iconId);
    auto it = m_commandIcons.find(commandId);
    return it == m_commandIcons.end() ? QIcon() : it->second;
}

void CFrameWnd::SetMenu(const CMenu& menu) {
    QMainWindow* mw = MainWindow();
    if (mw) {
        // The menus of an earlier menu go, with the lists they would have been filled from.
        for (const QPointer<QMenu>& old : std::exchange(m_barMenus, {}))
            delete old.data();
        mw->menuBar()->clear();
    }
    // The old menus had to be deleted before this assignment, because their open handlers hold
    // references to items inside the previous m_menu.
    m_menu = menu;
    // Items name their commands' actions now, whether or not their menus have been opened (actions made
    // later take their texts from m_menu).
    std::function<void(const CMenu&)> name = [&](const CMenu& m) {
        for (const CMenu::Item& it : m.Items()) {
            if (it.popup) {
                name(*it.popup);
            } else if (!it.separator) {
                if (auto a = m_actions.find(it.id); a != m_actions.end() && a->second)
                    a->second->setText(QString::fromStdString(it.text));
            }
        }
    };
    if (!m_actions.empty())
        name(m_menu);
    // Without a main window the menu is still remembered, so actions made later find their texts
    // in it.
    if (!mw)
        return;
    QMenuBar* bar = mw->menuBar();
    for (const CMenu::Item& it : m_menu.Items()) {
        if (it.popup) {
            m_barMenus.emplace_back(bar->addMenu(QString::fromStdString(it.text)));
            AddLazyMenu(m_barMenus.back().data(), *it.popup);
        } else if (!it.separator) {
            bar->addAction(GetAction(it.id));
        }
    }
}

void CFrameWnd::AddLazyMenu(QMenu* qm, const CMenu& m) {
    // The items (and their actions) are made when the menu is first opened; every opening then runs the
    // update handlers. The list lives in m_menu, which outlives the menu (SetMenu deletes the old menus).
    QObject::connect(
        qm, &QMenu::aboutToShow, qm, [this, qm, &m] { FillMenu(qm, m); }, Qt::SingleShotConnection);
    // Connected after the filling step because Qt calls slots in connection order: on the first
    // opening the actions exist before their states are updated.
    QObject::connect(qm, &QMenu::aboutToShow, qm, [this] { UpdateCommandUI(); });
}

void CFrameWnd::FillMenu(QMenu* qm, const CMenu& m) {
    for (const CMenu::Item& it : m.Items()) {
        if (it.separator) {
            qm->addSeparator();
        } else if (it.popup) {
            // A sub-menu is lazy as well: opening its parent adds just the title, and its items
            // are made when it opens itself.
            AddLazyMenu(qm->addMenu(QString::fromStdString(it.text)), *it.popup);
        } else if (it.id == ID_FILE_MRU_FILE1) {
            // The item stands for the recent-file list, filled in anew whenever its menu opens; it shows
            // itself only while the list is empty.
            QAction* place = GetAction(it.id);
            place->setProperty(kRecentPlaceholder, true);
            qm->addAction(place);
            QObject::connect(qm, &QMenu::aboutToShow, qm, [this, qm] { UpdateRecentFileMenu(qm); });
            // FillMenu runs inside the aboutToShow signal, and a connection made during an
            // emission is not called by that emission. The direct call fills the list for this
            // first opening.
            UpdateRecentFileMenu(qm);
        } else {
            qm->addAction(GetAction(it.id));
        }
    }
}

// Index 0 with "/docs/a.txt" gives "&1 a.txt", where the ampersand makes the digit the menu
// mnemonic. Both slash kinds separate folders, and a path without any is shown whole.
std::string CFrameWnd::RecentFileCaption(size_t index, const std::string& path) const {
    const size_t sep = path.find_last_of("/\\");
    return "&" + std::to_string(index + 1) + " " + (sep == std::string::npos ? path : path.substr(sep + 1));
}

void CFrameWnd::UpdateRecentFileMenu(QMenu* qm) {
    // The entries of the last opening go; the list's place is the placeholder's.
    QAction* place = nullptr;
    // actions() returns a list by value, so deleting entries, which removes them from the menu,
    // does not disturb the loop.
    for (QAction* a : qm->actions()) {
        if (a->property(kRecentPlaceholder).toBool())
            place = a;
        else if (a->property(kRecentEntry).toBool())
            delete a;
    }
    if (!place)
        return;
    const CWinApp* app = CWinApp::Get();
    const CRecentFileList* list = app ? app->GetRecentFileList() : nullptr;
    // The limit keeps every entry's command id within ID_FILE_MRU_FILE1 to ID_FILE_MRU_LAST, so a
    // longer list cannot run into the ids of other commands.
    const size_t count =
        list ? std::min(list->GetCount(), size_t{ID_FILE_MRU_LAST - ID_FILE_MRU_FILE1 + 1}) : 0;
    // An empty list shows the item's own text, greyed (the application's update handler disables it).
    place->setVisible(count == 0);
    for (size_t i = 0; i < count; ++i) {
        const std::string& path = (*list)[i];
        auto* entry = new QAction(QString::fromStdString(RecentFileCaption(i, path)), qm);
        entry->setProperty(kRecentEntry, true);
        entry->setToolTip(QString::fromStdString(path));
        entry->setStatusTip(QString::fromStdString(path));
        BindAction(entry, ID_FILE_MRU_FILE1 + static_cast<uint32_t>(i));
        // Inserting each entry before the same placeholder keeps the order of the list. The entry
        // at i = 2 sends ID_FILE_MRU_FILE1 + 2.
        qm->insertAction(place, entry);
    }
}

CToolBar* CFrameWnd::AddToolBar(uint32_t id, const std::string& title, const std::vector<uint32_t>& commands,
                                DockPosition where) {
    QMainWindow* mw = MainWindow();
    if (!mw)
        return nullptr;
    auto* qbar = new QToolBar(QString::fromStdString(title), mw);
    // QMainWindow identifies bars by object name when it saves and restores its layout, so two
    // bars with the same title would not be told apart.
    qbar->setObjectName(QString::fromStdString(title));
    mw->addToolBar(ToolBarAreaOf(where), qbar);
    ShowWithParent(qbar);
    auto bar = std::make_unique<CToolBar>(id, qbar);
    for (uint32_t cmd : commands) {
        // Command 0 stands for a separator.
        if (cmd == 0) {
            qbar->addSeparator();
        } else {
            QAction* a = GetAction(cmd);
            // A command found in no menu has no text yet, so its tooltip becomes the label.
            if (a->text().isEmpty())
                a->setText(a->toolTip());
            qbar->addAction(a);
        }
    }
    bar->m_commands = commands;
    m_toolBars.push_back(std::move(bar));
    // The frame keeps ownership; the caller's pointer stays valid while the bar is in m_toolBars.
    return m_toolBars.back().get();
}

CToolBar* CFrameWnd::FindToolBar(uint32_t id) const {
    for (const auto& b : m_toolBars)
        if (b->GetID() == id)
            return b.get();
    return nullptr;
}

void CFrameWnd::ShowControlBar(CToolBar* bar, bool show) {
    if (bar && bar->Bar())
        bar->Bar()->setVisible(show);
}

void CFrameWnd::SetButtonCaption(uint32_t commandId, const std::string& caption, bool withIcon) {
    QAction* a = GetAction(commandId);
    // The icon text is what tool buttons display, so a menu item with its own text keeps it.
    a->setIconText(QString::fromStdString(caption));
    for (const auto& bar : m_toolBars) {
        if (!bar->Bar())
            continue;
        // widgetForAction gives null for a bar without this action. Only bars that exist now are
        // styled; one added later keeps its default button style.
        if (auto* button = qobject_cast<QToolButton*>(bar->Bar()->widgetForAction(a)))
            button->setToolButtonStyle(withIcon ? Qt::ToolButtonTextBesideIcon : Qt::ToolButtonTextOnly);
    }
}

void CFrameWnd::UpdateCommandUI() {
    // From now on GetAction also runs the update handlers for each new action, so it does not wait
    // for the next update.
    m_commandUiUpdated = true;
    for (auto& [id, action] : m_actions)
        if (action)
            UpdateActionUI(id, action);
}

void CFrameWnd::UpdateActionUI(uint32_t id, QAction* action) {
    CCmdUI ui(id);
    const bool handled = OnUpdateCmdMsg(ui);
    // A command that nobody on the route answers for is disabled, even if the CCmdUI itself still
    // says enabled.
    action->setEnabled(handled && ui.IsEnabled());
    // An action becomes checkable the first time a handler checks it and stays so, which lets a
    // later update clear the mark. setChecked emits toggled but not triggered, so no WM_COMMAND
    // results.
    if (ui.IsChecked() || action->isCheckable()) {
        action->setCheckable(true);
        action->setChecked(ui.IsChecked());
    }
    if (ui.HasText())
        action->setText(QString::fromStdString(ui.GetText()));
}

CDockingPane* CFrameWnd::CreatePane(uint32_t id, const std::string& title, DockPosition where,
                                    const CRect& rect, bool makeDockLater) {
    if (!MainWindow())
        return nullptr;
    if (makeDockLater) {
        // The maker captures its position and size by value and reads the title from the pane when
        // it runs, so a title changed in the meantime is used. A dock made this way starts hidden.
        m_panes.push_back(
            std::make_unique<CDockingPane>(id, title, [this, id, where, rect](CDockingPane& pane) {
                return MakeDock(id, pane.GetTitle(), where, rect, true);
            }));
    } else {
        m_panes.push_back(std::make_unique<CDockingPane>(id, MakeDock(id, title, where, rect, false)));
    }
    return m_panes.back().get();
}

QDockWidget* CFrameWnd::MakeDock(uint32_t id, const std::string& title, DockPosition where, const CRect& rect,
                                 bool closed) {
    QMainWindow* mw = MainWindow();
    if (!mw)
        return nullptr;
    auto* dock = new QDockWidget(QString::fromStdString(title), mw);
    dock->setObjectName(QString("pane%1").arg(id));
    // The closable feature is left out, so the dock has no close button; code hides it through
    // ClosePane.
    dock->setFeatures(QDockWidget::DockWidgetMovable | QDockWidget::DockWidgetFloatable);
    // Hidden before it joins the window, so that a dock made on demand does not appear until it is
    // shown.
    if (closed)
        dock->hide();
    mw->addDockWidget(DockAreaOf(where), dock);
    // Only the size across the docking edge is applied: width at the left and right, height at the
    // top and bottom. Zero or less leaves the size to Qt.
    if (rect.Width() > 0 && (where == DockPosition::Left || where == DockPosition::Right))
        mw->resizeDocks({dock}, {rect.Width()}, Qt::Horizontal);
    if (rect.Height() > 0 && (where == DockPosition::Top || where == DockPosition::Bottom))
        mw->resizeDocks({dock}, {rect.Height()}, Qt::Vertical);
    // The user picking the pane's tab in its group activates it as ShowPane does.
    QObject::connect(dock, &QDockWidget::visibilityChanged, dock, [this, id](bool visible) {
        // ShowPane reports the activation itself, so the signal is ignored while it runs;
        // otherwise OnPaneActivated would be called twice.
        if (!visible || m_showingPane)
            return;
        // The pane is looked up at each signal. While CreatePane is still making the dock, the
        // pane is not in m_panes yet and nothing is reported.
        if (CDockingPane* pane = FindPane(id))
            OnPaneActivated(*pane);
    });
    return dock;
}

CDockingPane* CFrameWnd::FindPane(uint32_t id) const {
    for (const auto& p : m_panes)
        if (p->GetID() == id)
            return p.get();
    return nullptr;
}

void CFrameWnd::AttachPane(CDockingPane* pane, CDockingPane* target) {
    // The target stays where it is and the other dock moves into its tab group.
    if (MainWindow() && pane && target && pane->Dock() && target->Dock())
        MainWindow()->tabifyDockWidget(target->Dock(), pane->Dock());
}

void CFrameWnd::ShowPane(uint32_t id) {
    CDockingPane* pane = FindPane(id);
    if (!pane || !pane->Dock())
        return;
    // A pane without content gets its chance to be filled before it becomes visible.
    if (!pane->GetChild())
        OnPaneShowing(*pane);
    m_showingPane = true;
    pane->Dock()->show();
    // show() alone may leave the dock behind another tab of its group; raise() brings it to the
    // front.
    pane->Dock()->raise();
    m_showingPane = false;
    OnPaneActivated(*pane);
}

void CFrameWnd::ClosePane(uint32_t id) {
    // A pane whose dock is not made yet is closed already.
    if (CDockingPane* pane = FindPane(id); pane && pane->MadeDock())
        pane->MadeDock()->hide();
}

void CFrameWnd::FloatPane(uint32_t id, const CRect& r) {
    CDockingPane* pane = FindPane(id);
    if (!pane || !pane->Dock())
        return;
    if (!pane->GetChild())
        OnPaneShowing(*pane);
    pane->Dock()->setFloating(true);
    // The geometry is set after floating, because the main window's layout decides the place of a
    // docked widget.
    pane->Dock()->setGeometry(r.left, r.top, r.Width(), r.Height());
    pane->Dock()->show();
}

// The first target that returns true ends the search. An MDI child frame stops with false after
// its own handlers and leaves the application to its caller.
bool CFrameWnd::OnCmdMsg(uint32_t id) {
    if (m_activeView && m_activeView->OnCmdMsg(id))
        return true;
    if (CDocument* doc = GetActiveDocument(); doc && doc->OnCmdMsg(id))
        return true;
    if (CCmdTarget::OnCmdMsg(id))
        return true;
    // Top-level frames end at the application.
    if (!dynamic_cast<CMDIChildWnd*>(this))
        if (CWinApp* app = CWinApp::Get())
            return app->OnCmdMsg(id);
    return false;
}

// The order must stay the same as in OnCmdMsg, so that the state shown comes from the target that
// would run the command.
bool CFrameWnd::OnUpdateCmdMsg(CCmdUI& ui) {
    if (m_activeView && m_activeView->OnUpdateCmdMsg(ui))
        return true;
    if (CDocument* doc = GetActiveDocument(); doc && doc->OnUpdateCmdMsg(ui))
        return true;
    if (CCmdTarget::OnUpdateCmdMsg(ui))
        return true;
    if (!dynamic_cast<CMDIChildWnd*>(this))
        if (CWinApp* app = CWinApp::Get())
            return app->OnUpdateCmdMsg(ui);
    return false;
}

bool CFrameWnd::OnCommand(uint32_t id) {
    return OnCmdMsg(id);
}

void CFrameWnd::OnClose() {
    CWinApp* app = CWinApp::Get();
    if (app && app->m_pMainWnd == this) {
        // A false result leaves everything open. Saving is settled before any document is closed
        // or the window destroyed.
        if (!app->SaveAllModified())
            return;
        app->CloseAllDocuments(false);
    }
    DestroyWindow();
    if (app && app->m_pMainWnd == this && QCoreApplication::instance())
        QMetaObject::invokeMethod(QCoreApplication::instance(), &QCoreApplication::quit,
                                  Qt::QueuedConnection);
}

} // namespace vexa::ui
