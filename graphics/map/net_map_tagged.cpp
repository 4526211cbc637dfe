// The tagged objects a page files and writes: highlight records, categories and the port-label control.
#include "graphics/ioobj/io_obj.h"
#include "graphics/label/port_label_ctrl.h"
#include "graphics/map/net_map.h"
#include "graphics/map/net_map_impl.h"
#include "platform/markup/markup.h"

#include <cstring>
#include <utility>

void CNetMap::FileTaggedObject(std::unique_ptr<IOObj> obj, bool xmlForm) {
    if (std::strcmp(obj->ObjectTag(), CPortLabelCtrl::kTag) == 0) {
        // The page's record replaces the settings it had.
        m_impl->labels.portLabelCtrl.reset(static_cast<CPortLabelCtrl*>(obj.release()));
        return;
    }
    // Highlight records, controllers and categories; what has no place there goes.
    FileHighlightObject(std::move(obj), xmlForm);
}

void CNetMap::WriteTaggedObjects(CMarkup& xml) {
    WriteHighlightObjects(xml);
    // The port-label control comes last; without one the element has an empty tag.
    xml.AddElem("Ioobj");
    if (!m_impl->labels.portLabelCtrl) {
        xml.SetAttrib("Tag", "");
        return;
    }
    xml.SetAttrib("Tag", CPortLabelCtrl::kTag);
    xml.IntoElem();
    m_impl->labels.portLabelCtrl->SaveXml(xml);
    xml.OutOfElem();
}
