#pragma once
// The path log panel of a path tracer: the bubble (mapviewer/bubble) showing either the tracer's text on
// "BezierTracer/nomal.html" or a device's path log on "BezierTracer/new.html", both from the installation's
// resource folder, with the log sections made from "BezierTracer/new_content.xml". The arrow keys step the
// tracer; a click on a "next_hop" link shows the device its "data" names.

#include "mapviewer/bubble/bubble_html_dlg.h"

#include <string>

class CBezierTracer;
class RoutingPath;

class CBezierTracerHtmlDlg : public CBubbleHtmlDlg {
public:
    enum { IDD = 4393 };
    static constexpr int kTextWidth = 200;
    static constexpr int kPathLogWidth = 380;

    // The tracer is borrowed and may be null (then keys and links step nothing).
    CBezierTracerHtmlDlg(CBezierTracer* tracer, vexa::ui::CWnd* parent);

    // The text beside the anchor (screen), on the text page.
    void ShowText(vexa::ui::CPoint anchor, const std::string& text);
    // The device's path log beside the anchor; nothing for a null path.
    void ShowPathLog(vexa::ui::CPoint anchor, const RoutingPath* path, const std::string& device);

    // Read once when the window is made; empty when the file is missing.
    const std::string& GetContentTemplate() const { return m_strContentTemplate; }
    // The files, in the resource folder.
    static std::string ResourcePath(const char* name);

protected:
    bool OnInitDialog() override;
    bool OnArrowKey(uint32_t vk) override;
    bool OnLinkClick(const std::string& cls, const std::string& data) override;

private:
    // Fills the page through fill, then shows it fitted beside the anchor.
    template <class Fill> void ShowPage(const char* page, const std::string& caption, Fill&& fill);

    CBezierTracer* m_pTracer;
    std::string m_strContentTemplate;
};
