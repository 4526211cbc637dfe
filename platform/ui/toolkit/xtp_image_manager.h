#pragma once
// The map from command id to the icon shown for it on tool bars and in menus. One global map serves the
// whole program; command bars may keep their own.

#include "platform/ui/gdi/types.h"

#include <QIcon>

#include <cstdint>
#include <map>
#include <vector>

class QPixmap;

namespace vexa::ui {

class CXTPImageManager {
public:
    // The program's map.
    static CXTPImageManager& Global();

    void SetIcon(uint32_t command, const QIcon& icon);
    // Cuts strip into images of width pixels, left to right, one per command; pixels of mask are clear.
    // Ids beyond the images get none. Returns the number of images set.
    int SetIcons(const QPixmap& strip, const std::vector<uint32_t>& commands, int width, COLORREF mask);
    // A null icon when the command has none.
    QIcon GetIcon(uint32_t command) const;
    bool HasIcon(uint32_t command) const { return m_icons.count(command) != 0; }

private:
    std::map<uint32_t, QIcon> m_icons;
};

// The images of strip, width pixels each, with the mask colour made transparent.
std::vector<QIcon> CutImageStrip(const QPixmap& strip, int width, COLORREF mask);

} // namespace vexa::ui
