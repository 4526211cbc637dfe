#include "reader/app/app_parts.h"

#include "platform/ui/app/doc_template.h"
#include "platform/ui/app/view.h"

namespace vexa::reader {

bool Splash(SplashStep) {
    return false;
}

std::unique_ptr<vexa::ui::CView> MakeStartupView() {
    return std::make_unique<vexa::ui::CView>();
}

void ShowAboutDialog(vexa::ui::CWnd*) {}

std::unique_ptr<vexa::ui::CDocTemplate> MakeDrawingTemplate() {
    return nullptr;
}

} // namespace vexa::reader
