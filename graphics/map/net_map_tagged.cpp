// The tagged objects a page files and writes: highlight records, categories and the port-label control.
#include "graphics/ioobj/io_obj.h"
#include "graphics/map/net_map.h"
#include "platform/markup/markup.h"

void CNetMap::FileTaggedObject(std::unique_ptr<IOObj> obj, bool) {
    // Each record and category class adds its filing here as it joins the library; until then an object
    // read from a page has no place and goes.
    obj.reset();
}

void CNetMap::WriteTaggedObjects(CMarkup& xml) {
    // Records and categories are written here by their classes as they join. The port-label control
    // comes last; without one the element has an empty tag.
    xml.AddElem("Ioobj");
    xml.SetAttrib("Tag", "");
}
