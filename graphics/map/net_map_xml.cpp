/*
 * Reads a map page from its XML tree and writes it back. The tree has a Root with two parts: Head,
 * for the page's settings and notes, and Body, for layers, components and tagged objects. ReadBody
 * runs ReadHead first, so the body always finds the head's values in place. Both readers fill the
 * page as they go and set its status only at the very end, so a read that stops early leaves the
 * page not marked as loaded. Write produces the same element names, which therefore have to change
 * on both sides together.
 */
#include "graphics/map/net_map_xml.h"

#include "core/base/ov_guid2.h"
#include "graphics/comp/comp_base.h"
#include "graphics/comp/component_factory.h"
#include "graphics/geometry/int_convert.h"
#include "graphics/ioobj/io_obj.h"
#include "graphics/ioobj/io_obj_create_entries.h"
#include "graphics/kinds.h"
#include "graphics/label/comp_label.h"
#include "graphics/layer/layer.h"
#include "graphics/map/component_list.h"
#include "graphics/map/component_store.h"
#include "graphics/map/map_note_file.h"
#include "graphics/map/map_note_item_property.h"
#include "graphics/map/net_map.h"
#include "graphics/storage/map_version.h"
#include "platform/markup/markup.h"

#include <memory>

namespace {

// Binding to int& means a field of another type can't be passed directly: the 16-bit map type, the
// colours and the lock flag go through a local int and are converted by the caller.
bool ReadInt(CMarkup& xml, const char* name, int& value) {
    return xml.GetData(name, value);
}

// The chain stops at the first field that can't be read, so after a false result the earlier
// fields are already filled and the later ones keep what they had.
bool ReadNote(CMarkup& xml, XMapNoteItemProperty& note) {
    return xml.GetData("Title", note.Title) && xml.GetData("Author", note.Author) &&
           xml.GetData("Time", note.Time) && xml.GetData("DocType", note.DocType) &&
           xml.GetData("DocName", note.DocName) && xml.GetData("Content", note.Content);
}

// The labels of monitored values (kinds 7, 8, 9, 13 and 28).
bool IsUnstoredMonitorLabel(const CCompBase& comp) {
    if (comp.GetType() != Code(CompType::Label))
        return false;
    const auto* label = dynamic_cast<const CCompLabel*>(&comp);
    if (!label)
        return false;
    const int kind = label->GetValueType();
    return kind == 7 || kind == 8 || kind == 9 || kind == 13 || kind == 28;
}

} // namespace

