/*
 * Holds the application's registered resources in maps and falls back to files under ":/res/" for
 * images and raw data. Icons and bitmaps are looked for as drawn images first, then by a
 * registered path, then by the shipped path scheme; cursors have no drawn step but try the
 * standard shapes before the paths. Drawers run on first load and their pixmaps are kept.
 * SetCursor and CWaitCursor apply cursors to a window or to the whole application.
 */
#include "platform/ui/app/resources.h"

#include "platform/ui/wnd/wnd.h"

#include <QApplication>
#include <QFile>

#include <cctype>
#include <charconv>
#include <unordered_map>

namespace vexa::ui {

// The object is never deleted, so the pixmaps it holds are not destroyed during static
// destruction, after the application object has gone.
Resources& Resources::Instance() {
    static auto* res = new Resources;
    return *res;
}

void Resources::AddImagePath(ResourceKind kind, uint32_t id, std::string path, CPoint hotSpot) {
    m_images[{kind, id}] = Image{std::move(path), hotSpot};
}

void Resources::Clear() {
    m_strings.clear();
    m_menus.clear();
    m_namedMenus.clear();
    m_dialogs.clear();
    m_dialogInit.clear();
    m_accelerators.clear();
    m_images.clear();
    m_drawn.clear();
    m_drawers.clear();
    m_data.clear();
}

std::string Resources::LoadString(uint32_t id) const {
    auto it = m_strings.find(id);
    return it == m_strings.end() ? std::string() : it->second;
}

std::optional<CMenu> Resources::LoadMenu(uint32_t id) const {
    auto it = m_menus.find(id);
    if (it == m_menus.end())
        return std::nullopt;
    return it->second;
}

const DialogTemplate* Resources::FindDialog(uint32_t id) const {
    auto it = m_dialogs.find(id);
    return it == m_dialogs.end() ? nullptr : &it->second;
}

std::vector<std::pair<std::string, uint32_t>> Resources::LoadAccelerators(uint32_t tableId) const {
    auto it = m_accelerators.find(tableId);
    return it == m_accelerators.end() ? std::vector<std::pair<std::string, uint32_t>>() : it->second;
}

namespace {

// Whether the program's built-in resources hold `path`. They are fixed when the program is built, so each
// answer is asked of them once per process.
bool Shipped(const std::string& path) {
    static std::unordered_map<std::string, bool> known;
    auto it = known.find(path);
    if (it == known.end())
        it = known.emplace(path, QFile::exists(QString::fromStdString(path))).first;
    return it->second;
}

} // namespace

// A registered path is returned without checking that it exists. Otherwise bitmap 12 is tried as
// ":/res/bitmap/12.png", then with .ico, then with .bmp.
std::string Resources::ImagePath(ResourceKind kind, uint32_t id) const {
    if (auto it = m_images.find({kind, id}); it != m_images.end())
        return it->second.path;
    const char* folder = kind == ResourceKind::Icon     ? "icon"
                         : kind == ResourceKind::Bitmap ? "bitmap"
                                                        : "cursor";
    const std::string shipped = std::string(":/res/") + folder;
    if (!Shipped(shipped)) // nothing of the kind is shipped
        return {};
    for (const char* ext : {".png", ".ico", ".bmp"}) {
        const std::string path = shipped + "/" + std::to_string(id) + ext;
        if (Shipped(path))
            return path;
    }
    return {};
}

const QPixmap* Resources::Drawn(ResourceKind kind, uint32_t id) const {
    if (auto it = m_drawn.find({kind, id}); it != m_drawn.end())
        return &it->second;
    auto drawer = m_drawers.find({kind, id});
    if (drawer == m_drawers.end())
        return nullptr;
    // The drawer is taken out of the map before it runs, so one that loads its own id falls
    // through to the path lookup instead of recursing.
    const std::function<QPixmap()> draw = std::move(drawer->second);
    m_drawers.erase(drawer);
    // std::map keeps its elements in place, so the pointer holds until this entry is erased by
    // AddImageDrawer or Clear.
    return &(m_drawn[{kind, id}] = draw());
}

QIcon Resources::LoadIcon(uint32_t id) const {
    if (const QPixmap* drawn = Drawn(ResourceKind::Icon, id))
        return QIcon(*drawn);
    const std::string path = ImagePath(ResourceKind::Icon, id);
    return path.empty() ? QIcon() : QIcon(QString::fromStdString(path));
}

QPixmap Resources::LoadBitmap(uint32_t id) const {
    if (const QPixmap* drawn = Drawn(ResourceKind::Bitmap, id))
        return *drawn;
    const std::string path = ImagePath(ResourceKind::Bitmap, id);
    return path.empty() ? QPixmap() : QPixmap(QString::fromStdString(path));
}

namespace {

std::string Upper(std::string text) {
    for (char& c : text)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return text;
}

} // namespace

void Resources::AddMenu(const std::string& name, CMenu menu) {
    m_namedMenus[Upper(name)] = std::move(menu);
}

// "#12" loads menu 12; "#12x" and a number too large for 32 bits give nothing, as the whole text
// must parse. A lone "#" is looked up as a name.
std::optional<CMenu> Resources::LoadMenu(const std::string& name) const {
    if (name.size() > 1 && name[0] == '#') {
        uint32_t id = 0;
        const char* end = name.data() + name.size();
        const auto [ptr, ec] = std::from_chars(name.data() + 1, end, id);
        return ec == std::errc() && ptr == end ? LoadMenu(id) : std::nullopt;
    }
    auto it = m_namedMenus.find(Upper(name));
    if (it == m_namedMenus.end())
        return std::nullopt;
    return it->second;
}

void Resources::AddDataPath(const std::string& type, const std::string& name, std::string path) {
    m_data[{Upper(type), Upper(name)}] = std::move(path);
}

// Type "GIF" with name "#123" falls back to ":/res/gif/123". Only the registered lookup ignores
// the name's case: the fallback lowers the type but keeps the name as given. An empty file gives
// an empty vector, not nullopt.
std::optional<std::vector<uint8_t>> Resources::LoadData(const std::string& type,
                                                        const std::string& name) const {
    if (type.empty() || name.empty())
        return std::nullopt;
    std::string path;
    if (auto it = m_data.find({Upper(type), Upper(name)}); it != m_data.end()) {
        path = it->second;
    } else {
        std::string folder = type;
        for (char& c : folder)
            c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        path = ":/res/" + folder + "/" + (name.front() == '#' ? name.substr(1) : name);
    }
    QFile file(QString::fromStdString(path));
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    const QByteArray bytes = file.readAll();
    return std::vector<uint8_t>(bytes.begin(), bytes.end());
}

// The standard ids are settled first, so an image registered under one of them is not used here.
QCursor Resources::LoadCursor(uint32_t id) const {
    switch (id) {
    case IDC_ARROW:
        return QCursor(Qt::ArrowCursor);
    case IDC_IBEAM:
        return QCursor(Qt::IBeamCursor);
    case IDC_WAIT:
        return QCursor(Qt::WaitCursor);
    case IDC_CROSS:
        return QCursor(Qt::CrossCursor);
    case IDC_UPARROW:
        return QCursor(Qt::UpArrowCursor);
    case IDC_SIZENWSE:
        return QCursor(Qt::SizeFDiagCursor);
    case IDC_SIZENESW:
        return QCursor(Qt::SizeBDiagCursor);
    case IDC_SIZEWE:
        return QCursor(Qt::SizeHorCursor);
    case IDC_SIZENS:
        return QCursor(Qt::SizeVerCursor);
    case IDC_SIZEALL:
        return QCursor(Qt::SizeAllCursor);
    case IDC_NO:
        return QCursor(Qt::ForbiddenCursor);
    case IDC_HAND:
        return QCursor(Qt::PointingHandCursor);
    default:
        break;
    }
    // ImagePath returns no hot spot, so the entry is looked up here as well; a shipped cursor has
    // no entry and gets a default CPoint.
    auto it = m_images.find({ResourceKind::Cursor, id});
    const std::string path = ImagePath(ResourceKind::Cursor, id);
    QPixmap pm(QString::fromStdString(path));
    // A file that does not load as an image also ends up as the arrow.
    if (path.empty() || pm.isNull())
        return QCursor(Qt::ArrowCursor);
    const CPoint hot = it != m_images.end() ? it->second.hotSpot : CPoint();
    return QCursor(pm, hot.x, hot.y);
}

// Without a cursor target that has a window, the widget under the mouse gets the cursor; with no
// such widget nothing changes.
void SetCursor(const QCursor& cursor) {
    CWnd* target = CWnd::CursorTarget();
    if (target && target->IsWindow()) {
        target->SetWindowCursor(cursor);
        return;
    }
    if (QWidget* w = QApplication::widgetAt(QCursor::pos()))
        w->setCursor(cursor);
}

// Override cursors stack in Qt, so nested objects each push one and pop one. Without a GUI
// application the cast gives null and nothing is pushed.
CWaitCursor::CWaitCursor() {
    if (qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
}

CWaitCursor::~CWaitCursor() {
    if (qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        QGuiApplication::restoreOverrideCursor();
}

} // namespace vexa::ui
