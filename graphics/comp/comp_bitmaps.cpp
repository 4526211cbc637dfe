/*
 * Registers the badge bitmaps under paths built from their numeric ids, so 3516 is found at
 * ":/graphics/bitmap/3516.xpm".
 */
#include "graphics/comp/comp_bitmaps.h"

#include "platform/ui/app/resources.h"

#include <string>

void RegisterCompBitmaps() {
    Q_INIT_RESOURCE(comp_bitmaps);
    vexa::ui::Resources& res = vexa::ui::Resources::Instance();
    for (uint32_t id : {IDB_PATH_DESTINATION, IDB_PATH_SOURCE, IDB_CHECK_FAILED, IDB_CHECK_MARK_2})
        res.AddImagePath(vexa::ui::ResourceKind::Bitmap, id, ":/graphics/bitmap/" + std::to_string(id) + ".xpm");
}
