#pragma once
// The view of one map page: draws the page off-screen under the page's lock, zooms around the mouse
// cursor, scrolls through a hidden horizontal bar that the page-tab strip mirrors, centres components,
// follows the pan-and-zoom bar, and drives the undo stack of the page's edit controller. The page belongs
// to the page host; the view only borrows it. The view owns the page's edit controller, whose container it
// is; the derived view forwards its mouse messages to it.

#include "platform/ui/wnd/scroll_bar.h"
#include "platform/ui/wnd/scroll_view.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

class CCompBase;
class CMapEditCtrl;
class CNetMap;
class CPathLinkBezier;
class CXCmdMultiple;

class CTopologyBaseView : public vexa::ui::CScrollView {
public:
    // Commands of the view.
    static constexpr uint32_t ID_ZOOM_IN = 32819;
    static constexpr uint32_t ID_ZOOM_OUT = 32820;
    static constexpr uint32_t ID_NO_ZOOM = 32821;
    static constexpr uint32_t ID_ZOOM_FIT = 32822;
    static constexpr uint32_t ID_FILE_UNDO = 32987;
    static constexpr uint32_t ID_FILE_REDO = 32986;

    CTopologyBaseView();
    ~CTopologyBaseView() override;

    CNetMap* GetNetMap() const { return m_pNetMap; }
    // Also binds the edit controller to the page.
    void SetNetMap(CNetMap* map);
    // The page's edit controller: never null.
    CMapEditCtrl* GetMapEditCtrl() const { return m_pMapEditCtrl.get(); }
    bool IsShowLegend() const { return m_bShowLegend; }
    bool IsInPrint() const { return m_bInPrint; }
    CPathLinkBezier* GetSelLinkBezier() const { return m_pSelLinkBezier; }
    void SetSelLinkBezier(CPathLinkBezier* path) { m_pSelLinkBezier = path; }

    // ---- zoom and scrolling
    // Sets the page's zoom and keeps the page point under the mouse cursor where it is.
    void OnSetZoom(double zoom);
    void OnZoom(uint32_t id);
    // Copies the hidden horizontal bar into the page-tab strip; false when the view is not on one.
    int SyncScrollBar();
    // Scrolls the component (or the device of that name) to the middle of the window.
    void CenterComp(CCompBase* comp);
    void CenterComp(const std::string& deviceName);
    // Page (logical) coordinates to client coordinates.
    void DocToClient(vexa::ui::CPoint& pt);
    void DocToClient(vexa::ui::CRect& rect);
    // Browsing keys; the window's key messages come here.
    void OnKeyDown(uint32_t vk, uint32_t repeat, uint32_t flags) override;
    void OnVScroll(uint32_t code, int32_t pos, vexa::ui::CWnd* bar) override;

    // ---- framework
    vexa::ui::CScrollBar* GetScrollBarCtrl(int bar) const override;
    bool OnScroll(uint32_t scrollCode, int32_t pos, bool doScroll = true) override;
    void OnInitialUpdate() override;
    void OnActivateView(bool activate, vexa::ui::CView* activateView, vexa::ui::CView* deactiveView) override;
    void OnDraw(vexa::ui::CDC* dc) override;
    // The derived view's additions to each frame; nothing here.
    virtual void OnDrawExtra(vexa::ui::CDC* /*dc*/) {}

    // The view edits no text in place and its legend keeps its own place while the page pans: the mouse
    // handlers' calls to these find nothing to do.
    void EndEditing() {}
    void ResetHighlightGraphPos() {}

    void OnFileUndo();
    void OnFileRedo();
    // Shrinks the page to its content (margins as CNetMap::CropMapToRealSize takes them), recording the
    // size change in group or, without one, as its own undo step.
    void ReCropMapSize(CXCmdMultiple* group, int useMargins, int marginX, int marginY);

protected:
    int OnCreate() override;
    void OnHScroll(uint32_t code, int32_t pos, vexa::ui::CWnd* bar) override;
    bool OnSetCursor(vexa::ui::CWnd* wnd, uint32_t hitTest, uint32_t message) override;
    void OnShowWindow(bool show, uint32_t status) override;