// Returns true at once when the head is already in, which lets ReadBody call it unconditionally.
// Most elements are required and end the read when missing; those whose ReadInt result is ignored
// are optional.
bool NetMapXml::ReadHead(CNetMap& map, CMarkup& xml) {
    if (map.IsHeadLoaded())
        return true;
    xml.ResetPos();
    if (!xml.FindElem("Root") || !xml.IntoElem() || !xml.FindElem("Head") || !xml.IntoElem())
        return false;
    int v = 0;
    if (!ReadInt(xml, "MapVersion", v))
        return false;
    map.m_mapVersion = v;
    if (!ReadInt(xml, "NetMapType", v))
        return false;
    // Cut to 16 bits, so only values from -32768 to 32767 come back unchanged when Write widens
    // the field to int again.
    map.m_netMapType = static_cast<int16_t>(v);
    if (!ReadInt(xml, "EditStatus", map.m_editStatus) || !ReadInt(xml, "NetMapSizeCx", map.m_mapSize.cx) ||
        !ReadInt(xml, "NetMapSizeCy", map.m_mapSize.cy))
        return false;
    if (!ReadInt(xml, "DesignColor", v))
        return false;
    map.m_designColor = static_cast<vexa::ui::COLORREF>(v);
    if (!ReadInt(xml, "CrBack", v))
        return false;
    map.m_bkColor = static_cast<vexa::ui::COLORREF>(v);
    std::string text;
    if (!xml.GetData("Guid", text))
        return false;
    // The guid is kept as decimal text; Write makes it with ToStringDec, and ParseDec turns it
    // back into the number.
    map.SetGuid(static_cast<long long>(OVGuid2::ParseDec(text.c_str())));
    if (!xml.GetData("ActiveZoom", map.m_activeZoom) ||
        !ReadInt(xml, "ShowNotesWhenOpen", map.m_showNotesWhenOpen))
        return false;
    map.m_activeZoom = PageZoom(map.m_activeZoom);
    if (!ReadInt(xml, "ShowCheckFail", map.m_showCheckFailState))
        return false;
    map.ResetCheckFailState();
    if (!ReadInt(xml, "ShowAlarmIcon", map.m_showAlarmIcon))
        return false;
    // Optional flags: a missing one keeps the page's value.
    ReadInt(xml, "ExportExtendNbrSign", map.m_exportExtendNbrSign);
    ReadInt(xml, "ShowVendorModel", map.m_showVendorModel);
    ReadInt(xml, "ShowMngIp", map.m_showMngIp);
    ReadInt(xml, "ShowIosVersion", map.m_showIosVersion);
    ReadInt(xml, "ShowSerialNumber", map.m_showSerialNumber);
    ReadInt(xml, "ShowDevType", map.m_showDevType);
    if (!ReadInt(xml, "Lock", v))
        return false;
    // Any nonzero number locks the page, and Write stores just 1 or 0, so a 5 in the file becomes
    // 1 at the next save.
    map.m_lockFlag = v != 0;
    // The local starts with the page's own value because the setter runs before the result is
    // checked: with the element missing, the setter gets the current value and the read then
    // fails.
    int intelligentZoom = map.m_intelligentZoom;
    const bool intelligentRead = ReadInt(xml, "IntelligentZoom", intelligentZoom);
    map.SetIntelligentZoom(intelligentZoom);
    if (!intelligentRead)
        return false;
    if (!xml.GetData("Name", text))
        return false;
    map.SetName(text);
    if (!xml.GetData("Description", text))
        return false;
    map.SetDescription(text);
    ReadInt(xml, "CurrentHighlight", map.m_currentHighlightCmd);

    if (!xml.FindElem("MapNotes") || !xml.IntoElem())
        return false;
    while (xml.FindElem("MapNote")) {
        xml.IntoElem();
        // The note joins the page's list before its fields are read, with the count so far as its
        // position: 0 for the first note of an empty list. That is why a failed ReadNote returns
        // without deleting it.
        auto* note = new XMapNoteItemProperty;
        map.AddMapNote(note, map.GeMapNoteNum());
        if (!ReadNote(xml, *note))
            return false;
        // Needs the filled note, so it comes after ReadNote. On the writing side StoredNoteContent
        // handles the content.
        ApplyNoteFileRule(map, *note);
        xml.OutOfElem();
    }
    // Stamp is a child of Head, not of MapNotes, so the notes element is left before it is looked
    // up.
    xml.OutOfElem();
    ReadInt(xml, "Stamp", map.m_stamp);
    xml.OutOfElem();
    xml.OutOfElem();

    map.RevertMapNote();
    map.SetStatus(vexa::docengine::Document::kHeadLoaded);
    return true;
}

