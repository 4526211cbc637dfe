#pragma once
// The serializer of a map page: reads the head or the whole page from the XML form, or from the older
// line-text form when the file is not XML, and writes the page as XML. The page it was made for is borrowed.

#include "platform/docengine/serializable.h"

#include <memory>

class CNetMap;

class NetMapSerializeFile : public vexa::docengine::SerializeFile {
public:
    explicit NetMapSerializeFile(CNetMap* map);

    // True when the head is read, or was read already. The parsed XML stays with the page for the body
    // read that follows.
    bool LoadHead() override;
    // True when the whole page is read, or was read already.
    bool Load() override;
    // True when the XML file was written.
    bool Save() override;
    // True when the page's file is absent or was deleted.
    bool DeleteFile() override;
    std::unique_ptr<vexa::docengine::Serializable> Clone() const override;

private:
    bool Read(bool body);

    CNetMap* m_map;
};
