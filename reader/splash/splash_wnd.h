#pragma once
// The splash window shown while the viewer starts: a borderless window centred on the screen, titled
// "Loading", with the bitmap of the run model and the status text drawn over it at (170, 4) in 8-point
// Arial on a transparent background. At most one exists; it is hidden once the main frame exists and
// destroyed when the main frame closes, and the object deletes itself after its window is gone. Without
// its bitmap there is no splash and start-up goes on.

#include "platform/ui/gdi/types.h"
#include "platform/ui/wnd/wnd.h"

#include <QImage>
#include <QPixmap>

#include <cstdint>
#include <string>

class CSplashWnd : public vexa::ui::CWnd {
public:
    static constexpr vexa::ui::CPoint kStatusTextPos{170, 4};
    static constexpr uint32_t kIconId = 3490;
    static constexpr const char* kTitle = "Loading";

    // The bitmap of GuiRes shown for a run model (7 is this viewer).
    static uint32_t BitmapIdForRunModel(int runModel);

    // With enabled and no splash yet, makes and shows the splash for the run model; true when a splash
    // exists afterwards.
    static bool ShowSplash(bool enabled, int runModel);
    // The one splash window, or null.
    static CSplashWnd* GetSplash();
    // Hides the splash; it stays until DestroySplash.
    static void HideSplash();
    // Destroys the splash window (the object goes at the next turn of the event loop).
    static void DestroySplash();

    // The text painted over the bitmap; setting it repaints a splash that exists.
    static void SetStatusText(const std::string& text);
    static const std::string& GetStatusText();

    // Loads the run model's bitmap and makes the visible, titled, centred window of its size; false without
    // the bitmap or the window.
    bool CreateSplashWindow(int runModel);

protected:
    QWidget* CreateWidget(QWidget* parent) override;
    int OnCreate() override;
    void OnPaint() override;
    bool OnEraseBkgnd(vexa::ui::CDC* /*dc*/) override { return true; }
    void OnTimer(uint32_t /*id*/) override {}
    void OnDestroy() override;

private:
    CSplashWnd();
    ~CSplashWnd() override;

    const QImage& Composed(int textHeight) const;

    QPixmap m_bitmap;
    bool m_painted = false;
};