// Uses up the tree, since each component's element is removed once read; the same CMarkup can't
// serve a second body read.
bool NetMapXml::ReadBody(CNetMap& map, CMarkup& xml) {
    if (map.IsLoaded())
        return true;
    if (!ReadHead(map, xml))
        return false;
    // ReadHead may have walked the tree or returned at once, so the search starts again from the
    // top in either case.
    xml.ResetPos();
    if (!xml.FindElem("Root") || !xml.IntoElem() || !xml.FindElem("Body") || !xml.IntoElem() ||
        !xml.FindElem("Layers") || !xml.IntoElem())
        return false;
    while (xml.FindElem("Layer")) {
        xml.IntoElem();
        std::string name;
        // Left uninitialised on purpose of the check below: SetLayerInfo is reached only when
        // every one of them was read.
        int id, visible, selectable, editable, autoHide;
        double minZoom;
        if (!xml.GetData("Name", name) || !ReadInt(xml, "LayerID", id) ||
            !ReadInt(xml, "Visiable", visible) || !ReadInt(xml, "Selectable", selectable) ||
            !ReadInt(xml, "Editable", editable) || !ReadInt(xml, "AutoHide", autoHide) ||
            !xml.GetData("MinZoom", minZoom))
            return false;
        map.SetLayerInfo(id, name.c_str(), visible != 0, selectable != 0, editable != 0, autoHide != 0,
                         minZoom);
        xml.OutOfElem();
    }
    xml.OutOfElem();
    map.ShowLayer(11, 0, 0);
    // LoadXml is handed no version, so the file's version is made current before the first
    // component loads.
    SetCurrentMapVersion(map.m_mapVersion);

    if (!xml.FindElem("Components") || !xml.IntoElem())
        return false;
    while (xml.FindElem("Component")) {
        int type = 0;
        xml.GetAttrib("Type", type);
        xml.IntoElem();
        // A type the factory can't create, or a component whose LoadXml fails, is skipped and the
        // page goes on loading. The raw pointer goes to the map on success and is deleted here
        // otherwise.
        if (CCompBase* comp = CreateComponentOfType(type)) {
            if (comp->LoadXml(xml))
                map.AddCreatedComponent(comp, false, true);
            else
                delete comp;
        }
        // Leaving first makes the Component itself the current element, which is the one
        // RemoveElem takes out.
        xml.OutOfElem();
        // What is read is dropped, so the parsed tree shrinks as the components grow.
        xml.RemoveElem();
    }
    xml.OutOfElem();
    map.GetStore().Compact();
    // A page saved while monitoring must not reopen with its alarm and up/down pictures.
    map.CleanDeviceMonitorStatus();
    // Links name their ends by object ID, so relations are built once all components are in,
    // whatever their order in the file.
    map.BuildCompRelationship(nullptr);

    if (!xml.FindElem("Ioobjs") || !xml.IntoElem())
        return false;
    while (xml.FindElem("Ioobj")) {
        const std::string tag = xml.GetAttrib("Tag");
        xml.IntoElem();
        // The tag selects the creator, and an unknown tag is passed over. An object that fails to
        // load is freed by its unique_ptr; a loaded one is handed to the map.
        if (IOObjCreateEntries::Creator create = IOObjCreateEntries::Instance()->GetEntry(tag.c_str())) {
            std::unique_ptr<IOObj> obj(create());
            if (obj && obj->LoadXml(xml))
                map.FileTaggedObject(std::move(obj), true);
        }
        xml.OutOfElem();
    }
    xml.OutOfElem();
    xml.OutOfElem();

    // Components are told last, when relations and tagged objects are in place, and before the
    // status changes to loaded. The list can hold null slots.
    for (CCompBase* c : map.GetComponentList())
        if (c)
            c->OnMapLoadFinished(&map);
    map.SetStatus(vexa::docengine::Document::kLoaded);
    return true;
}

