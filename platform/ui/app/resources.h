#pragma once
// Resources by numeric id: strings, menus, dialog layouts, and icons, bitmaps and cursors stored as Qt
// resources. A resource module (the program's resource library) registers its tables at start-up; images
// are found by the path scheme ":/res/<kind>/<id>.<ext>" unless registered under another path.

#include "platform/ui/dlg/menu.h"
#include "platform/ui/gdi/types.h"

#include <QCursor>
#include <QIcon>
#include <QPixmap>

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace vexa::ui {

// Progress is a CProgressCtrl child window (found with CWnd::FromWidget of its control); DigitsEdit is a
// one-line edit that takes only the digits 0 to 9. ListView is a report-view list and TimePicker a time of
// day with spin buttons; a ComboBox is a drop-down list of the items its dialog's initialisation data gives.
enum class DialogControlKind {
    Static,
    Edit,
    Button,
    DefButton,
    CheckBox,
    Radio,
    ComboBox,
    ListBox,
    Group,
    Progress,
    DigitsEdit,
    ListView,
    TimePicker
};

struct DialogControl {
    DialogControlKind kind = DialogControlKind::Static;
    uint32_t id = 0;
    std::string text;
    CRect rect; // pixels in the dialog's client area
    bool multiline = false;
    bool password = false;
};

struct DialogTemplate {
    std::string caption;
    // False: a pop-up without a caption bar (or a child dialog, embedded by its host).
    bool hasCaption = true;
    CSize size;
    std::vector<DialogControl> controls;
};

enum class ResourceKind { Icon, Bitmap, Cursor };

class Resources {
public:
    static Resources& Instance();

    void AddString(uint32_t id, std::string text) { m_strings[id] = std::move(text); }
    void AddMenu(uint32_t id, CMenu menu) { m_menus[id] = std::move(menu); }
    // A menu named by text (names compare without case).
    void AddMenu(const std::string& name, CMenu menu);
    void AddDialog(uint32_t id, DialogTemplate tpl) { m_dialogs[id] = std::move(tpl); }
    // The initialisation data of a dialog layout: the items of its combo box controlId.
    void AddDialogInit(uint32_t dialogId, uint32_t controlId, std::vector<std::string> items) {
        m_dialogInit[{dialogId, controlId}] = std::move(items);
    }
    // A key of an accelerator table, written as Qt reads it ("Ctrl+O"), sending the command.
    void AddAccelerator(uint32_t tableId, std::string keys, uint32_t command) {
        m_accelerators[tableId].push_back({std::move(keys), command});
    }
    // Registers the resource path of an image, e.g. ":/guires/cursor/4092.png", with its hot spot for
    // cursors.
    void AddImagePath(ResourceKind kind, uint32_t id, std::string path, CPoint hotSpot = {});
    // An icon or bitmap drawn by a resource module at start-up; it wins over any path.
    void AddImage(ResourceKind kind, uint32_t id, QPixmap image) {
        m_drawers.erase({kind, id});
        m_drawn[{kind, id}] = std::move(image);
    }
    // The same, drawn only when it is first loaded (then kept).
    void AddImageDrawer(ResourceKind kind, uint32_t id, std::function<QPixmap()> draw) {
        m_drawn.erase({kind, id});
        m_drawers[{kind, id}] = std::move(draw);
    }
    void Clear();

    // Empty when the id has no string.
    std::string LoadString(uint32_t id) const;
    bool HasString(uint32_t id) const { return m_strings.count(id) != 0; }
    std::optional<CMenu> LoadMenu(uint32_t id) const;
    // By name, or as "#123" by number.
    std::optional<CMenu> LoadMenu(const std::string& name) const;
    const DialogTemplate* FindDialog(uint32_t id) const;
    // Null when the layout gives the control no items.
    const std::vector<std::string>* FindDialogInit(uint32_t dialogId, uint32_t controlId) const {
        auto it = m_dialogInit.find({dialogId, controlId});
        return it == m_dialogInit.end() ? nullptr : &it->second;
    }
    std::vector<std::pair<std::string, uint32_t>> LoadAccelerators(uint32_t tableId) const;
    // Null icons and pixmaps when missing.
    QIcon LoadIcon(uint32_t id) const;
    QPixmap LoadBitmap(uint32_t id) const;
    // Standard cursor ids (IDC_*) map to Qt's shapes; other ids are resource cursors (arrow when missing).
    QCursor LoadCursor(uint32_t id) const;
    // Whether an image resource of the kind is registered or shipped under the id.
    bool HasImage(ResourceKind kind, uint32_t id) const {
        return m_drawn.count({kind, id}) != 0 || m_drawers.count({kind, id}) != 0 || !ImagePath(kind, id).empty();
    }

    // ---- raw data resources ----
    // A resource of a custom type ("GIF", "TXT") named by text or, as "#123", by number. Found at its
    // registered path, else at ":/res/<type in lower case>/<name>" (a number without its "#").
    void AddDataPath(const std::string& type, const std::string& name, std::string path);
    // The bytes of the resource; nothing when it is missing or cannot be read.
    std::optional<std::vector<uint8_t>> LoadData(const std::string& type, const std::string& name) const;

private:
    Resources() = default;
    std::string ImagePath(ResourceKind kind, uint32_t id) const;
    struct Image {
        std::string path;
        CPoint hotSpot;
    };
    std::map<uint32_t, std::string> m_strings;
    std::map<uint32_t, CMenu> m_menus;
    std::map<std::string, CMenu> m_namedMenus; // by upper-case name
    std::map<uint32_t, DialogTemplate> m_dialogs;
    std::map<std::pair<uint32_t, uint32_t>, std::vector<std::string>> m_dialogInit;
    std::map<uint32_t, std::vector<std::pair<std::string, uint32_t>>> m_accelerators;
    std::map<std::pair<ResourceKind, uint32_t>, Image> m_images;
    // The drawn images; a drawer's image joins them when it is first loaded.
    const QPixmap* Drawn(ResourceKind kind, uint32_t id) const;
    mutable std::map<std::pair<ResourceKind, uint32_t>, QPixmap> m_drawn;
    mutable std::map<std::pair<ResourceKind, uint32_t>, std::function<QPixmap()>> m_drawers;
    // Raw data resources: (type, name) in upper case, as the names compare without case.
    std::map<std::pair<std::string, std::string>, std::string> m_data;
};

// Standard cursor ids.
constexpr uint32_t IDC_ARROW = 32512;
constexpr uint32_t IDC_IBEAM = 32513;
constexpr uint32_t IDC_WAIT = 32514;
constexpr uint32_t IDC_CROSS = 32515;
constexpr uint32_t IDC_UPARROW = 32516;
constexpr uint32_t IDC_SIZENWSE = 32642;
constexpr uint32_t IDC_SIZENESW = 32643;
constexpr uint32_t IDC_SIZEWE = 32644;
constexpr uint32_t IDC_SIZENS = 32645;
constexpr uint32_t IDC_SIZEALL = 32646;
constexpr uint32_t IDC_NO = 32648;
constexpr uint32_t IDC_HAND = 32649;

// Sets the cursor of the window under the mouse (what WM_SETCURSOR handlers do).
void SetCursor(const QCursor& cursor);
// Shows the busy cursor over the whole application while it lives.
class CWaitCursor {
public:
    CWaitCursor();
    ~CWaitCursor();
    CWaitCursor(const CWaitCursor&) = delete;
    CWaitCursor& operator=(const CWaitCursor&) = delete;
};

} // namespace vexa::ui
