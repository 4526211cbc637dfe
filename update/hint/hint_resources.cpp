/*
 * Maps the hint picture's id to a Qt resource path built from that number, so LoadBitmap can find
 * it.
 */
#include "update/hint/hint_resources.h"

#include "platform/ui/app/resources.h"

#include <string>

void RegisterHintResources() {
    vexa::ui::Resources::Instance().AddImagePath(vexa::ui::ResourceKind::Bitmap, IDB_VER_UPDATE_HINT,
                                                 ":/ovverupdate/bitmap/" +
                                                     std::to_string(IDB_VER_UPDATE_HINT) + ".xpm");
}