// Each IntoElem needs its matching OutOfElem, or the elements that follow land at the wrong depth
// and the readers don't find them.
void NetMapXml::Write(CNetMap& map, CMarkup& xml) {
    xml.AddElem("Root");
    xml.IntoElem();
    xml.AddElem("Head");
    xml.IntoElem();
    xml.AddElem("MapVersion", map.m_mapVersion);
    xml.AddElem("NetMapType", static_cast<int>(map.m_netMapType));
    xml.AddElem("EditStatus", map.m_editStatus);
    xml.AddElem("NetMapSizeCx", static_cast<int>(map.m_mapSize.cx));
    xml.AddElem("NetMapSizeCy", static_cast<int>(map.m_mapSize.cy));
    xml.AddElem("DesignColor", static_cast<int>(map.m_designColor));
    xml.AddElem("CrBack", static_cast<int>(map.m_bkColor));
    xml.AddElem("Guid", map.GetPageGuid().ToStringDec());
    xml.AddElem("ActiveZoom", map.m_activeZoom);
    xml.AddElem("ShowNotesWhenOpen", map.m_showNotesWhenOpen);
    xml.AddElem("ShowCheckFail", map.m_showCheckFailState);
    xml.AddElem("ShowAlarmIcon", map.m_showAlarmIcon);
    xml.AddElem("ExportExtendNbrSign", map.m_exportExtendNbrSign);
    xml.AddElem("ShowVendorModel", map.m_showVendorModel);
    xml.AddElem("ShowMngIp", map.m_showMngIp);
    xml.AddElem("ShowIosVersion", map.m_showIosVersion);
    xml.AddElem("ShowSerialNumber", map.m_showSerialNumber);
    xml.AddElem("ShowDevType", map.m_showDevType);
    xml.AddElem("Lock", map.m_lockFlag ? 1 : 0);
    xml.AddElem("IntelligentZoom", map.m_intelligentZoom);
    xml.AddElem("Name", map.GetName());
    xml.AddElem("Description", map.GetDescription());
    xml.AddElem("CurrentHighlight", map.m_currentHighlightCmd);
    xml.AddElem("MapNotes");
    xml.IntoElem();
    for (const XMapNoteItemProperty* note : map.GetMapNote()) {
        xml.AddElem("MapNote");
        xml.IntoElem();
        xml.AddElem("Title", note->Title);
        xml.AddElem("Author", note->Author);
        xml.AddElem("Time", note->Time);
        xml.AddElem("DocType", note->DocType);
        xml.AddElem("DocName", note->DocName);
        xml.AddElem("Content", StoredNoteContent(map, *note));
        xml.OutOfElem();
    }
    xml.OutOfElem();
    xml.AddElem("Stamp", map.m_stamp);
    xml.OutOfElem();

    xml.AddElem("Body");
    xml.IntoElem();
    xml.AddElem("Layers");
    xml.IntoElem();
    for (const auto& layer : map.m_layers) {
        xml.AddElem("Layer");
        xml.IntoElem();
        xml.AddElem("Name", layer->GetLayerName());
        xml.AddElem("LayerID", static_cast<unsigned int>(layer->GetLayerID()));
        // The spelling of this element is part of the file format: ReadBody requires exactly this
        // name.
        xml.AddElem("Visiable", layer->IsVisiable() ? 1 : 0);
        xml.AddElem("Selectable", layer->IsSelectable() ? 1 : 0);
        xml.AddElem("Editable", layer->IsEditable() ? 1 : 0);
        xml.AddElem("AutoHide", layer->IsAutoHide() ? 1 : 0);
        xml.AddElem("MinZoom", layer->GetMinZoom());
        xml.OutOfElem();
    }
    xml.OutOfElem();
    xml.AddElem("Components");
    xml.IntoElem();
    // Components are written in list order, which is the order ReadBody adds them back. One marked
    // deleted can still be in the list, but it is gone once the page is saved and reopened.
    for (CCompBase* c : map.m_components) {
        // Monitoring labels show live values: they are made again while monitoring, never stored.
        if (!c || c->IsDeleted() || IsUnstoredMonitorLabel(*c))
            continue;
        xml.AddElem("Component");
        // ReadBody needs this number before it can create the object, so it is an attribute of the
        // element and not part of what SaveXml writes.
        xml.SetAttrib("Type", static_cast<int>(c->GetType()));
        xml.IntoElem();
        c->SaveXml(xml);
        xml.OutOfElem();
    }
    xml.OutOfElem();
    xml.AddElem("Ioobjs");
    xml.IntoElem();
    map.WriteTaggedObjects(xml);
    xml.OutOfElem();
    xml.OutOfElem();
    xml.OutOfElem();
}
