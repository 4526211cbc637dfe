#pragma once
// The abstract controller category: decides which devices get a label controller and applies it. The page
// gives it the page when it hands its controller categories out. Stored as "!<description>", "[END]" (XML:
// Description, no Tag element); the derived categories add their own block after it.

#include "graphics/ioobj/io_obj.h"

#include <string>

class CCompBase;
class CNetMap;

class CCtrlerCategory : public IOObj {
public:
    CCtrlerCategory() = default;
    // A null description is the empty text.
    explicit CCtrlerCategory(const char* description) : m_description(description ? description : "") {}
    CCtrlerCategory(const CCtrlerCategory&) = default;
    CCtrlerCategory& operator=(const CCtrlerCategory&) = default;
    ~CCtrlerCategory() override = default;

    bool Load(CRWFileEx& file) override;
    bool LoadXml(CMarkup& xml) override;
    bool Save(std::ostream& out) override;
    bool SaveXml(CMarkup& xml) override;

    virtual bool IsEqual(CCtrlerCategory*) { return false; }
    // Whether the category applies to comp.
    virtual bool IsDeviceMach(CCompBase*) { return false; }
    virtual bool ApplyToDevice(CCompBase*) { return false; }

    CNetMap* GetNetMap() const { return m_netMap; }
    void SetNetMap(CNetMap* map) { m_netMap = map; } // borrowed
    const std::string& GetDescription() const { return m_description; }

private:
    CNetMap* m_netMap = nullptr;
    std::string m_description;
};
