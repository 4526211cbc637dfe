/*
 * Builds the start page's document window. The frame is loaded with a factory for its view, then
 * titled and handed to the main frame. Only after that does the view get its host, become active
 * and receive its initial update.
 */
#include "reader/startpage/start_page_frame.h"

#include "platform/ui/app/mdi_frame_wnd.h"
#include "platform/ui/app/resources.h"
#include "platform/ui/wnd/messages.h"
#include "reader/startpage/startup_view.h"

#include <memory>

using namespace vexa::ui;

namespace {

constexpr uint32_t kStartPageIcon = 286;

} // namespace

CMDIChildWnd* CreateStartPageFrame(CMDIFrameWnd& mainFrame, IStartPageHost* host) {
    auto frame = std::make_unique<CMDIChildWnd>();
    CCreateContext context;
    context.m_makeView = [] { return std::make_unique<CStartupView>(); };
    if (!frame->LoadFrame(0, WS_OVERLAPPEDWINDOW, &mainFrame, &context))
        return nullptr;
    frame->SetTitle(kStartPageTitle);
    if (const QIcon icon = Resources::Instance().LoadIcon(kStartPageIcon); !icon.isNull())
        frame->SetIcon(icon, false);
    // Taken before the move below, which leaves the unique_ptr empty.
    CMDIChildWnd* raw = frame.get();
    mainFrame.AddChild(std::move(frame));
    auto* view = dynamic_cast<CStartupView*>(raw->GetActiveView());
    if (view) {
        view->SetHost(host);
        raw->SetActiveView(view);
        view->SendMessage(WM_INITIALUPDATE);
    }
    raw->RecalcLayout();
    raw->ActivateFrame();
    return raw;
}
