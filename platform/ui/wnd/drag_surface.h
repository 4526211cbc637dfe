#pragma once
// The layer that rubber bands and tracker frames are drawn on while a drag runs.

#include <QPointer>
#include <QWidget>

#include <memory>

class QImage;

namespace vexa::ui {

class CDC;
class CWnd;

// A drawing layer over a window for the duration of a drag. What is drawn on its context shows inverted
// (XOR) over the window's pixels, so drawing the same frame twice takes it away again; the window's own
// repaints never wipe it, and it vanishes with the layer. GetPixel on the context reads the layer.
class DragSurface {
public:
    // Without a window (or one without a widget) the context is unbound and draws nothing.
    explicit DragSurface(CWnd* wnd);
    ~DragSurface();
    DragSurface(const DragSurface&) = delete;
    DragSurface& operator=(const DragSurface&) = delete;

    CDC* GetDC() const { return m_dc.get(); }
    // Shows on screen what was drawn since the last call.
    void Flush();

private:
    std::unique_ptr<QImage> m_layer;
    std::unique_ptr<CDC> m_dc;
    QPointer<QWidget> m_overlay;
};

} // namespace vexa::ui
