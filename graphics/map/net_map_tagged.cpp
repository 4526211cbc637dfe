// The tagged objects a page files and writes: highlight records, categories and the port-label control.
#include "graphics/ioobj/io_obj.h"
#include "graphics/label/port_label_ctrl.h"
#include "graphics/map/net_map.h"
#include "platform/markup/markup.h"

#include <cstring>

void CNetMap::FileTaggedObject(std::unique_ptr<IOObj> obj, bool) {
    if (std::strcmp(obj->ObjectTag(), CPortLabelCtrl::kTag) == 0) {
        // The page's record replaces the settings it had.
        m_portLabelCtrl.reset(static_cast<CPortLabelCtrl*>(obj.release()));
        return;
    }
    // Each record and category class adds its filing here as it joins the library; until then an object
    // read from a page has no place and goes.
    obj.reset();
}

void CNetMap::WriteTaggedObjects(CMarkup& xml) {
    // Records and categories are written here by their classes as they join. The port-label control
    // comes last; without one the element has an empty tag.
    xml.AddElem("Ioobj");
    if (!m_portLabelCtrl) {
        xml.SetAttrib("Tag", "");
        return;
    }
    xml.SetAttrib("Tag", CPortLabelCtrl::kTag);
    xml.IntoElem();
    m_portLabelCtrl->SaveXml(xml);
    xml.OutOfElem();
}