    void DoDraw(vexa::ui::CDC* dc, bool extras);
    // The frames around the edit controller's selection; the current object's in blue.
    void DrawTracker(vexa::ui::CDC* dc);
    // The pan-and-zoom bar recomputes and repaints.
    void NotifyPanZoomBar();

    vexa::ui::CScrollBar m_wndScrollBar; // hidden; the page-tab strip mirrors it
    bool m_bLabelsDirty = false;         // set by pan-and-zoom scrolling; the next paint re-places labels
    CNetMap* m_pNetMap = nullptr;        // borrowed from the page host
    std::unique_ptr<CMapEditCtrl> m_pMapEditCtrl;
    bool m_bPanning = false;
    bool m_bPanEnabled = true;
    bool m_bShowLegend = true;
    bool m_bInPrint = false;
    CPathLinkBezier* m_pSelLinkBezier = nullptr; // borrowed, a component of the page

private:
    // Lets the toolkit skip what lies beneath the view while it has a page to cover its area with.
    void MarkOpaque();
    // One selected component's frame, unless the component marks its own selection.
    void DrawSelectionFrame(vexa::ui::CDC* dc, CCompBase* comp, bool current, bool alone);
    int32_t OnBrowseMove(int dx, int dy);
    // Tab: selects the path before the selected one (with Shift among those overlapping it).
    void SelectPreviousPath(bool overlappingOnly);
    bool IsBrowseMode() const;

    // ---- page output (page_output*.cpp) and the highlight legend
public:
    static constexpr uint32_t ID_CROP_SIZE = 32981; // handled by the derived view
    static constexpr uint32_t ID_FILE_PRINT = 57607;
    static constexpr uint32_t ID_FILE_PRINT_PREVIEW = 57609;
    static constexpr uint32_t ID_SEND_TO_IMAGE = 34181; // "Copy to Image"
    static constexpr uint32_t ID_SEND_MAIL = 33758;     // "Send by Email"
    static constexpr uint32_t IDR_PREVIEW_TOOLBAR = 30723;
    static constexpr uint32_t IDS_COMMAND_FAILED = 61705; // the preview could not start

    // Prints with the print dialog; the devices' neighbour signs stay off the paper unless the page asks.
    void OnFilePrint();
    // Crops, opens the preview (which crops again and holds the page until it closes), then undoes once.
    void OnFilePrintPreview();
    bool OnPreparePrinting(vexa::ui::CPrintInfo* info) override;
    // Crops, locks the page until the end step, makes legend room and lays out the sheets.
    void OnBeginPrinting(vexa::ui::CDC* dc, vexa::ui::CPrintInfo* info) override;
    // One sheet: its part of the page, its number, and on the last one the information box.
    void OnPrint(vexa::ui::CDC* dc, vexa::ui::CPrintInfo* info) override;
    void OnEndPrinting(vexa::ui::CDC* dc, vexa::ui::CPrintInfo* info) override;
    // A printing context is moved to the sheet of the print layout.
    void OnPrepareDC(vexa::ui::CDC* dc, vexa::ui::CPrintInfo* info = nullptr) override;
    // Writes the whole page as PNG (a thumbnail within 800 x 600 when asked): 0 written, 1 the writer
    // failed, -1 nothing written. Lacking memory for the bitmap, the page is drawn at zoom steps of 0.05
    // smaller. The page's content, size, zoom and device states are as before afterwards.
    int Exportpng(const char* path, bool thumbnail, bool forceLegend, bool l2Legend);
    void OnSendtoImage();
    void OnSendVexaMail();
    // Export bitmaps of more pixels than this count as lacking memory; 0 leaves only the bitmap's limit.
    static void SetExportPixelLimit(int64_t pixels);
    int GetPagesAcross() const { return m_nPagesAcross; }
    int GetPagesDown() const { return m_nPagesDown; }
    // The room made above the content for the legend on paper; 0 when none is made.
    static int LegendRoom(CNetMap* map);

