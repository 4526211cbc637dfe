/*
 * Maps the zoom controls' numeric ids to images in the Qt resource system, so bitmap 6894 resolves
 * to :/guitoolkit/bitmap/6894.xpm.
 */
#include "guitoolkit/controls/control_resources.h"

#include "platform/ui/app/resources.h"

void RegisterControlResources() {
    // Resources linked in from a static library may stay unregistered without this.
    Q_INIT_RESOURCE(controls);
    using vexa::ui::ResourceKind;
    vexa::ui::Resources& res = vexa::ui::Resources::Instance();
    for (uint32_t id : {IDB_PAGE_ZOOM_BAR, IDB_PAGE_ZOOM_THUMB, IDB_ZOOM_WND_BAR, IDB_ZOOM_WND_THUMB})
        res.AddImagePath(ResourceKind::Bitmap, id, ":/guitoolkit/bitmap/" + std::to_string(id) + ".xpm");
    res.AddImagePath(ResourceKind::Cursor, IDC_ZOOM_BAR_HAND, ":/guitoolkit/cursor/713.xpm", {5, 0});
}
