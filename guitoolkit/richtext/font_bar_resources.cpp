/*
 * Maps the font bar's image ids to XPM files in the compiled-in Qt resources, so that they can be
 * loaded by id; 3787 becomes :/guitoolkit/bitmap/3787.xpm.
 */
#include "guitoolkit/richtext/font_bar_resources.h"

#include "platform/ui/app/resources.h"

#include <string>

void RegisterFontBarResources() {
    // The macro must stand in a function outside any namespace; it keeps the resource data linked
    // in when this code sits in a static library.
    Q_INIT_RESOURCE(font_bar);
    using vexa::ui::ResourceKind;
    vexa::ui::Resources& res = vexa::ui::Resources::Instance();
    for (uint32_t id : {IDB_FONT_BAR_BUTTONS, IDB_FONT_BAR_DROP_DOWN})
        res.AddImagePath(ResourceKind::Bitmap, id, ":/guitoolkit/bitmap/" + std::to_string(id) + ".xpm");
    for (uint32_t id : {IDI_FONT_BAR_HYPERLINK, IDI_FONT_BAR_NUMBERING, IDI_FONT_BAR_BULLETS})
        res.AddImagePath(ResourceKind::Icon, id, ":/guitoolkit/icon/" + std::to_string(id) + ".xpm");
}
