/*
 * Cuts image strips into icons with one colour made transparent and keeps icons in a map by
 * command id, where a later icon for the same id replaces the earlier one.
 */
#include "platform/ui/toolkit/xtp_image_manager.h"

#include <QBitmap>
#include <QPixmap>

namespace vexa::ui {

CXTPImageManager& CXTPImageManager::Global() {
    // Never deleted, so the icons are not destroyed during static destruction, when the Qt
    // application object may already be gone.
    static auto* manager = new CXTPImageManager;
    return *manager;
}

void CXTPImageManager::SetIcon(uint32_t command, const QIcon& icon) {
    m_icons[command] = icon;
}

std::vector<QIcon> CutImageStrip(const QPixmap& strip, int width, COLORREF mask) {
    std::vector<QIcon> icons;
    if (strip.isNull() || width <= 0)
        return icons;
    const QColor key(GetRValue(mask), GetGValue(mask), GetBValue(mask));
    // Only full-width images are cut: a strip 50 pixels wide with width 16 gives images at 0, 16
    // and 32, and the last 2 pixels are dropped.
    for (int x = 0; x + width <= strip.width(); x += width) {
        QPixmap image = strip.copy(x, 0, width, strip.height());
        image.setMask(image.createMaskFromColor(key, Qt::MaskInColor));
        icons.emplace_back(image);
    }
    return icons;
}

int CXTPImageManager::SetIcons(const QPixmap& strip, const std::vector<uint32_t>& commands, int width,
                               COLORREF mask) {
    const std::vector<QIcon> icons = CutImageStrip(strip, width, mask);
    const size_t count = std::min(icons.size(), commands.size());
    for (size_t i = 0; i < count; ++i)
        m_icons[commands[i]] = icons[i];
    return static_cast<int>(count);
}

QIcon CXTPImageManager::GetIcon(uint32_t command) const {
    auto it = m_icons.find(command);
    return it == m_icons.end() ? QIcon() : it->second;
}

} // namespace vexa::ui
