#pragma once
// Headless running of the window layer: one application object per process on the offscreen platform,
// event pumping until idle, and rendering of a window to an image for comparison.

#include <QImage>

#include <chrono>
#include <functional>

namespace vexa::ui {
class CWnd;
}

namespace vexa::ui::testing {

// The process's widget application, made on first use with the offscreen platform unless another platform
// was chosen. Never destroyed before exit (Qt does not support making a second one reliably).
void EnsureApplication();

// Runs posted events and deferred deletions until none is left (bounded, so a self-reposting window cannot
// hang a test).
void PumpEvents();

// Pumps events until pred holds or the bound passes; returns pred's last value. For cross-thread posts.
bool PumpUntil(const std::function<bool()>& pred, std::chrono::milliseconds bound = std::chrono::seconds(2));

// Invalidates the window, paints it at once and runs what the paint posted.
void RepaintNow(CWnd& wnd);

// The window's widget drawn into an image of its size (white before drawing).
QImage RenderWindow(CWnd& wnd);

} // namespace vexa::ui::testing
