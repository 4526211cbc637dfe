#pragma once
// The splash window, about box and drawing template as the application reaches them: one function each.

#include <memory>

namespace vexa::ui {
class CDocTemplate;
class CWnd;
} // namespace vexa::ui

namespace vexa::reader {

enum class SplashStep { Show, Hide, Destroy };
// Shows, hides or destroys the splash window; answers whether a splash window exists afterwards. Show makes
// no window when the command line turned the splash off.
bool Splash(SplashStep step, bool enabled = true);

void ShowAboutDialog(vexa::ui::CWnd* parent);

// The drawing template (".vsd"), or null while there is none.
std::unique_ptr<vexa::ui::CDocTemplate> MakeDrawingTemplate();

} // namespace vexa::reader
