#pragma once
// Per-component colour records of a highlight, owned by the page (at most one per component) and stored
// among its tagged objects:
// - CDeviceBackgroundColor paints pie slices, one per colour, behind a device;
// - CSiteHighlightColor draws a label in its colour (hosts make these; no category of this system does).
//
// Records: CDeviceBackgroundColor line text "<owner id>", "<count>", the colours on one line separated by
// single spaces (an empty line for none), "[END]"; XML ObjectID and Colors (one Color each), no Tag element.
// CSiteHighlightColor line text "<owner id>", "<colour>", "[END]"; XML Tag, ObjectID, Color. The owner id
// written is the bound component's; a record without a component, or whose component is deleted, writes
// nothing and answers false. The id read back (GetCompID) is what the page binds the record by.

#include "graphics/ioobj/io_obj.h"
#include "platform/ui/gdi/types.h"

#include <vector>

class CCompBase;

namespace vexa::ui {
class CDC;
}

class CDeviceBackColor : public IOObj {
public:
    CDeviceBackColor() = default;
    CDeviceBackColor(CCompBase*, vexa::ui::COLORREF) {}
    ~CDeviceBackColor() override = default;

    bool LoadXml(CMarkup&) override { return false; }
    bool SaveXml(CMarkup&) override { return false; }

    virtual void OnDraw(vexa::ui::CDC* dc, double zoom, short mode) = 0;
    virtual void AppendColor(vexa::ui::COLORREF color) = 0;
    virtual std::vector<vexa::ui::COLORREF> GetColors() = 0;
    // The owner id read from a file; 0 otherwise.
    virtual int GetCompID() const = 0;
    // Borrowed.
    virtual void SetCompBase(CCompBase* comp) = 0;
};

class CDeviceBackgroundColor : public CDeviceBackColor {
public:
    static constexpr const char* kTag = "OV-OBJ-TAG-DEVICE-BACK-COLOR";

    CDeviceBackgroundColor() = default;
    CDeviceBackgroundColor(CCompBase* comp, vexa::ui::COLORREF color);
    CDeviceBackgroundColor(const CDeviceBackgroundColor&) = default;
    CDeviceBackgroundColor& operator=(const CDeviceBackgroundColor&) = default;
    static IOObj* CreateIOObj() { return new CDeviceBackgroundColor; }

    bool Load(CRWFileEx& file) override;
    bool LoadXml(CMarkup& xml) override;
    bool Save(std::ostream& out) override;
    bool SaveXml(CMarkup& xml) override;
    const char* ObjectTag() override { return kTag; }

    // The slices on the device box grown by 8 (by trunc(8 * zoom) below zoom 1), from 0 degrees clockwise in
    // colour order; nothing without a component or colours. mode is not used.
    void OnDraw(vexa::ui::CDC* dc, double zoom, short mode) override;
    // Appends the colour unless it is already there.
    void AppendColor(vexa::ui::COLORREF color) override;
    std::vector<vexa::ui::COLORREF> GetColors() override { return m_colors; }
    int GetCompID() const override { return m_compID; }
    void SetCompBase(CCompBase* comp) override { m_compBase = comp; }

private:
    int m_compID = 0;
    CCompBase* m_compBase = nullptr;
    std::vector<vexa::ui::COLORREF> m_colors;
};

class CSiteHighlightColor : public CDeviceBackColor {
public:
    static constexpr const char* kTag = "OV-OBJ-TAG-SITE-HIGHLIGHT-COLOR";

    CSiteHighlightColor() = default;
    CSiteHighlightColor(CCompBase* comp, vexa::ui::COLORREF color) : m_compBase(comp), m_color(color) {}
    static IOObj* CreateIOObj() { return new CSiteHighlightColor; }

    bool Load(CRWFileEx& file) override;
    bool LoadXml(CMarkup& xml) override;
    bool Save(std::ostream& out) override;
    bool SaveXml(CMarkup& xml) override;
    const char* ObjectTag() override { return kTag; }

    // A label component draws itself in the record's colour, its own colour given back afterwards; any
    // other component, or none, draws nothing.
    void OnDraw(vexa::ui::CDC* dc, double zoom, short mode) override;
    // Replaces the colour.
    void AppendColor(vexa::ui::COLORREF color) override { m_color = color; }
    // Always empty: the colour is not a slice.
    std::vector<vexa::ui::COLORREF> GetColors() override { return {}; }
    int GetCompID() const override { return m_compID; }
    void SetCompBase(CCompBase* comp) override { m_compBase = comp; }
    vexa::ui::COLORREF GetColor() const { return m_color; }

private:
    int m_compID = 0;
    CCompBase* m_compBase = nullptr;
    vexa::ui::COLORREF m_color = 0;
};
