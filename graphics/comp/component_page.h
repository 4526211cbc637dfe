#pragma once
// The page as the components, links and labels on it see it. They hold their page as a borrowed CNetMap
// pointer but sit below the page, so they never include it: they ask through these functions, which the
// page layer defines. Each takes the page by reference (callers check their borrowed pointer first); a
// component or label passed with it lies on that page.

#include "platform/ui/gdi/types.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

class CCompBase;
class CCompDevice;
class CCompLabel;
class CCompLink;
class CLinkLine;
class CNetMap;
class CPortLabelCtrl;

namespace vexa::ui {
class CScrollView;
class CWnd;
} // namespace vexa::ui

namespace component_page {

// ---- what drawing reads from the page
double GetActiveZoom(const CNetMap& page);
int16_t GetNetMapType(const CNetMap& page);
bool IsDrawInAerialView(const CNetMap& page);
bool IsShowCheckFailState(const CNetMap& page);
bool IsExportExtendNbrSign(const CNetMap& page);
bool IsIntelligentZoom(const CNetMap& page);
// The window the page draws in, or null.
vexa::ui::CWnd* GetParentWnd(const CNetMap& page);
// The page's file path; empty for a page not read from or saved to a file.
const std::string& GetFullName(const CNetMap& page);
void SetModified(CNetMap& page);
// The page's label display settings, made on first use.
CPortLabelCtrl* GetPortLabelCtrl(CNetMap& page);

// ---- lookups
CCompBase* GetComponentByID(CNetMap& page, uint32_t id);
// Deleted components too when includeDeleted.
CCompBase* FindObject(CNetMap& page, uint32_t id, bool includeDeleted);
CCompDevice* FindDevice(CNetMap& page, const char* name);
// The label that names a component (its main label), or null.
CCompLabel* FindLabelOfMainComp(CNetMap& page, const CCompBase& main);
CLinkLine* FindLink(CNetMap& page, CCompBase* from, CCompBase* to, bool directed);
// Every component of the page in drawing order; visit changes no list of the page.
void ForEachComponent(CNetMap& page, const std::function<void(CCompBase*)>& visit);
std::vector<CCompLink*> GetLinkLineOfDevice(CNetMap& page, CCompBase* device);
// The link a label lies on, with the end it is at; null for a label on no link.
CLinkLine* GetLinkLineOfLabel(CNetMap& page, const CCompLabel* label, bool* atStart);

// ---- labels of a component
// Renames the main label of a component (value and alias), fits it to the text, marks the page modified
// and repaints what the label covered before and after in the view (null: nothing repaints). Nothing
// without a main label.
void ShowNameOnMainLabel(CNetMap& page, const CCompBase& main, const char* name, vexa::ui::CScrollView* view);
// Puts the main label of a component at the rectangle place gives from the label's present one (normal
// coordinates); the label's placement is then worked out again. Nothing without a main label.
void MoveMainLabel(CNetMap& page, const CCompBase& main,
                   const std::function<vexa::ui::CRect(const vexa::ui::CRect& label)>& place);
std::vector<CCompLabel*> GetDeviceInfoLabels(CNetMap& page, CCompDevice* device, bool withName,
                                             bool visibleOnly);
void SetDeviceInfoLabelVisible(CNetMap& page, const std::vector<CCompBase*>& labels);
// A new label of the kind for the device, added to the page; null for a null device.
CCompLabel* CreateDeviceLabel(CNetMap& page, CCompDevice* device, vexa::ui::CRect rect, const char* text,
                              short kind);
// The labels of a component follow it after a move (offsets dx, dy in normal coordinates).
void MoveLabel(CNetMap& page, CCompBase* comp, vexa::ui::CWnd* wnd, int dx, int dy, bool skipSelected,
               bool ownOffset, int ox, int oy);
// A component's rectangle or content changed: the page updates what follows from it.
void CompChanged(CNetMap& page, CCompBase* comp, vexa::ui::CWnd* wnd, bool flag);

} // namespace component_page