    // The legend window, made (hidden) on first use.
    class CDlgHighlightGraph* GetHighlightGraphWnd();
    int IsLengendVisible() const;
    void ShowLegend(bool show);
    int IsHighlightLegendEmpty();
    void ShowChildWnd(int show);
    void UpdateLinkLegend();
    void ResetRectWnd();
    // The legend's own layout tells whether it is shown.
    void RecordLegendShown(bool shown) { m_bShowLegend = shown; }

protected:
    int m_nPagesDown = 0;
    int m_nPagesAcross = 0;
    int m_nPrintPageWidth = 0; // one sheet's printable area in screen pixels
    int m_nPrintPageHeight = 0;
    vexa::ui::CPoint m_ptPrintOffset;
    struct LegendDeleter {
        void operator()(class CDlgHighlightGraph* legend) const;
    };
    std::unique_ptr<class CDlgHighlightGraph, LegendDeleter> m_pLegend;

private:
    void RegisterPageOutputCommands();
    // What making legend room changed: the room and the page's size before it.
    struct LegendRoomMade {
        int room = 0;
        vexa::ui::CSize size;
    };
    // Moves the content down by the legend room and grows the page; answers what to give back.
    LegendRoomMade MakeLegendRoom();
    void GiveLegendRoomBack(const LegendRoomMade& made);
    std::optional<LegendRoomMade> m_printLegendRoom; // made by the begin step, given back by the end step
    void DrawInfoBox(vexa::ui::CDC* dc, int column, int row, int sheetWidth, int sheetHeight);
    // ---- end page output

    // ---- path tracer
public:
    // The page's path tracer: made with the view; its window is made on first use after the initial
    // update (a path shown, or a caller asking for the tracer here).
    class CBezierTracer* GetBezierTracer() {
        EnsureTracerWindow();
        return m_pBezierTracer.get();
    }
    // A new stored path (the caller owns it) rebuilt from a path link of this page; null for other links.
    class RoutingPath* GenPathFromBezier(class CLinkBezier* bezier);
    // Attaches a rebuilt path to a path link that carries none; null treats every path link of the page.
    void GenPathFromBezierForView(CPathLinkBezier* bezier);
    // Selects a path for the tracer from the keyboard: it starts after the next paint when the settings
    // say so.
    void SelectTracerPath(CPathLinkBezier* path);
    bool IsShowTracerPending() const { return m_bShowTracerPending; }

protected:
    // Hides the tracer (forgetting its path first with reset).
    void HideBezierTracer(bool reset);
    // Shows a pending tracer once the running paint is over.
    void ShowPendingTracerAfterPaint();
    // Makes the tracer's window once the initial update has passed; nothing before it or once made.
    void EnsureTracerWindow();
    // Shows the tracer from its path's start, its window made first.
    void ShowTracer();
    // One step of the undo list back (or forward, redo), with the page marked changed and what the step
    // deleted dropped from the selection and the path tracer.
    void RunUndoStep(bool redo);
    // Drops the selected path once it is deleted from the page, hiding the tracer that shows it.
    void ForgetDeletedPath();

    // Deletes where the tracer's class is known, so users of this header need not know it.
    struct BezierTracerDeleter {
        void operator()(class CBezierTracer* tracer) const;
    };
    using BezierTracerPtr = std::unique_ptr<class CBezierTracer, BezierTracerDeleter>;
    BezierTracerPtr m_pBezierTracer = MakeBezierTracer();
    bool m_bShowTracerPending = false;
    bool m_bTracerWanted = false; // the initial update has passed
    bool m_bTracerMade = false;

private:
    BezierTracerPtr MakeBezierTracer();

    // ---- device tip
    // Every page view drives the program's one device tip through the centre from its own mouse input, so
    // a derived view's handlers need not: resting on a device, a switch port or a port label that has a
    // property file in the package shows its tip above the component; moving off it, or out of the view
    // (onto the bubble, say), lets it go; a press or the wheel hides it at once.
public:
    vexa::ui::LRESULT WindowProc(vexa::ui::Message& msg) override;

protected:
    // Tells the tip about the component under a client point (none while a button is held).
    void ShowHoverTip(vexa::ui::CPoint client, bool buttonHeld);
    // Hides the tip; forgetting its component lets the same one show again on the next move.
    void HideDeviceTip(bool forget);
    // The component's screen rectangle; with mayCenter the page first centres a component not wholly shown.
    vexa::ui::CRect ComponentScreenRect(CCompBase* comp, bool mayCenter);
    // The property file of a device, or of its port when port is not empty; empty when there is none.
    std::string DevicePropertyFile(const std::string& device, const std::string& port) const;

private:
    CCompBase* m_pTipComp = nullptr; // whose tip was shown last; compared, never used
};
