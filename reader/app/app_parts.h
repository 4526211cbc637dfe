#pragma once
// The splash window, start page, about box and drawing template as the application reaches them: one
// function each. The start page's view is still an empty view: the frame does not host the start page yet.

#include <memory>

namespace vexa::ui {
class CDocTemplate;
class CView;
class CWnd;
} // namespace vexa::ui

namespace vexa::reader {

enum class SplashStep { Show, Hide, Destroy };
// Shows, hides or destroys the splash window; answers whether a splash window exists afterwards.
bool Splash(SplashStep step);

// The view shown in the start page's window.
std::unique_ptr<vexa::ui::CView> MakeStartupView();

void ShowAboutDialog(vexa::ui::CWnd* parent);

// The drawing template (".vsd"), or null while there is none.
std::unique_ptr<vexa::ui::CDocTemplate> MakeDrawingTemplate();

} // namespace vexa::reader
