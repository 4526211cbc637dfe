#include "graphics/map/page_file.h"

#include "platform/markup/markup.h"

#include <utility>

PageFile::PageFile() = default;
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
