#pragma once
// The device tip: the bubble (bubble_html_dlg.h) that shows a device's or an interface's name and a few of
// its stored properties, read from the property file the package carries for it, on the page
// "MapDeviceTip/window.html" of the installation's resource folder. There is one tip in the program, owned
// by the viewer's centre; the page view drives it through the centre.
//
// A hidden tip shows one second after it was asked for, and only while the mouse is still over the
// component (SetHitIn, kept up to date by the view); a visible one is repainted at once. Every 700 ms the
// tip checks the mouse: once it is neither over the component nor over the bubble, the tip hides. Both
// timers run on the window layer's clock.
//
// Names and values from the package are escaped, so markup in them shows as text. A click on an element of
// class "link" opens the device data browser on the device; one of class "failed" closes the tip.

#include "mapviewer/bubble/bubble_html_dlg.h"
#include "platform/ui/wnd/wnd_handle.h"

#include <cstdint>
#include <string>

class BasicDeviceProperty;
class CTopologyBaseView;
class InterfaceSetting;

class CDlgMapDeviceTip : public CBubbleHtmlDlg {
public:
    enum { IDD = 4398 };
    static constexpr uint32_t kHideTimer = 1;
    static constexpr uint32_t kShowTimer = 2;
    static constexpr uint32_t kHideCheckMs = 700;
    static constexpr uint32_t kShowDelayMs = 1000;
    static constexpr int kBodyWidth = 280;

    explicit CDlgMapDeviceTip(vexa::ui::CWnd* parent);

    // Shows the tip of the device, or of its interface when interfaceName is not empty, with the pointer
    // tip on the screen point. The view is borrowed for the data browser link; it may go away meanwhile.
    void ShowDevicePropertyInfo(const std::string& device, const std::string& interfaceName,
                                const std::string& propertyFile, vexa::ui::CPoint at, CTopologyBaseView* view);
    // Whether the mouse is over the component the tip is shown for.
    void SetHitIn(bool hitIn) { m_bHitIn = hitIn; }
    bool IsHitIn() const { return m_bHitIn; }
    // Shows or hides the window; hiding also drops a show still waiting for its delay.
    void ShowTip(int showCmd);

    // The title line: the device, with "_" and the interface for an interface tip.
    static std::string GetTitle(const std::string& device, const std::string& interfaceName);
    // The property lines as HTML, values escaped.
    static std::string GetDeviceProperty(const BasicDeviceProperty& record);
    static std::string GetInterfaceProperty(const InterfaceSetting& record);
    // A file of the tip in the resource folder.
    static std::string ResourcePath(const char* name);

    const std::string& GetDevice() const { return m_strDevice; }
    const std::string& GetInterface() const { return m_strInterface; }

protected:
    void OnTimer(uint32_t id) override;
    bool OnLinkClick(const std::string& cls, const std::string& data) override;

private:
    // The data browser on the device's configuration in the view's page.
    void OnClickHyperLink();
    // The tip was shown for a view that has been closed or hidden since.
    bool IsViewGone() const;

    uint32_t m_nHideTimer = 0;
    uint32_t m_nShowTimer = 0;
    bool m_bHitIn = false;
    std::string m_strDevice;
    std::string m_strInterface;
    std::string m_strPropertyFile;
    // The view by handle: the tip outlives views, and a closed one must not be reached.
    vexa::ui::WndHandle m_hView = vexa::ui::kNullWnd;
};
