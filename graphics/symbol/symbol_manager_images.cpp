// The device image lists and icons of the symbol catalogue: image i of a list belongs to entry i of the
// catalog's symbol list (every registered type in type-code order).

#include "adaptor/locator/gui_res_center.h"
#include "core/catalog/device_factory.h"
#include "core/catalog/device_type.h"
#include "core/catalog/device_type_register.h"
#include "graphics/kinds.h"
#include "graphics/symbol/symbol.h"
#include "graphics/symbol/symbol_manager.h"
#include "platform/ui/app/frame_wnd.h"
#include "platform/ui/app/resources.h"
#include "platform/ui/app/win_app.h"
#include "platform/ui/gdi/dc.h"

#include <QImageWriter>
#include <QMimeDatabase>

#include <algorithm>

using vexa::ui::CImageList;
using vexa::ui::CWnd;

namespace {

// Builds the device image lists and the icons cut from them, looks up indices and symbols by
// device type, and writes an icon to a file. Position ties it together: the types, their symbols
// and the images are walked in one order, so a single index serves all three. The icon getters and
// the list size fill the icon map on first use through InitImageList, which does nothing until the
// application has a main frame window. The index lookups need no filling, as they query the
// factory afresh.
constexpr vexa::ui::COLORREF kWhite = 0x00FFFFFF;

// types and symbols are parallel: one position describes one entry in both. The lists are read at
// construction, so an instance is a snapshot, and a repeated type is found at its first position.
struct SymbolList {
    std::vector<int> types;
    std::vector<int> symbols;
    SymbolList() { OVDeviceFactory::Instance()->GetAllSymbols(types, symbols, true); }
    int IndexOf(int type) const {
        auto it = std::find(types.begin(), types.end(), type);
        return it == types.end() ? -1 : int(it - types.begin());
    }
};

} // namespace

void CSymbolManager::GetImageListForDeviceWithState(CWnd*, CImageList& list, int size, int state, bool create,
                                                    bool) {
    SymbolList registry;
    // Without create the images are appended to what the list already holds, so image i belongs to
    // entry i only if the list comes in empty.
    if (create) {
        list.Remove(-1);
        list.Create(size, size, vexa::ui::ILC_COLOR32 | vexa::ui::ILC_MASK, int(registry.symbols.size()), 1);
    }
    // Every entry gets an image, a blank one when its symbol is missing, so later indices stay right.
    vexa::ui::CDC screen;
    vexa::ui::CBitmap bitmap;
    for (int id : registry.symbols) {
        if (CSymbol* symbol = FindSymbol(unsigned(id))) {
            symbol->GetBitmap(&screen, bitmap, size, kWhite, state, "");
        } else {
            bitmap.CreateBitmap(size, size);
            bitmap.Image().fill(Qt::white);
        }
        // The blank is filled with the same white that serves as mask colour here, so a missing
        // symbol's image is mask colour throughout.
        list.Add(&bitmap, kWhite);
    }
}

void CSymbolManager::GetImageListForDevice(CWnd* wnd, CImageList& list, int size, bool create, bool flag) {
    GetImageListForDeviceWithState(wnd, list, size, 1, create, flag);
}

// Asks for state 64, the flag gStateImageSuffix pairs with "_CheckFail", where the normal list
// asks for state 1.
void CSymbolManager::GetInactiveImageListForDevice(CWnd* wnd, CImageList& list, int size, bool create,
                                                   bool flag) {
    GetImageListForDeviceWithState(wnd, list, size, 64, create, flag);
}

void CSymbolManager::GetAllImageListForDevice(CWnd* wnd, CImageList& list, int size, bool create) {
    // The device images go in first, so the tree icons added below leave the device indices alone:
    // with 40 entries in a fresh list the strip starts at 40.
    GetImageListForDevice(wnd, list, size, create);
    uint32_t mask = 0;
    uint32_t id = GuiResCenter::Instance()->GetTreeIconBmpID(mask);
    QPixmap strip = id ? vexa::ui::Resources::Instance().LoadBitmap(id) : QPixmap();
    if (!strip.isNull())
        list.Add(strip.toImage(), mask);
}

void CSymbolManager::InitImageList() {
    vexa::ui::CWinApp* app = vexa::ui::CWinApp::Get();
    CWnd* main = app ? app->m_pMainWnd : nullptr;
    // Leaving here keeps m_icons empty, so the next getter tries again.
    if (!main || !main->IsWindow() || !dynamic_cast<vexa::ui::CFrameWnd*>(main))
        return;
    SymbolList registry;
    GetImageListForDevice(main, m_imageList, 16, true);
    for (size_t i = 0; i < registry.types.size() && int(i) < m_imageList.GetImageCount(); ++i)
        m_icons.emplace(registry.types[i], m_imageList.ExtractIcon(int(i)));
    // A register whose type is not in the symbol list is given -1.
    for (OVDeviceTypeRegister* reg : OVDeviceFactory::Instance()->GetRegisters(-1, true))
        reg->SetImageIndex(GetImageListIndex(reg->GetDeviceType()));
}

int CSymbolManager::GetImageListSize() {
    if (m_icons.empty())
        InitImageList();
    return m_imageList.GetImageCount();
}

int CSymbolManager::GetImageListIndex(int devType) const {
    return SymbolList().IndexOf(devType);
}

int CSymbolManager::GetSymbolIDbyDevType(int devType) const {
    SymbolList registry;
    int index = registry.IndexOf(devType);
    return index < 0 ? -1 : registry.symbols[size_t(index)];
}

// The main type is represented by its first subtype; -1 means it has none, or that subtype is not
// in the list.
int CSymbolManager::GetImageListIndexByMainType(int mainType) const {
    std::vector<int> subTypes;
    OVDeviceFactory::Instance()->GetSubTypes(subTypes, mainType, true);
    return subTypes.empty() ? -1 : GetImageListIndex(subTypes.front());
}

QIcon CSymbolManager::GetIconByDevType(int devType) {
    if (m_icons.empty())
        InitImageList();
    auto it = m_icons.find(devType);
    return it == m_icons.end() ? QIcon() : it->second;
}

QIcon CSymbolManager::GetIconByDevMainType(int mainType) {
    if (m_icons.empty())
        InitImageList();
    std::vector<int> subTypes;
    OVDeviceFactory::Instance()->GetSubTypes(subTypes, mainType, true);
    if (subTypes.empty())
        return QIcon();
    // The L3 switch family shows the IOS switch's icon.
    int key = mainType == Code(DevType::L3Switch) ? DeviceType::GetIOSSwitchType() : subTypes.front();
    auto it = m_icons.find(key);
    return it == m_icons.end() ? QIcon() : it->second;
}

bool CSymbolManager::SaveIconToFile(const QIcon& icon, const char* file, const char* mimeType) {
    if (icon.isNull() || !file || !mimeType)
        return false;
    QMimeType mime = QMimeDatabase().mimeTypeForName(QString::fromUtf8(mimeType));
    if (!mime.isValid() || mime.preferredSuffix().isEmpty())
        return false;
    // The suffix doubles as the writer's format name: "image/png" gives "png", which must be among
    // the formats Qt can write.
    QByteArray format = mime.preferredSuffix().toLatin1();
    if (!QImageWriter::supportedImageFormats().contains(format))
        return false;
    QList<QSize> sizes = icon.availableSizes();
    // Takes the first size the icon reports, not the largest, and 16 by 16 when it reports none.
    QSize size = sizes.isEmpty() ? QSize(16, 16) : sizes.front();
    return icon.pixmap(size).toImage().save(QString::fromUtf8(file), format.constData());
}
