/*
 * Gives the application one entry point each for the splash window, the about box and the drawing
 * template, keeping their classes out of its own code.
 */
#include "reader/app/app_parts.h"

#include "core/settings/ov_environment.h"
#include "platform/ui/app/doc_template.h"
#include "reader/about/about_dlg.h"
#include "reader/diagram/visio_doc_template.h"
#include "reader/splash/splash_bitmaps.h"
#include "reader/splash/splash_wnd.h"

namespace vexa::reader {

// The enabled flag matters to Show alone; Hide and Destroy act regardless. A disabled Show changes
// nothing and still reports whether a splash window exists.
bool Splash(SplashStep step, bool enabled) {
    switch (step) {
    case SplashStep::Show: {
        if (!enabled)
            break;
        // One run model value picks both the bitmap prepared here and the window shown below, so
        // the two agree.
        const int runModel =
            static_cast<int>(OVEnvironment::Instance()->GetCurrentVersionShow().GetRunModel());
        // Only the bitmap this run model shows is drawn; the others are never needed by this start.
        InitSplashBitmap(CSplashWnd::BitmapIdForRunModel(runModel));
        CSplashWnd::SetStatusText("Loading...");
        CSplashWnd::ShowSplash(enabled, runModel);
        break;
    }
    case SplashStep::Hide:
        CSplashWnd::HideSplash();
        break;
    case SplashStep::Destroy:
        CSplashWnd::DestroySplash();
        break;
    }
    return CSplashWnd::GetSplash() != nullptr;
}

void ShowAboutDialog(vexa::ui::CWnd* parent) {
    CAboutDlg dialog(parent);
    dialog.DoModal();
}

std::unique_ptr<vexa::ui::CDocTemplate> MakeDrawingTemplate() {
    return MakeVisioDocTemplate();
}

} // namespace vexa::reader
