#pragma once
// The style override of one link: while it lives the link takes its colour, thickness and dash style, and
// destroying it gives the link the style it had before. The page owns its controllers, one per link, and
// applies each every time it draws.
//
// Records: line text "<link id>", LineColor, LineThick, LineStyle, ExLineColor, ExLineThick, ExLineStyle,
// "[END]"; XML Tag, ObjectID (required on reading) and the six values (optional). A controller without a
// link, or whose link is deleted, writes nothing and answers false.

#include "graphics/ioobj/io_obj.h"
#include "platform/ui/gdi/types.h"

#include <cstdint>

class CCompLink;
class CNetMap;

class CLinkStyleCtrler : public IOObj {
public:
    static constexpr const char* kTag = "OV-OBJ-TAG-BGP-LINK-STYLE-CTRLER";

    CLinkStyleCtrler() = default;
    // Gives the link its saved style back.
    ~CLinkStyleCtrler() override;
    CLinkStyleCtrler(const CLinkStyleCtrler&) = delete;
    CLinkStyleCtrler& operator=(const CLinkStyleCtrler&) = delete;
    static IOObj* CreateIOObj() { return new CLinkStyleCtrler; }

    bool Load(CRWFileEx& file) override;
    bool LoadXml(CMarkup& xml) override;
    bool Save(std::ostream& out) override;
    bool SaveXml(CMarkup& xml) override;
    const char* ObjectTag() override { return kTag; }

    // Binds both, borrowed; a null link makes the controller touch no link, even when destroyed.
    void Init(CNetMap* map, CCompLink* link);
    void SetLineColor(vexa::ui::COLORREF color) { m_lineColor = color; }
    void SetLineThick(int thick) { m_lineThick = static_cast<int16_t>(thick); }
    void SetLineStyle(int style) { m_lineStyle = static_cast<int16_t>(style); }
    // Keeps the bound link's own style for the restore.
    void SaveOldStyle();
    // The bound link takes the controller's style.
    void Apply();

    CCompLink* GetLink() const { return m_link; }
    // The link id read from a file; 0 in a new controller.
    int GetObjectID() const { return m_objectID; }
    vexa::ui::COLORREF GetLineColor() const { return m_lineColor; }
    int16_t GetLineThick() const { return m_lineThick; }
    int16_t GetLineStyle() const { return m_lineStyle; }

protected:
    void Restore();

private:
    CCompLink* m_link = nullptr;
    CNetMap* m_netMap = nullptr;
    int m_objectID = 0;
    vexa::ui::COLORREF m_lineColor = 0;
    int16_t m_lineThick = 1;
    int16_t m_lineStyle = 0;
    vexa::ui::COLORREF m_exLineColor = 0;
    int16_t m_exLineThick = 1;
    int16_t m_exLineStyle = 0;
};
