#pragma once
// The root of every component of a map page: on top of the drawing object it carries the layer the
// component sits on, a hyperlink, the parent component it hangs on, an auto-delete flag, the owning page, a
// fill flag and the fractional remainders of moves.
//
// Records: after the drawing object's block, the line text holds "<layer id> <auto-delete flag>", the URL
// behind '!' and "[END]"; the XML holds the elements LayerID, AutoDeleteFlag and URL. A derived class adds
// its own block after these.

#include "graphics/drawing/draw_object.h"

#include <cstdint>
#include <string>

class CNetMap;

class CCompBase : public CDrawObject {
public:
    // The type code; the base type starts at 0 and is set by the derived class.
    explicit CCompBase(int16_t type = 0);
    CCompBase(const CCompBase&) = default;
    CCompBase& operator=(const CCompBase&) = default;
    ~CCompBase() override = default;

    // ---- storage
    // Early "[END]" keeps the fields not read; the layer id must parse, the auto-delete flag may be missing,
    // the URL line must begin with '!'; lines after them are passed over up to "[END]".
    bool Load(CRWFileEx& file) override;
    // LayerID and URL are required, AutoDeleteFlag is optional (0 when absent).
    bool LoadXml(CMarkup& xml) override;
    // Copies the layer id, auto-delete flag and URL, then the drawing fields.
    int CopyObject(const CDrawObject* source, bool copyId) override;

    // The next component header of the line text ("OBJ <type>"), made by the page's factory and not yet
    // loaded; null at "OV-OBJ-CATEGORY-SEPARATOR" or the end of the file. Headers of unknown types and
    // every other line are passed over. Nested lists end at "[END]" (nested not 0) and hand any other
    // line's number to the factory.
    static CCompBase* CreateComp(CRWFileEx& file, int nested);

    // Told once the whole page holding the component has been read.
    virtual void OnMapLoadFinished(CNetMap*) {}

    // ---- fields
    int IsFill() const { return m_fill; }
    void SetFill(int fill) { m_fill = fill; }
    int GetAutoDeleteFlag() const { return m_autoDeleteFlag; }
    void SetAutoDeleteFlag(int flag) { m_autoDeleteFlag = flag; }
    uint32_t GetLayerID() const { return m_layerID; }
    void SetLayerID(uint32_t id) { m_layerID = id; }
    double GetDoubleOffsetX() const { return m_doubleOffsetX; }
    double GetDoubleOffsetY() const { return m_doubleOffsetY; }
    const std::string& GetURL() const { return m_url; }
    void SetURL(const char* url) { m_url = url ? url : ""; }
    // Borrowed: the component this one hangs on (a port's switch, a label's device).
    CCompBase* GetParentComp() const { return m_parentComp; }
    void SetParentComp(CCompBase* parent) { m_parentComp = parent; }
    // Borrowed: the page holding the component.
    CNetMap* GetNetMap() const { return m_netMap; }
    void SetNetMap(CNetMap* map) { m_netMap = map; }

protected:
    void DoSave(std::ostream& out) override;
    void DoSaveXml(CMarkup& xml) override;

    double m_doubleOffsetX = 0.0;
    double m_doubleOffsetY = 0.0;
    double m_reservedDouble = 0.0;

private:
    uint32_t m_layerID = 0;
    std::string m_url;
    CCompBase* m_parentComp = nullptr;
    int m_autoDeleteFlag = 0;
    CNetMap* m_netMap = nullptr;
    int m_fill = 0;
};
