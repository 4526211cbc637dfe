#pragma once
// Steps along a stored path drawn on a page, one linked component of the selected path link at a time,
// and shows beside the current component (its top centre, scrolled into view first) what the path says
// about it: the device's path log when the link carries a stored path of layer 3, else a short text with
// the device kind, name, outgoing interfaces and end points. LAN and WAN segments between the ends are
// stepped over; sites are always shown. The tracer owns its panel and an event subscriber that forgets the
// link when the analysis object it shows is deleted (event 83 of publisher 1284). The link and its path
// belong to the page; the view belongs to its owner.

#include "core/base/ov_guid2.h"
#include "core/runtime/event_subscriber.h"
#include "platform/ui/gdi/types.h"
#include "platform/ui/wnd/wnd_handle.h"

#include <cstdint>
#include <memory>

class CBezierTracerHtmlDlg;
class CCompBase;
class CPathLinkBezier;
class CTopologyBaseView;
class RoutingPath;

// The record of an analysis object's deletion: four 32-bit fields the tracer does not read, then the
// object's identifier.
struct PathObjectEventRecord {
    int32_t fields[4] = {};
    OVGuid2 objectGuid{0};
};

class CBezierTracer {
public:
    static constexpr int kPublisherType = 1284;
    static constexpr int kObjectDeletedEvent = 83;

    explicit CBezierTracer(CTopologyBaseView* view);
    ~CBezierTracer();
    // The panel and the subscriber are owned once.
    CBezierTracer(const CBezierTracer&) = delete;
    CBezierTracer& operator=(const CBezierTracer&) = delete;

    // Makes the panel's window (hidden) with the view as owner; whether it exists.
    bool Create();
    // Forgets link, path and position; the panel stays as it is.
    void Reset();
    // Takes the link and, when it carries one, its stored path (a link without keeps the previous path);
    // null forgets both.
    void SelectLinkBezier(CPathLinkBezier* link);
    // Starts at the component of that name (the first, else 0); without a name an incomplete path starts
    // at the last device reached. Nothing without a link.
    void Show(const char* name);
    void Hide();
    bool IsVisible() const;
    // The new index, or 0 when it did not change (a wrap to the first component answers 0 too).
    unsigned Prev();
    unsigned Next();
    CPathLinkBezier* GetLinkBezier() const { return m_pLinkBezier; }
    vexa::ui::WndHandle GetSafeHwnd() const;
    CTopologyBaseView* GetParent() const { return m_pView; }
    // The path log of the path for the device of that name on the view's page, beside it.
    void ShowEmptyPathLog(const char* deviceName, RoutingPath* path);

    CBezierTracerHtmlDlg* GetHtmlDlg() const { return m_pHtmlDlg.get(); }
    int GetCurIndex() const { return m_nCurIndex; }

private:
    class MyEventSubscriber : public EventSubscriber {
    public:
        explicit MyEventSubscriber(CBezierTracer* tracer) : m_pTracer(tracer) {}
        void OnBefore(PublishData) override {}
        void OnAfter(PublishData data) override;

    private:
        CBezierTracer* m_pTracer;
    };

    // A link deleted from the page is forgotten and the panel hidden; whether that happened.
    bool ForgetDeletedLink();
    int GetPrevNodeIndex(int index) const;
    int GetNextNodeIndex(int index) const;
    CCompBase* GetCompByIndex(int index) const;
    vexa::ui::CRect GetCompWindowRect(CCompBase* comp, bool ensureVisible);
    void ShowCurrInfo(bool forward);
    int CompCount() const;
    vexa::ui::CPoint AnchorOf(CCompBase* comp);

    CTopologyBaseView* m_pView;
    int m_nCurIndex = 0;
    std::unique_ptr<CBezierTracerHtmlDlg> m_pHtmlDlg;
    RoutingPath* m_pRoutingPath = nullptr;
    CPathLinkBezier* m_pLinkBezier = nullptr;
    std::unique_ptr<MyEventSubscriber> m_pSubscriber;
};
