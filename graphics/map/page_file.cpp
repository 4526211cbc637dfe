#include "graphics/map/page_file.h"

#include "graphics/ioobj/io_obj.h"
#include "graphics/label/port_label_ctrl.h"
#include "graphics/map/page_highlights.h"
#include "graphics/map/page_labels.h"
#include "platform/markup/markup.h"

#include <cstring>
#include <utility>

PageFile::PageFile(PageHighlights& highlights, PageLabels& labels)
    : m_highlights(highlights), m_labels(labels) {}

PageFile::~PageFile() = default;

void PageFile::KeepParsed(std::unique_ptr<CMarkup> xml, const std::string& key) {
    m_pendingXml = std::move(xml);
    m_pendingXmlKey = key;
}

std::unique_ptr<CMarkup> PageFile::TakeParsed(const std::string& key) {
    std::unique_ptr<CMarkup> xml;
    if (m_pendingXml && m_pendingXmlKey == key)
        xml = std::move(m_pendingXml);
    DropParsed();
    return xml;
}

void PageFile::DropParsed() {
    m_pendingXml.reset();
    m_pendingXmlKey.clear();
}

void PageFile::FileTaggedObject(std::unique_ptr<IOObj> obj, bool xmlForm) {
    if (std::strcmp(obj->ObjectTag(), CPortLabelCtrl::kTag) == 0) {
        // The page's record replaces the settings it had.
        m_labels.portLabelCtrl.reset(static_cast<CPortLabelCtrl*>(obj.release()));
        return;
    }
    // Highlight records, controllers and categories; what has no place there goes.
    m_highlights.FileHighlightObject(std::move(obj), xmlForm);
}

void PageFile::WriteTaggedObjects(CMarkup& xml) {
    m_highlights.WriteHighlightObjects(xml);
    // The port-label control comes last; without one the element has an empty tag.
    xml.AddElem("Ioobj");
    if (!m_labels.portLabelCtrl) {
        xml.SetAttrib("Tag", "");
        return;
    }
    xml.SetAttrib("Tag", CPortLabelCtrl::kTag);
    xml.IntoElem();
    m_labels.portLabelCtrl->SaveXml(xml);
    xml.OutOfElem();
}
